/*
 * Builds the results table's rows from order results and writes them as CSV or as an XLSX
 * workbook. ResultsHeader fixes the column order and ResultsRow fills the cells in that order,
 * with the refusal always last and the vehicle and consolidated columns just before it. The
 * consolidated cell is filled by SetConsolidatedPallets once the whole day is known. Each cell
 * holds text and an optional number: the CSV writes numbers with a decimal comma, and the workbook
 * stores them as numbers. The sinks take rows one at a time, and their Finish, called last,
 * reports failure through errno.
 */
#include "orders/resultstable.h"

#include "files/replacefile.h"
#include "numbers/numbertext.h"
#include "orders/consolidation.h"
#include "planning/advisor/loadadvice.h"
#include "shell/texts.h"
#include "shell/vehicleresult.h"
#include "tables/table.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

// A text cell: no number, so both CSV and workbook write it as text.
ResultCell Text(const std::string& text) {
    return {text, std::nullopt};
}

// An absent figure gives a wholly empty cell; a present one keeps the value and a point-decimal
// text, which the CSV rewrites with a comma.
ResultCell Figure(std::optional<double> value) {
    if (!value)
        return {};
    return {FormatGeneral(*value, '.'), *value};
}

} // namespace

std::vector<std::string> ResultsHeader(ResultsLayout layout) {
    // Optional columns go in before the last one, the refusal, so it stays last: with both options
    // the order is the base columns, then the vehicle columns, then the consolidated column, then
    // the refusal.
    std::vector<std::string> header = {std::begin(Texts::Orders::ResultsColumns),
                                       std::end(Texts::Orders::ResultsColumns)};
    if (layout.Vehicles)
        header.insert(header.end() - 1, std::begin(Texts::Orders::VehicleColumns),
                      std::end(Texts::Orders::VehicleColumns));
    if (layout.Consolidated)
        header.insert(header.end() - 1, Texts::Orders::ConsolidatedColumn);
    return header;
}

std::optional<std::size_t> ResultsColumnOf(OrderColumn column) {
    switch (column) {
    case OrderColumn::Code:
        return 1;
    case OrderColumn::Customer:
        return 2;
    case OrderColumn::Order:
        return 3;
    case OrderColumn::Date:
        return 4;
    case OrderColumn::Quantity:
        return 5;
    case OrderColumn::Unit:
        return 6;
    default:
        return std::nullopt;
    }
}

ResultRow ResultsRow(const OrderResult& result, ResultsLayout layout) {
    const OrderRow& row = result.Row;
    ResultRow cells = {Figure(static_cast<double>(row.Line)), Text(row.Code), Text(row.Customer),
                       Text(row.Order), Text(row.Date)};
    // A figure as written, or "1 200" and "1500,0" as the counts the order's row read them as.
    std::optional<std::int32_t> quantity = ReadWhole(row.Quantity);
    if (const std::optional<std::string> digits = CountDigits(row.Quantity); !quantity && digits)
        quantity = ReadWhole(*digits);
    cells.push_back(quantity ? Figure(*quantity) : Text(row.Quantity));
    // The unit is empty for an empty quantity; otherwise it follows the row's boxes flag.
    cells.push_back(Text(row.Quantity.empty() ? ""
                         : row.Boxes          ? Texts::Orders::BoxesUnit
                                              : Texts::Orders::BundlesUnit));
    if (!result.Result) {
        // Pads with empty cells up to the column before the last, so the refusal lands under its
        // own column whatever the layout.
        cells.resize(ResultsHeader(layout).size() - 1);
        cells.push_back(Text(result.Refusal()));
        return cells;
    }
    const Calculation& c = *result.Result;
    const LoadPlan& plan = c.Plan;
    cells.push_back(Figure(static_cast<double>(plan.LayerCount)));
    cells.push_back(Figure(static_cast<double>(plan.Layers)));
    cells.push_back(Figure(static_cast<double>(plan.Total)));
    std::optional<double> pallets, last;
    // The pallet counts need the order's bundle total and a pallet that holds at least one bundle;
    // otherwise both cells stay empty.
    if (c.Request.BundlesInOrder && plan.Total > 0) {
        pallets = static_cast<double>(PalletsForOrder(*c.Request.BundlesInOrder, plan.Total));
        last = static_cast<double>(BundlesOnLastPallet(*c.Request.BundlesInOrder, plan.Total));
    }
    cells.push_back(Figure(pallets));
    cells.push_back(Figure(last));
    const std::optional<LoadWeights>& weights = c.Weights.Loaded;
    cells.push_back(Figure(weights ? std::optional(weights->Full.NetKg) : std::nullopt));
    cells.push_back(Figure(weights ? std::optional(weights->Full.GrossKg) : std::nullopt));
    const bool order = weights && weights->Order;
    cells.push_back(Figure(order ? std::optional(weights->Order->NetKg) : std::nullopt));
    cells.push_back(Figure(order ? std::optional(weights->Order->GrossKg) : std::nullopt));
    // The best layer's two cells are filled only when BestLayerHelps says the advice beats the
    // plan.
    const bool better = c.Advice && BestLayerHelps(*c.Advice);
    cells.push_back(
        Figure(better ? std::optional(static_cast<double>(c.Advice->Best.Count)) : std::nullopt));
    cells.push_back(Figure(better ? std::optional(static_cast<double>(c.Advice->BestPlan.Total))
                                  : std::nullopt));
    // Pushed in the same place and order as ResultsHeader inserts the vehicle columns.
    if (layout.Vehicles) {
        const bool known = c.Vehicles && c.Vehicles->Order;
        cells.push_back(Figure(known
                                   ? std::optional(static_cast<double>(c.Vehicles->Order->Vehicles))
                                   : std::nullopt));
        cells.push_back(
            Figure(known ? std::optional(static_cast<double>(c.Vehicles->Order->PalletsOnLast))
                         : std::nullopt));
    }
    // A placeholder kept at size-2 for SetConsolidatedPallet; the last cell is the empty refusal.
    if (layout.Consolidated)
        cells.push_back({});
    cells.push_back({});
    return cells;
}

ResultRow ShownResultsRow(const OrderResult& result, ResultsLayout layout) {
    ResultRow cells = ResultsRow(result, layout);
    if (!result.Result)
        return cells;
    const Calculation& c = *result.Result;
    // The same conditions under which the file's pallets and best-layer cells are filled, plus a
    // best plan that holds bundles.
    if (!c.Request.BundlesInOrder || !c.Advice || !BestLayerHelps(*c.Advice) ||
        c.Advice->BestPlan.Total <= 0 || c.Plan.Total <= 0)
        return cells;
    // The pallets column's index within the base columns is still valid in the full row, because
    // optional columns are inserted only before the last one.
    const std::size_t pallets = std::find(std::begin(Texts::Orders::ResultsColumns),
                                          std::end(Texts::Orders::ResultsColumns),
                                          std::string_view(Texts::Orders::PalletsColumn)) -
                                std::begin(Texts::Orders::ResultsColumns);
    // Only the text changes; Number keeps the plain count.
    cells[pallets].Text = Texts::Orders::PalletsWithBest(
        PalletsForOrder(*c.Request.BundlesInOrder, c.Plan.Total),
        PalletsForOrder(*c.Request.BundlesInOrder, c.Advice->BestPlan.Total));
    return cells;
}

void SetConsolidatedPallet(ResultRow& row,
                           const std::map<std::int64_t, std::int64_t>& palletOfLine) {
    // The line is the row's first cell; the consolidated pallet's stands before the refusal.
    if (row.size() < 2 || !row.front().Number)
        return;
    const auto found = palletOfLine.find(static_cast<std::int64_t>(*row.front().Number));
    if (found != palletOfLine.end())
        row[row.size() - 2] = Figure(static_cast<double>(found->second));
}

void SetConsolidatedPallets(std::vector<ResultRow>& rows, const DayConsolidation& day) {
    // The map is built once for all rows.
    const std::map<std::int64_t, std::int64_t> palletOf = day.PalletOfLine();
    for (ResultRow& row : rows)
        SetConsolidatedPallet(row, palletOf);
}

std::vector<std::string> ConsolidatedHeader() {
    return {std::begin(Texts::Orders::ConsolidatedColumns),
            std::end(Texts::Orders::ConsolidatedColumns)};
}

std::vector<ResultRow> ConsolidatedRows(const DayConsolidation& day) {
    std::vector<ResultRow> rows;
    const auto whole = [](std::int64_t value) { return Figure(static_cast<double>(value)); };
    for (const DayConsolidation::SharedPallet& shared : day.Shared) {
        const ConsolidatedGroup& group = day.GroupOf(shared);
        const ConsolidatedPallet& pallet = day.PalletOf(shared);
        const std::string count = group.Answer.Proven
                                      ? std::string(Texts::Orders::ConsolidationProven)
                                      : Texts::Orders::ConsolidationBestFound(
                                            static_cast<std::int64_t>(group.Answer.LowerBound));
        // One row per part, numbered from 1 bottom to top; the pallet's count text is repeated on
        // each.
        for (std::size_t k = 0; k < pallet.Segments.size(); ++k) {
            const OrderRemainder& r = group.Remainders[pallet.Segments[k]];
            rows.push_back(
                {whole(shared.Number), Text(group.Customer), Text(group.Date),
                 whole(static_cast<std::int64_t>(k) + 1), whole(r.Line), Text(r.Order),
                 Text(r.Code), whole(r.Bundles),
                 whole(r.FullLayers + (r.PartialBundles > 0 ? 1 : 0)),
                 r.PartialBundles > 0 ? whole(r.PartialBundles) : ResultCell{},
                 whole(pallet.HeightMm),
                 Figure(pallet.GrossKg ? std::optional(std::round(*pallet.GrossKg * 10) / 10)
                                       : std::nullopt),
                 Text(count)});
        }
    }
    return rows;
}

namespace {

std::string CsvHeader(ResultsLayout layout) {
    // The header alone carries the leading bytes, so the file starts with them exactly once.
    return "\xEF\xBB\xBF" + CsvRecord(ResultsHeader(layout), ';');
}

// Written as a Russian spreadsheet reads a CSV: semicolons between the cells and a decimal
// comma, so "162,5" opens as a number, where "162.5" would open as text or a date.
std::string CsvRow(const ResultRow& row) {
    std::vector<std::string> cells;
    for (const ResultCell& cell : row)
        cells.push_back(cell.Number ? FormatGeneral(*cell.Number, ',') : CsvTextCell(cell.Text));
    return CsvRecord(cells, ';');
}

} // namespace

// Builds the whole table in memory; the sinks write a row at a time instead.
std::string ResultsCsv(const std::vector<ResultRow>& rows, ResultsLayout layout) {
    std::string csv = CsvHeader(layout);
    for (const ResultRow& row : rows)
        csv += CsvRow(row);
    return csv;
}

CsvResultsSink::CsvResultsSink(int fd, ResultsLayout layout) : out(fd) {
    // The header is written at construction, so a run with no rows still gives a file with its
    // header.
    out.Add(CsvHeader(layout));
}

void CsvResultsSink::Add(const ResultRow& row) {
    out.Add(CsvRow(row));
}

bool CsvResultsSink::Finish() {
    return out.Finish();
}

// The workbook's writing state. header is repeated on each new sheet, and row is the next row to
// write. scratch owns the string that the workbook's tmpdir option points into. written turns
// false for good when any cell fails.
struct XlsxResultsSink::Book {
    lxw_workbook* workbook = nullptr;
    lxw_format* bold = nullptr;
    lxw_worksheet* sheet = nullptr;
    std::vector<std::string> header;
    std::size_t rowsPerSheet = 0;
    std::string scratch;
    int sheets = 0;
    lxw_row_t row = 0;
    bool written = true;

    // A sheet ends at its last row: the orders past it go on further sheets, each with the
    // header, rather than being lost.
    void NewSheet() {
        ++sheets;
        const std::string title =
            sheets == 1 ? std::string(Texts::Orders::ResultsSheet)
                        : std::string(Texts::Orders::ResultsSheet) + " " + std::to_string(sheets);
        StartSheet(title, header);
    }

    void StartSheet(const std::string& title, const std::vector<std::string>& captions) {
        sheet = workbook_add_worksheet(workbook, title.c_str());
        for (std::size_t k = 0; k < captions.size(); ++k)
            worksheet_write_string(sheet, 0, static_cast<lxw_col_t>(k), captions[k].c_str(), bold);
        worksheet_freeze_panes(sheet, 1, 0);
        // The header fills row 0 and stays frozen; data starts at row 1.
        row = 1;
    }

    void Write(const ResultRow& cells) {
        for (std::size_t k = 0; k < cells.size(); ++k) {
            const lxw_col_t column = static_cast<lxw_col_t>(k);
            lxw_error error = LXW_NO_ERROR;
            if (cells[k].Number)
                error = worksheet_write_number(sheet, row, column, *cells[k].Number, nullptr);
            else if (!cells[k].Text.empty())
                error = worksheet_write_string(sheet, row, column, cells[k].Text.c_str(), nullptr);
            // A text longer than a cell holds would be left out of the sheet: the workbook is
            // refused instead (the CSV holds any length).
            written = written && error == LXW_NO_ERROR;
        }
        ++row;
    }
};

XlsxResultsSink::XlsxResultsSink(const std::string& name, ResultsLayout layout,
                                 std::size_t rowsPerSheet)
    : book(std::make_unique<Book>()) {
    // The constant-memory mode writes each row to the sheet's scratch file as it comes; the
    // scratch files go where TMPDIR says.
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    options.use_zip64 = LXW_TRUE;
    // An unset or empty TMPDIR leaves tmpdir null.
    const char* scratch = std::getenv("TMPDIR");
    book->scratch = scratch != nullptr && scratch[0] != '\0' ? scratch : "";
    options.tmpdir = book->scratch.empty() ? nullptr : book->scratch.data();
    book->workbook = workbook_new_opt(name.c_str(), &options);
    // A workbook that cannot be created makes Add and AddConsolidated do nothing, and Finish
    // reports EIO.
    if (book->workbook == nullptr) {
        book->written = false;
        return;
    }
    book->bold = workbook_add_format(book->workbook);
    format_set_bold(book->bold);
    book->header = ResultsHeader(layout);
    // Clamped so a sheet's rows plus its header fit: 0 becomes 1.
    book->rowsPerSheet = std::clamp<std::size_t>(rowsPerSheet, 1, LXW_ROW_MAX - 1);
    book->NewSheet();
}

XlsxResultsSink::~XlsxResultsSink() {
    // Not finished (a run that failed): the workbook's scratch files go with it.
    if (book->workbook != nullptr)
        workbook_close(book->workbook);
}

void XlsxResultsSink::Add(const ResultRow& row) {
    if (book->workbook == nullptr)
        return;
    // Rows start at 1, so with rowsPerSheet 2 rows 1 and 2 are written; then row is 3 and the next
    // order opens a new sheet.
    if (book->row > book->rowsPerSheet)
        book->NewSheet();
    book->Write(row);
}

void XlsxResultsSink::AddConsolidated(const DayConsolidation& day) {
    if (book->workbook == nullptr)
        return;
    // A day's consolidated pallets are a few hundred rows at most: one sheet holds them.
    book->StartSheet(Texts::Orders::ConsolidatedSheet, ConsolidatedHeader());
    for (const ResultRow& row : ConsolidatedRows(day))
        book->Write(row);
}

bool XlsxResultsSink::Finish() {
    if (book->workbook == nullptr) {
        errno = EIO;
        return false;
    }
    // errno is cleared so that any value set afterwards comes from the close.
    errno = 0;
    const lxw_error closed = workbook_close(book->workbook);
    // Cleared so the destructor does not close the workbook a second time.
    book->workbook = nullptr;
    // A refused cell fails the result even when the close succeeded; the close runs first
    // regardless.
    if (!book->written) {
        errno = EOVERFLOW;
        return false;
    }
    if (closed != LXW_NO_ERROR) {
        if (errno == 0)
            errno = EIO;
        return false;
    }
    return true;
}

bool WriteResultsXlsx(const std::string& path, const std::vector<ResultRow>& rows,
                      ResultsLayout layout, std::size_t rowsPerSheet,
                      const DayConsolidation* consolidated) {
    // libxlsxwriter writes only to a file it opens by name: it gets the atomic writer's
    // temporary file, so a killed run leaves only a name the next one clears.
    return WriteFileByName(path, [&](const std::string& name) {
        // Finish clears the workbook, so the sink's destructor closes nothing after it.
        XlsxResultsSink sink(name, layout, rowsPerSheet);
        for (const ResultRow& row : rows)
            sink.Add(row);
        if (consolidated != nullptr)
            sink.AddConsolidated(*consolidated);
        return sink.Finish();
    });
}
