#pragma once

#include "orders/consolidation.h"
#include "orders/ordersheets.h"
#include "orders/resultstable.h"

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

class QPagedPaintDevice;

// An order list calculated and kept whole, for a front end that shows the rows as they come and
// writes them when the planner asks: the window's "Заказы…". The rows stand in the list's order,
// each with its row of the results table, made once as it arrives.
class OrderBook {
  public:
    // With `vehicles` (a vehicle was chosen for the list) every row carries the vehicle columns;
    // with `consolidated` the column of the consolidated pallet, filled once Consolidated says
    // what the list's remainders ride on.
    explicit OrderBook(ResultsLayout layout = {}) : layout(layout) {}

    void Add(OrderResult&& result);
    bool Vehicles() const { return layout.Vehicles; }
    const ResultsLayout& Layout() const { return layout; }

    // The consolidated pallets of the whole list, worked out from the orders as they came
    // (DayConsolidator, off the event thread where the window runs it).
    void Consolidated(DayConsolidation day);
    const std::optional<DayConsolidation>& Consolidation() const { return consolidation; }

    std::size_t Size() const { return results.size(); }
    const OrderResult& Result(std::size_t index) const { return results[index]; }
    const ResultRow& Row(std::size_t index) const { return rows[index]; }
    // The row as the window's table shows it (ShownResultsRow).
    ResultRow ShownRow(std::size_t index) const;
    const OrderSummary& Summary() const { return summary; }

    // The results table at `path`: an XLSX workbook or CSV by the file's name. False with errno
    // set when it cannot be written.
    bool WriteTable(const std::string& path) const;

    // Called after each order's sheet with the orders done; false gives the sheets up.
    using SheetProgress = std::function<bool(std::size_t done)>;
    // The floor sheets and the summary page as a PDF at `path` (WriteOrderSheets). False with
    // errno set when it cannot be written, ECANCELED when `progress` gave it up.
    bool WriteSheets(const std::string& path, Alternation alternation,
                     const SheetProgress& progress) const;
    // The same pages on `device`, a printer with an A4 page; false when it refused a page.
    bool PaintSheets(QPagedPaintDevice& device, Alternation alternation) const;

  private:
    bool AddSheets(OrderSheets& sheets, const SheetProgress& progress) const;

    ResultsLayout layout;
    std::optional<DayConsolidation> consolidation;
    std::map<std::int64_t, std::int64_t> palletOfLine;
    std::vector<OrderResult> results;
    std::vector<ResultRow> rows;
    std::vector<std::string> refusals;
    OrderSummary summary;
};
