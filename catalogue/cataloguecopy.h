#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A whole catalogue copied into another (a planner's SQLite file into the plant's PostgreSQL
// database, or the database out to a SQLite file): the products and the SSCC serial counters,
// in one transaction on the receiving side, so it holds all of the copy or none of it.

// What was left out of a copy, and why.
struct CopySkip {
    std::string What; // a product's code, or a GS1 prefix
    std::string Why;
};

struct CopyReport {
    std::int64_t Products = 0, Counters = 0;
    std::vector<CopySkip> Skipped;
};

// Copies the catalogue named `from` (read only) into the one named `to` (opened for changes,
// made when missing), as Catalogue takes names. A product whose code `to` holds already is
// kept as `to` has it; a counter is only ever raised; a counter of something that is no GS1
// prefix is left out. Raises CatalogueError with nothing copied.
CopyReport CopyCatalogue(const std::string& from, const std::string& to);

// The catalogue named `from` written to the SQLite file `file` the way every file is written: a
// temporary file beside it, renamed over it once complete, so `file` is the old one or the whole
// copy. Raises CatalogueError naming the file when it cannot be written.
CopyReport ExportCatalogue(const std::string& from, const std::string& file);
