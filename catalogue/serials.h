#pragma once

#include "catalogue/databasename.h"

#include <QString>

#include <cstdint>
#include <string>

// The serials of the SSCCs printed on pallet labels, one counter per GS1 company prefix, kept in
// the catalogue's database beside the products: the window, stowly-cli and the plant's server
// share it, so a serial handed out by one is never handed out again by another, on this day or
// any later one.

// The table of the counters, made with the catalogue's schema; SQLite catalogues made before it
// get it with their first allocation.
QString SsccSerialsTable(DatabaseEngine engine);

// Takes `count` consecutive serials of `prefix` (a valid GS1 company prefix) from the catalogue
// named `name` (as Catalogue takes it), made when missing, in one transaction, and returns the
// first. A run that fails after taking them leaves them unused: a gap, never a repeat. Raises
// CatalogueError when the catalogue cannot be opened or stays locked past `busyWaitMs`, or when
// the prefix has fewer than `count` serials left, with nothing taken.
std::int64_t TakeSsccSerials(const std::string& name, const std::string& prefix, std::int64_t count,
                             int busyWaitMs = 5000);
