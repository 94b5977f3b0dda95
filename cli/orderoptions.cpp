#include "cli/orderoptions.h"

#include "catalogue/catalogue.h"
#include "cli/catalogueoptions.h"
#include "cli/jsonoutput.h"
#include "cli/optioninputs.h"
#include "files/replacefile.h"
#include "orders/orderlist.h"
#include "orders/orderrun.h"
#include "orders/ordersheets.h"
#include "orders/resultstable.h"
#include "orders/xlsxtable.h"
#include "planning/advisor/loadadvice.h"
#include "shell/texts.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <sstream>
#include <thread>

namespace {

bool XlsxName(const std::string& path) {
    std::string extension = std::filesystem::path(path).extension().string();
    for (char& c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension == ".xlsx" || extension == ".xlsm";
}

OrderList ReadOrderList(const std::string& path) {
    try {
        return OrderList(XlsxName(path) ? ReadXlsxTable(path) : ReadCsvTable(ReadWholeFile(path)));
    } catch (const TableError& error) {
        throw UsageError(Texts::Orders::FileProblem(path, error.what()));
    }
}

// Every product of the catalogue, read once: the rows are read on several threads, and a
// database connection belongs to one.
std::map<std::string, Product> CatalogueProducts(const Options& options) {
    const std::string path = CataloguePath(options);
    std::error_code ignored;
    std::map<std::string, Product> products;
    if (!std::filesystem::exists(path, ignored))
        return products;
    const Catalogue catalogue(path, CatalogueAccess::Read);
    for (Product& product : catalogue.List())
        products.emplace(product.Code, std::move(product));
    return products;
}

void CheckOrderOptions(const Options& options) {
    using Texts::Report::OptionError;
    using Option = std::pair<const char*, const std::optional<std::string>*>;
    const Option fromTheList[] = {
        {"--box", &options.box},         {"--bundles", &options.bundles},
        {"--boxes", &options.boxes},     {"--per-bundle", &options.perBundle},
        {"--product", &options.product}, {"--save-product", &options.saveProduct},
    };
    // The files and vehicles of a single load: an order list would silently go without them.
    const Option oneLoad[] = {
        {"--png", &options.png},
        {"--svg", &options.svg},
        {"--best-png", &options.bestPng},
        {"--best-svg", &options.bestSvg},
        {"--plan-svg", &options.planSvg},
        {"--plan-png", &options.planPng},
        {"--best-plan-svg", &options.bestPlanSvg},
        {"--best-plan-png", &options.bestPlanPng},
        {"--pattern-csv", &options.patternCsv},
        {"--pattern-json", &options.patternJson},
        {"--labels", &options.labels},
        {"--truck", &options.truck},
        {"--truck-plan-svg", &options.truckPlanSvg},
        {"--truck-plan-png", &options.truckPlanPng},
    };
    if (!options.bundle.empty())
        throw UsageError(OptionError(options.bundle.front(), Texts::Orders::FromTheList));
    for (const auto& [option, value] : fromTheList)
        if (*value)
            throw UsageError(OptionError(option, **value, Texts::Orders::FromTheList));
    for (const auto& [option, value] : oneLoad)
        if (*value)
            throw UsageError(OptionError(option, **value, Texts::Orders::OneLoadOnly));
}

void Write(std::ostream& out, const std::string& text) {
    if (!out.write(text.data(), static_cast<std::streamsize>(text.size())))
        throw UsageError(Texts::Report::CannotWrite + std::string(Texts::Report::StandardOutput));
}

// The JSON string of a problem: its texts come from the file and may hold anything.
std::string JsonText(const std::string& text) {
    std::string json = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            json += escaped;
        } else {
            json += c;
        }
    }
    return json + "\"";
}

} // namespace

int RunOrders(const Options& options, const CalculationInputs& base, std::ostream& out) {
    CheckOrderOptions(options);
    const OrderList list = ReadOrderList(*options.orders);
    const std::map<std::string, Product> products =
        list.NamesProducts() ? CatalogueProducts(options) : std::map<std::string, Product>{};
    const char separator = LocaleDecimalSeparator();
    const ProductLookup lookup = [&products](const std::string& code) -> std::optional<Product> {
        const auto found = products.find(code);
        if (found == products.end())
            return std::nullopt;
        return found->second;
    };
    const InputsOverlay overlay = [&options](CalculationInputs& inputs) {
        ApplyOptions(options, inputs);
    };
    const ReadOrder read = [&](std::size_t row) {
        return list.Read(row, base, lookup, overlay, separator);
    };
    const AdviceWanted advice = options.advice ? AdviceWanted::Yes : AdviceWanted::No;
    // The advisor takes a few tenths of a second a row: worth every core. Without it a row is
    // calculated faster than a thread is woken.
    const unsigned workers = options.advice ? std::max(1u, std::thread::hardware_concurrency()) : 1;
    const Alternation alternation = options.alternate ? Alternation::On : Alternation::Off;

    OrderSummary summary;
    std::vector<ResultRow> table;
    std::vector<std::string> refusals;
    const bool keepTable = options.csv || options.xlsx;
    if (options.json)
        Write(out, "{\"orders\":[");
    const auto run = [&](OrderSheets* sheets) {
        CalculateOrders(list.Size(), read, advice, workers, [&](OrderResult&& result) {
            summary.Count(result);
            std::ostringstream line;
            if (options.json) {
                line << (summary.Rows > 1 ? "," : "") << "{\"line\":" << result.Row.Line;
                if (result.Result) {
                    std::ostringstream report;
                    PrintJson(*result.Result, options.advice, report);
                    std::string object = report.str();
                    while (!object.empty() && object.back() == '\n')
                        object.pop_back();
                    line << ",\"report\":" << object << "}";
                } else {
                    line << ",\"error\":" << JsonText(result.Problem) << "}";
                }
            } else if (result.Result) {
                const Calculation& c = *result.Result;
                std::optional<std::int64_t> pallets, last, best;
                if (c.Request.BundlesInOrder && c.Plan.Total > 0) {
                    pallets = PalletsForOrder(*c.Request.BundlesInOrder, c.Plan.Total);
                    last = BundlesOnLastPallet(*c.Request.BundlesInOrder, c.Plan.Total);
                }
                if (c.Advice && BestLayerHelps(*c.Advice))
                    best = c.Advice->Best.Count;
                const OrderRow& row = result.Row;
                line << Texts::Orders::OrderLine(row.Line, row.Code, row.Customer, row.Order,
                                                 row.Quantity, row.Boxes, c.Plan.LayerCount,
                                                 c.Plan.Layers, c.Plan.Total, pallets, last, best)
                     << "\n";
            } else {
                line << result.Problem << "\n";
            }
            Write(out, line.str());
            if (!result.Result)
                refusals.push_back(result.Problem);
            if (keepTable)
                table.push_back(ResultsRow(result));
            if (sheets != nullptr)
                sheets->Add(result);
        });
    };
    if (options.pdf) {
        const bool written = WriteFileStreamed(*options.pdf, [&](int fd) {
            OrderSheets sheets(fd, Texts::Orders::PdfTitle, alternation);
            run(&sheets);
            if (sheets.Finish(summary, refusals))
                return true;
            if (errno == 0)
                errno = EIO;
            return false;
        });
        if (!written)
            throw UsageError(Texts::Report::CannotWrite + *options.pdf + ": " +
                             std::strerror(errno));
    } else {
        run(nullptr);
    }
    if (options.json)
        Write(out, "],\"summary\":{\"rows\":" + std::to_string(summary.Rows) +
                       ",\"calculated\":" + std::to_string(summary.Calculated) +
                       ",\"refused\":" + std::to_string(summary.Refused) + "}}\n");
    else
        Write(out,
              Texts::Orders::SummaryLine(summary.Rows, summary.Calculated, summary.Refused) + "\n");
    if (options.csv && !WriteFileContent(*options.csv, ResultsCsv(table)))
        throw UsageError(Texts::Report::CannotWrite + *options.csv + ": " + std::strerror(errno));
    if (options.xlsx && !WriteResultsXlsx(*options.xlsx, table))
        throw UsageError(Texts::Report::CannotWrite + *options.xlsx + ": " + std::strerror(errno));
    if (!out.flush())
        throw UsageError(Texts::Report::CannotWrite + std::string(Texts::Report::StandardOutput));
    return summary.Refused > 0 ? 2 : 0;
}
