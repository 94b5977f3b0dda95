/*
 * Holds a consolidated run's table rows until the whole list is in. Each row is then given its
 * consolidated pallet, and every sink receives the rows followed by the pallet sheet.
 */
#include "orders/consolidatedtable.h"

void ListConsolidation::Add(const OrderResult& result, bool tableRow) {
    consolidator.Add(result);
    if (tableRow)
        rows.push_back(ResultsRow(result, layout));
}

DayConsolidation ListConsolidation::Finish(const std::vector<ResultsSink*>& sinks) {
    DayConsolidation day = consolidator.Consolidate();
    SetConsolidatedPallets(rows, day);
    for (ResultsSink* sink : sinks) {
        for (const ResultRow& row : rows)
            sink->Add(row);
        sink->AddConsolidated(day);
    }
    // Shrinking after clearing releases the rows' memory; a later Finish would send sinks no rows.
    rows.clear();
    rows.shrink_to_fit();
    return day;
}
