#pragma once

#include "orders/consolidation.h"
#include "orders/resultstable.h"

#include <optional>
#include <vector>

// A list run with its part pallets consolidated: the orders go to the consolidation as they
// come, and so do their rows of the results table, which wait for it. The consolidated pallet of
// a row is known only once every order of the list is in, so a consolidated table holds its
// rows until then; its sinks get them at the end, and the sheet of the consolidated pallets
// after them.
class ListConsolidation {
  public:
    explicit ListConsolidation(ResultsLayout layout) : layout(layout) {}

    // The order into the consolidation; its row held for the table when `tableRow`.
    void Add(const OrderResult& result, bool tableRow);
    // The day's consolidated pallets; the rows held, each with its consolidated pallet, and
    // the pallets' sheet go to `sinks` (the rows leave this object).
    DayConsolidation Finish(const std::vector<ResultsSink*>& sinks);

  private:
    ResultsLayout layout;
    DayConsolidator consolidator;
    std::vector<ResultRow> rows;
};
