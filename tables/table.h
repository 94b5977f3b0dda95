#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

// A table as an order list or a product list arrives: a header row and the rows under it, each
// row with the line (CSV) or the row number (XLSX) the planner sees in the file, counted from
// 1, so that every message can point at it.

struct TableRow {
    std::int64_t Line = 0;
    std::vector<std::string> Cells;
};

struct Table {
    std::vector<std::string> Header;
    std::int64_t HeaderLine = 1;
    std::vector<TableRow> Rows;
};

// A file that cannot be read as a table at all: empty, not text, not a spreadsheet. The message
// says which, once, for the whole file.
class TableError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The first line with any text is the header; rows with no text in any cell are left out.
// Cells are trimmed of spaces around them. Raises TableError.
Table ReadCsvTable(const std::string& bytes);

// The file's bytes, for reading only: the file is opened read-only and never written. Raises
// TableError when it cannot be read.
std::string ReadWholeFile(const std::string& path);

// One CSV record: cells separated by `separator`, quoted where they hold the separator, a
// quote, a line break, or blanks at either end that a reader would trim; ends with CR LF, as
// spreadsheets write it.
std::string CsvRecord(const std::vector<std::string>& cells, char separator);
