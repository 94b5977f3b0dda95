#pragma once

#include "catalogue/product.h"
#include "tables/rowproblem.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The catalogue as a CSV file, to move products between catalogues and to fill one from an
// ERP's list: UTF-8 with a byte-order mark (so spreadsheets read the Cyrillic), ";" between
// cells, a header of the column names of ProductTextFields followed by height_includes_pallet
// (1 or 0) and colour (#RRGGBB); a text a spreadsheet would run as a formula is written behind
// an apostrophe and read back without it (CsvTextCell). Reading takes the columns in any
// order, any of the separators ; , and tab, and needs only "code"; a column left out keeps the
// default input.

std::string ProductsCsv(const std::vector<Product>& products);
// Its header and one product's row, for an export written a row at a time.
std::string ProductsCsvHeader();
std::string ProductsCsvRow(const Product& product);

struct ProductsRead {
    std::vector<Product> Products;
    // One for each row refused, by its line and, where one is at fault, its column; numbers
    // are kept with a point whichever mark the file wrote them with.
    std::vector<RowProblem> Problems;
};

// Raises TableError for a file that is no table, or whose header has no column "code".
ProductsRead ReadProductsCsv(const std::string& bytes, char decimalSeparator);

// A products file larger than this is no catalogue a planner keeps: a hundred thousand products
// take a tenth of it.
inline constexpr std::size_t MostProductsFileBytes = 256 << 20;

// The products file at `path`, read as ReadProductsCsv reads one, for every front end that
// imports a file. Raises TableError naming the file when it cannot be read, is larger than
// MostProductsFileBytes, is no table or has no column "code".
ProductsRead ReadProductsFile(const std::string& path, char decimalSeparator);
