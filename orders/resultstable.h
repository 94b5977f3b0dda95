#pragma once

#include "files/bufferedwrite.h"
#include "orders/orderrun.h"

#include <cstdint>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The results table: one row per order, with the order's own cells, the figures of its load
// (bundles per layer, layers, bundles per pallet, pallets, bundles on the last pallet, net and
// gross weights per pallet and for the order), the advisor's layer where it beats the two
// blocks, and the reason of a refusal. A figure the calculation did not give is empty. With
// `vehicles` (a vehicle was chosen for the list) the vehicles each order fills and the pallets
// on its last one stand before the refusal, and with `consolidated` (the part pallets of the
// list are consolidated) the consolidated pallet each order's last pallet rides on, after them.

struct DayConsolidation;

// The columns a table has besides those every table has.
struct ResultsLayout {
    ResultsLayout(bool vehicles = false, bool consolidated = false)
        : Vehicles(vehicles), Consolidated(consolidated) {}
    bool Vehicles;
    bool Consolidated;
};

// The most orders a sheet of the workbook takes under its header.
inline constexpr std::size_t MostRowsPerSheet = 1048575;

struct ResultCell {
    std::string Text;
    std::optional<double> Number; // a figure, which a spreadsheet should hold as a number
};

using ResultRow = std::vector<ResultCell>;

std::vector<std::string> ResultsHeader(ResultsLayout layout = {});
// The results table's column that repeats an order list's column (the code, the customer, the
// order, the date, the quantity and its unit); none for the sizes and the pallet, which it
// does not repeat.
std::optional<std::size_t> ResultsColumnOf(OrderColumn column);
// With a consolidated layout the consolidated pallet's cell is left empty: it is known only once
// every order of the list is in (SetConsolidatedPallets).
ResultRow ResultsRow(const OrderResult& result, ResultsLayout layout = {});
// The row as the window's table shows it: where the advisor found a better layer, the pallets
// cell says what that layer would take beside the two-block count ("9 (лучшая: 8)"); the
// file keeps the figure alone, the best layer having columns of its own there.
ResultRow ShownResultsRow(const OrderResult& result, ResultsLayout layout = {});

// Fills the consolidated pallet's cell of each row (rows of a consolidated layout) whose order's
// remainder rides on a shared pallet of `day`; the others stay empty.
void SetConsolidatedPallets(std::vector<ResultRow>& rows, const DayConsolidation& day);
void SetConsolidatedPallet(ResultRow& row,
                           const std::map<std::int64_t, std::int64_t>& palletOfLine);

// The workbook's sheet of consolidated pallets: a row for each order on one, its pallets in
// their numbers' order and each pallet's orders bottom to top, the pallet's height, gross
// weight and whether its group's count is proven least on every row of it.
std::vector<std::string> ConsolidatedHeader();
std::vector<ResultRow> ConsolidatedRows(const DayConsolidation& day);

// The table as CSV: UTF-8 with a byte-order mark, ";" between cells, figures with a decimal
// comma, texts a spreadsheet would run as formulas behind an apostrophe (CsvTextCell).
std::string ResultsCsv(const std::vector<ResultRow>& rows, ResultsLayout layout = {});

// The results table written as its rows come, so that a list of a million orders never holds
// its table in memory. Finish says whether every row reached the file (errno says why not).
class ResultsSink {
  public:
    virtual ~ResultsSink() = default;
    virtual void Add(const ResultRow& row) = 0;
    // The consolidated pallets after the last row, where the file has room for them: a
    // workbook's sheet of their own; a CSV is one table and leaves them out.
    virtual void AddConsolidated(const DayConsolidation&) {}
    virtual bool Finish() = 0;
};

// The CSV of ResultsCsv, into the open file `fd`, a block at a time.
class CsvResultsSink : public ResultsSink {
  public:
    CsvResultsSink(int fd, ResultsLayout layout);
    void Add(const ResultRow& row) override;
    bool Finish() override;

  private:
    BufferedWrite out;
};

// The XLSX of WriteResultsXlsx, into the file called `name` (the atomic writer's temporary file).
class XlsxResultsSink : public ResultsSink {
  public:
    XlsxResultsSink(const std::string& name, ResultsLayout layout,
                    std::size_t rowsPerSheet = MostRowsPerSheet);
    ~XlsxResultsSink() override;
    XlsxResultsSink(const XlsxResultsSink&) = delete;
    XlsxResultsSink& operator=(const XlsxResultsSink&) = delete;
    void Add(const ResultRow& row) override;
    // The sheet "Сборные поддоны" (ConsolidatedRows), after the orders' sheets.
    void AddConsolidated(const DayConsolidation& day) override;
    bool Finish() override;

  private:
    struct Book;
    std::unique_ptr<Book> book;
};

// The table as an XLSX workbook, figures as numbers, written row by row in the writer's
// constant-memory mode; through a temporary file renamed over `path`. A sheet holds
// `rowsPerSheet` orders under its header (as many as a sheet's 1,048,576 rows allow unless
// fewer are asked for); the orders past them go on further sheets, "Заказы 2" and on. A text
// longer than a cell holds (32,767 characters) refuses the workbook with EOVERFLOW rather than
// leaving the cell out. False with errno set when it cannot be written.
// With `consolidated` its sheet follows the orders'.
bool WriteResultsXlsx(const std::string& path, const std::vector<ResultRow>& rows,
                      ResultsLayout layout = {}, std::size_t rowsPerSheet = MostRowsPerSheet,
                      const DayConsolidation* consolidated = nullptr);
