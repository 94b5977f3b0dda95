#include "orders/resultstable.h"

#include "files/replacefile.h"
#include "numbers/numbertext.h"
#include "orders/table.h"
#include "planning/advisor/loadadvice.h"
#include "shell/texts.h"
#include "shell/vehicleresult.h"

#include <xlsxwriter.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace {

ResultCell Text(const std::string& text) {
    return {text, std::nullopt};
}

ResultCell Figure(std::optional<double> value) {
    if (!value)
        return {};
    return {FormatGeneral(*value, '.'), *value};
}

} // namespace

std::vector<std::string> ResultsHeader(bool vehicles) {
    std::vector<std::string> header = {std::begin(Texts::Orders::ResultsColumns),
                                       std::end(Texts::Orders::ResultsColumns)};
    if (vehicles)
        header.insert(header.end() - 1, std::begin(Texts::Orders::VehicleColumns),
                      std::end(Texts::Orders::VehicleColumns));
    return header;
}

ResultRow ResultsRow(const OrderResult& result, bool vehicles) {
    const OrderRow& row = result.Row;
    ResultRow cells = {Figure(static_cast<double>(row.Line)), Text(row.Code), Text(row.Customer),
                       Text(row.Order), Text(row.Date)};
    const std::optional<std::int32_t> quantity = ReadWhole(row.Quantity);
    cells.push_back(quantity ? Figure(*quantity) : Text(row.Quantity));
    cells.push_back(Text(row.Quantity.empty() ? ""
                         : row.Boxes          ? Texts::Orders::BoxesUnit
                                              : Texts::Orders::BundlesUnit));
    if (!result.Result) {
        cells.resize(ResultsHeader(vehicles).size() - 1);
        cells.push_back(Text(result.Problem));
        return cells;
    }
    const Calculation& c = *result.Result;
    const LoadPlan& plan = c.Plan;
    cells.push_back(Figure(static_cast<double>(plan.LayerCount)));
    cells.push_back(Figure(static_cast<double>(plan.Layers)));
    cells.push_back(Figure(static_cast<double>(plan.Total)));
    std::optional<double> pallets, last;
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
    const bool better = c.Advice && BestLayerHelps(*c.Advice);
    cells.push_back(
        Figure(better ? std::optional(static_cast<double>(c.Advice->Best.Count)) : std::nullopt));
    cells.push_back(Figure(better ? std::optional(static_cast<double>(c.Advice->BestPlan.Total))
                                  : std::nullopt));
    if (vehicles) {
        const bool known = c.Vehicles && c.Vehicles->Order;
        cells.push_back(Figure(known
                                   ? std::optional(static_cast<double>(c.Vehicles->Order->Vehicles))
                                   : std::nullopt));
        cells.push_back(
            Figure(known ? std::optional(static_cast<double>(c.Vehicles->Order->PalletsOnLast))
                         : std::nullopt));
    }
    cells.push_back({});
    return cells;
}

std::string ResultsCsv(const std::vector<ResultRow>& rows, bool vehicles) {
    std::string csv = "\xEF\xBB\xBF" + CsvRecord(ResultsHeader(vehicles), ';');
    for (const ResultRow& row : rows) {
        std::vector<std::string> cells;
        for (const ResultCell& cell : row)
            cells.push_back(cell.Text);
        csv += CsvRecord(cells, ';');
    }
    return csv;
}

bool WriteResultsXlsx(const std::string& path, const std::vector<ResultRow>& rows, bool vehicles) {
    // libxlsxwriter writes only to a file it opens by name: it gets the atomic writer's
    // temporary file, so a killed run leaves only a name the next one clears. Its own scratch
    // files go where TMPDIR says.
    return WriteFileByName(path, [&](const std::string& name) {
        lxw_workbook_options options{};
        options.constant_memory = LXW_TRUE;
        options.use_zip64 = LXW_TRUE;
        const char* scratch = std::getenv("TMPDIR");
        std::string folder = scratch != nullptr && scratch[0] != '\0' ? scratch : "";
        options.tmpdir = folder.empty() ? nullptr : folder.data();
        lxw_workbook* workbook = workbook_new_opt(name.c_str(), &options);
        if (workbook == nullptr) {
            errno = EIO;
            return false;
        }
        lxw_worksheet* sheet = workbook_add_worksheet(workbook, Texts::Orders::ResultsSheet);
        lxw_format* bold = workbook_add_format(workbook);
        format_set_bold(bold);
        const std::vector<std::string> header = ResultsHeader(vehicles);
        for (std::size_t k = 0; k < header.size(); ++k)
            worksheet_write_string(sheet, 0, static_cast<lxw_col_t>(k), header[k].c_str(), bold);
        lxw_row_t r = 1;
        for (const ResultRow& row : rows) {
            for (std::size_t k = 0; k < row.size(); ++k) {
                const lxw_col_t column = static_cast<lxw_col_t>(k);
                if (row[k].Number)
                    worksheet_write_number(sheet, r, column, *row[k].Number, nullptr);
                else if (!row[k].Text.empty())
                    worksheet_write_string(sheet, r, column, row[k].Text.c_str(), nullptr);
            }
            ++r;
        }
        worksheet_freeze_panes(sheet, 1, 0);
        errno = 0;
        if (workbook_close(workbook) != LXW_NO_ERROR) {
            if (errno == 0)
                errno = EIO;
            return false;
        }
        return true;
    });
}
