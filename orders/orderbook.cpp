/*
 * Keeps a calculated order list whole for later writing: Add files each result with its summary
 * count, its results-table row and, for a refused one, its refusal, and every writer reads these
 * collections. Consolidated sets the consolidated pallet in the rows already made and keeps the
 * day for the XLSX workbook and the sheets. WriteSheets and PaintSheets both fill the sheets
 * through AddSheets, one order at a time, then the consolidated pages.
 */
#include "orders/orderbook.h"

#include "files/replacefile.h"
#include "shell/texts.h"
#include "tables/xlsxtable.h"

void OrderBook::Add(OrderResult&& result) {
    summary.Count(result);
    rows.push_back(ResultsRow(result, layout));
    if (!result.Result)
        refusals.push_back(result.Refusal());
    // Moved last, after the row and the refusal have been made from it.
    results.push_back(std::move(result));
}

void OrderBook::Consolidated(DayConsolidation day) {
    palletOfLine = day.PalletOfLine();
    for (ResultRow& row : rows)
        SetConsolidatedPallet(row, palletOfLine);
    consolidation = std::move(day);
}

ResultRow OrderBook::ShownRow(std::size_t index) const {
    ResultRow cells = ShownResultsRow(results[index], layout);
    if (layout.Consolidated)
        SetConsolidatedPallet(cells, palletOfLine);
    return cells;
}

bool OrderBook::WriteTable(const std::string& path) const {
    return XlsxFileName(path) ? WriteResultsXlsx(path, rows, layout, MostRowsPerSheet,
                                                 consolidation ? &*consolidation : nullptr)
                              : WriteFileContent(path, ResultsCsv(rows, layout));
}

bool OrderBook::AddSheets(OrderSheets& sheets, const SheetProgress& progress) const {
    for (std::size_t k = 0; k < results.size(); ++k) {
        sheets.Add(results[k]);
        if (progress && !progress(k + 1))
            return false;
    }
    if (consolidation)
        sheets.AddConsolidated(*consolidation);
    return true;
}

bool OrderBook::WriteSheets(const std::string& path, Alternation alternation,
                            const SheetProgress& progress) const {
    return WriteOrderSheets(
        path, alternation, [&](OrderSheets& sheets) { return AddSheets(sheets, progress); },
        summary, refusals);
}

bool OrderBook::PaintSheets(QPagedPaintDevice& device, Alternation alternation) const {
    OrderSheets sheets(device, Texts::Orders::PdfTitle, alternation);
    // Without progress AddSheets has no way to give up, so its answer is not checked.
    AddSheets(sheets, nullptr);
    return sheets.Finish(summary, refusals);
}
