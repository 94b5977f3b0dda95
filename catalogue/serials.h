#pragma once

#include "catalogue/databasename.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The serials of the SSCCs printed on pallet labels, kept in the catalogue's database beside the
// products: the window, stowly-cli and the plant's server share it, so a serial handed out by
// one of them is never handed out again by another, on this day or any later one.
//
// One GS1 company prefix may be labelled from several catalogues (the plant's database and a
// planner's own file), which know nothing of each other's counters. So each catalogue numbers a
// prefix's pallets in a range of its own: the SSCC's extension digit, which GS1 leaves to the
// company for exactly this, fixed when the catalogue first labels with the prefix. A plant's
// database (PostgreSQL) takes digit 1 and up by default, a planner's own file (SQLite) digit 0
// and up, so the two never meet; the digits other catalogues use, as far as a catalogue learns
// them from copies, are never taken, and a copy that would bring a second catalogue numbering
// from the same digit is refused. Planners with files of their own each choose a digit of their
// own in "Этикетки…" before their first labels.

// The extension digits there are.
inline constexpr int SsccExtensions = 10;

// The tables of the counters, made with the catalogue's schema: the range this catalogue
// numbers each prefix from, and the ranges of other catalogues it knows of. The first is the
// shape the first schema gave the table; the rest came with ranges (see catalogue.cpp).
QString SsccSerialsTable(DatabaseEngine engine);

// How one prefix stands in a catalogue, as "Этикетки…" shows it.
struct SsccRange {
    // The digit the catalogue numbers the prefix from, once its first labels fixed it, and the
    // next serial within it.
    std::optional<int> Extension;
    std::int64_t Next = 0;
    // The digits other catalogues number the prefix from, as far as this one knows.
    std::vector<int> Taken;
    // What the first labels take when no digit is asked for.
    int Default = 0;
};

// The prefix's range in the catalogue named `name`; a catalogue file not there yet has none.
// Raises CatalogueError when the catalogue cannot be read.
SsccRange ReadSsccRange(const std::string& name, const std::string& prefix);

// Takes `count` consecutive serials of `prefix` (a valid GS1 company prefix) from the catalogue
// named `name` (as Catalogue takes it), made when missing, in one transaction, and returns the
// first (the extension digit its leading digit, as Sscc numbers them). The first take of a prefix
// fixes the catalogue's digit: `extension` where given, else the default; a later take asking
// for another digit moves the catalogue to it, the range left behind never numbered from again.
// A run that fails after taking them leaves them unused: a gap, never a repeat. Raises
// CatalogueError when the catalogue cannot be opened or stays locked past `busyWaitMs`, when the
// digit asked for is none or another catalogue's, or when the range has fewer than `count`
// serials left, with nothing taken.
std::int64_t TakeSsccSerials(const std::string& name, const std::string& prefix, std::int64_t count,
                             int busyWaitMs = 5000, std::optional<int> extension = std::nullopt);

// The serials in one extension digit's range of `prefix`: a tenth of all its SSCCs.
std::int64_t SsccRangeSize(const std::string& prefix);
