#pragma once

#include "tables/rowproblem.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// A table as an order list or a product list arrives: a header row and the rows under it, each
// row with the line (CSV) or the row number (XLSX) the planner sees in the file, counted from
// 1, so that every message can point at it.

// A cell the table could not read as the file meant it: a quote never closed, a date no
// calendar holds. The row it stands in is refused with this reason rather than read wrongly.
struct CellFault {
    std::size_t Column = 0;
    // The cell's text as the file has it; none where there is no whole text to show.
    std::optional<std::string> Text;
    std::string Problem;
};

struct TableRow {
    std::int64_t Line = 0;
    std::vector<std::string> Cells;
    // Shared rather than held: a list of a million rows pays a pointer a row for the rare fault.
    std::shared_ptr<const CellFault> Fault;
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
// Cells are trimmed of spaces around them. A quote that is never closed would swallow every
// line after it: its row is refused (Fault) and reading goes on from the next line, so every
// line of the file is read or refused. Raises TableError, also for a quote the header leaves
// open.
Table ReadCsvTable(const std::string& bytes);

// The columns whose header names one thing twice, by `key` (two columns "quantity"): the first
// pair, as their indices, or none. Such a table is refused, since one of the two would be
// used in silence.
std::optional<std::pair<std::size_t, std::size_t>>
RepeatedColumn(const std::vector<std::string>& header,
               const std::function<std::string(const std::string&)>& key);

// The row's refusal for its fault: the line, the column by its header's name (or its number
// where the header gives none), the text and the reason.
RowProblem FaultRowProblem(const TableRow& row, const std::vector<std::string>& header);
// The same in the product import's words, until it refuses rows as a RowProblem too.
std::string FaultProblem(const TableRow& row, const std::vector<std::string>& header);

// The file's bytes, for reading only: the file is opened read-only and never written. Raises
// TableError when it cannot be read.
std::string ReadWholeFile(const std::string& path);

// A text cell as a CSV output holds it: a text a spreadsheet would run as a formula (starting
// with = + - @, a tab or a carriage return) gets an apostrophe before it, which the spreadsheet
// shows as text; so does a text starting with an apostrophe, so that reading it back is exact.
std::string CsvTextCell(const std::string& text);
// The text CsvTextCell was given, from what it made.
std::string CsvTextCellRead(const std::string& cell);

// One CSV record: cells separated by `separator`, quoted where they hold the separator, a
// quote, a line break, or blanks at either end that a reader would trim; ends with CR LF, as
// spreadsheets write it.
std::string CsvRecord(const std::vector<std::string>& cells, char separator);
