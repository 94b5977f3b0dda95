#include "orders/orderlistrun.h"

#include "catalogue/catalogue.h"
#include "catalogue/serials.h"
#include "files/replacefile.h"
#include "numbers/decimalseparator.h"
#include "numbers/numbertext.h"
#include "orders/consolidatedlines.h"
#include "orders/consolidatedtable.h"
#include "orders/consolidation.h"
#include "orders/orderlabels.h"
#include "orders/orderrun.h"
#include "orders/ordersheets.h"
#include "orders/resultstable.h"
#include "planning/advisor/loadadvice.h"
#include "report/labelpages.h"
#include "reportcore/jsonoutput.h"
#include "reportcore/optioninputs.h"
#include "reportcore/truckoptions.h"
#include "sheets/consolidatedpattern.h"
#include "sheets/labels.h"
#include "shell/errorreport.h"
#include "shell/texts.h"

#include <cerrno>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <sstream>

void CheckOrderOptions(const Options& options) {
    using Texts::Report::OptionError;
    using Option = std::pair<const char*, const std::optional<std::string>*>;
    const Option fromTheList[] = {
        {"--box", &options.box},
        {"--bundles", &options.bundles},
        {"--boxes", &options.boxes},
        {"--per-bundle", &options.perBundle},
        {"--product", &options.product},
        {"--save-product", &options.saveProduct},
        {"--order", &options.order},
        {"--customer", &options.customer},
        {"--product-code", &options.productCode},
        {"--product-name", &options.productName},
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
        {"--pattern-json", &options.patternJson},
        {"--pattern-layer", &options.patternLayer},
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
    // A list's pattern is that of its consolidated pallets, each order's own two-block layers.
    if (options.patternCsv && !options.consolidate)
        throw UsageError(OptionError("--pattern-csv", *options.patternCsv,
                                     Texts::Orders::PatternNeedsConsolidate));
}

namespace {

void Write(std::ostream& out, const std::string& text) {
    if (!out.write(text.data(), static_cast<std::streamsize>(text.size())))
        throw UsageError(Texts::Report::CannotWrite + std::string(Texts::Report::StandardOutput));
}

// The labels of the list when --labels asks for them, made by the order lists' own builder.
class ListLabels {
  public:
    ListLabels(const Options& options, const OrderListPlace& place)
        : options(options), place(place), labels(options.gs1Prefix.value_or("")) {}

    // The order's labels, or why it gets none, worded as every refused row is.
    std::optional<std::string> Add(const OrderResult& result) {
        if (!options.labels || givenUp)
            return std::nullopt;
        try {
            if (const std::optional<RowProblem> refused = labels.Add(result))
                return refused->Worded();
        } catch (const TooManyLabelsError& error) {
            if (!place.LabelsRefused)
                throw UsageError(
                    Texts::Report::OptionError("--labels", *options.labels, error.what()));
            place.LabelsRefused(error.what());
            givenUp = true;
        }
        return std::nullopt;
    }

    // The consolidated pallets' labels in place of their orders' last ones; the answer as Add's.
    std::vector<std::string> Consolidated(const DayConsolidation& day) {
        return options.labels ? labels.Consolidated(day) : std::vector<std::string>{};
    }

    // Whether the labels were written; false when none were asked for or the list has none.
    bool Write() const {
        if (!options.labels || givenUp)
            return false;
        // A file of one blank page would pass for the labels of the list.
        if (labels.Empty()) {
            if (!place.LabelsRefused)
                throw UsageError(Texts::Report::OptionError("--labels", *options.labels,
                                                            Texts::Orders::NoLabels));
            place.LabelsRefused(Texts::Orders::NoLabelsToWrite);
            return false;
        }
        const LabelSize size =
            options.labelSize ? *LabelSizeFromName(*options.labelSize) : LabelSize::A6;
        const std::vector<LabelSheet> sheets = labels.Sheets(Serials());
        if (!WriteLabelsPdf(sheets, size, *options.labels))
            throw UsageError(Texts::Report::CannotWrite + *options.labels + ": " +
                             std::strerror(errno));
        return true;
    }

  private:
    // The SSCC serials of --gs1-prefix, from the counter the catalogue keeps.
    TakeSerials Serials() const {
        return [this](std::int64_t count) {
            try {
                return TakeSsccSerials(place.Catalogue, options.gs1Prefix.value_or(""), count);
            } catch (const CatalogueError& error) {
                throw UsageError(error.what());
            }
        };
    }

    const Options& options;
    const OrderListPlace& place;
    OrderListLabels labels;
    bool givenUp = false;
};

// Runs `calculate` with the results table's files open, each through the atomic writer and
// filled as the rows come: `tables` holds their sinks meanwhile. A file is in place only once
// the whole run went through; a run that fails leaves none of them half written.
void WithResultsFiles(const Options& options, ResultsLayout layout,
                      std::vector<ResultsSink*>& tables, const std::function<void()>& calculate) {
    std::function<void()> step = calculate;
    const auto failed = [](const std::string& path) {
        return UsageError(Texts::Report::CannotWrite + path + ": " + std::strerror(errno));
    };
    if (options.xlsx) {
        step = [&, inner = step] {
            const bool written = WriteFileByName(*options.xlsx, [&](const std::string& name) {
                XlsxResultsSink sink(name, layout);
                tables.push_back(&sink);
                inner();
                tables.pop_back();
                return sink.Finish();
            });
            if (!written)
                throw failed(*options.xlsx);
        };
    }
    if (options.csv) {
        step = [&, inner = step] {
            const bool written = WriteFileStreamed(*options.csv, [&](int fd) {
                CsvResultsSink sink(fd, layout);
                tables.push_back(&sink);
                inner();
                tables.pop_back();
                return sink.Finish();
            });
            if (!written)
                throw failed(*options.csv);
        };
    }
    step();
}

// The palletiser's pattern of the consolidated pallets, when --pattern-csv asks for it.
void WriteConsolidatedPattern(const Options& options, const DayConsolidation& day) {
    if (!options.patternCsv)
        return;
    const PatternOrigin origin = options.patternOrigin
                                     ? *PatternOriginFromName(*options.patternOrigin)
                                     : PatternOrigin::Corner;
    if (!WriteFileContent(*options.patternCsv,
                          ConsolidatedPatternCsv(ConsolidatedPatterns(day), origin)))
        throw UsageError(Texts::Report::CannotWrite + *options.patternCsv + ": " +
                         std::strerror(errno));
}

} // namespace

int RunOrderList(const Options& options, const OrderList& list, const CalculationInputs& base,
                 const OrderListPlace& place, std::ostream& out) {
    const ProductLookup lookup = list.NamesProducts()
                                     ? CatalogueLookup(place.Catalogue, place.CatalogueNamed)
                                     : ProductLookup{};
    const char separator = LocaleDecimalSeparator();
    const InputsOverlay overlay = [&options](CalculationInputs& inputs) {
        ApplyOptions(options, inputs);
    };
    const ReadOrder read = [&](std::size_t row) {
        return list.Read(row, base, lookup, overlay, separator);
    };
    const AdviceWanted advice = options.advice ? AdviceWanted::Yes : AdviceWanted::No;
    const unsigned workers = OrderWorkers(advice);
    const Alternation alternation = options.alternate ? Alternation::On : Alternation::Off;
    // The vehicle of the whole list, read before any row, so a mistake in it comes first.
    const std::optional<VehicleChoice> truck = TruckChoice(options, base, separator);
    ListLabels labels(options, place);
    std::int64_t labelsRefused = 0;

    OrderSummary summary;
    const ResultsLayout layout(truck.has_value(), options.consolidate);
    ListConsolidation consolidation(layout);
    std::optional<DayConsolidation> day;
    // With --consolidate the orders' JSON waits for the consolidated pallet each rides on.
    std::vector<std::pair<std::int64_t, std::string>> heldOrders; // the line, the object
    // The results table goes to its files as the rows come (see WithResultsFiles).
    std::vector<ResultsSink*> tables;
    std::vector<std::string> refusals;
    // The sheets and the labels made after the tables (place.TablesDone).
    const bool pagesLater = static_cast<bool>(place.TablesDone);
    // What the sheets' summary and the labels take of an order, in row order: its labels, and
    // the refusal of the order or of its labels. The labels' refusal, when there is one.
    const auto toThePages = [&](const OrderResult& result) {
        const std::optional<std::string> refused = labels.Add(result);
        if (refused) {
            refusals.push_back(*refused);
            ++labelsRefused;
        }
        if (!result.Result)
            refusals.push_back(result.Refusal());
        return refused;
    };
    const auto consolidatedToThePages = [&](const DayConsolidation& consolidated) {
        const std::vector<std::string> refused = labels.Consolidated(consolidated);
        refusals.insert(refusals.end(), refused.begin(), refused.end());
        labelsRefused += static_cast<std::int64_t>(refused.size());
        return refused;
    };
    const auto writeSheets = [&](const std::function<bool(OrderSheets&)>& add) {
        if (!WriteOrderSheets(*options.pdf, alternation, add, summary, refusals))
            throw UsageError(Texts::Report::CannotWrite + *options.pdf + ": " +
                             std::strerror(errno));
        if (place.Made)
            place.Made(*options.pdf);
    };
    if (options.json)
        Write(out, "{\"orders\":[");
    const auto run = [&](OrderSheets* sheets) {
        CalculateOrders(
            list.Size(), read, {advice, truck}, workers,
            [&](OrderResult&& result) {
                summary.Count(result);
                if (options.consolidate)
                    consolidation.Add(result, !tables.empty());
                std::ostringstream line;
                if (options.json) {
                    // The order's object but its last member, the consolidated pallet, which
                    // --consolidate knows only once every order is in.
                    std::ostringstream order;
                    order << "{\"line\":" << result.Row.Line;
                    // Which order the row is, as the list wrote it; what it left empty is left
                    // out, so a reader tells a missing cell from an empty text.
                    const OrderRow& row = result.Row;
                    for (const auto& [name, text] :
                         {std::pair{"order", &row.Order}, std::pair{"customer", &row.Customer},
                          std::pair{"date", &row.Date}, std::pair{"code", &row.Code}})
                        if (!text->empty())
                            order << ",\"" << name << "\":" << JsonString(*text);
                    if (result.Result) {
                        std::ostringstream report;
                        PrintJson(*result.Result, options.advice, report);
                        std::string object = report.str();
                        while (!object.empty() && object.back() == '\n')
                            object.pop_back();
                        order << ",\"report\":" << object;
                    } else {
                        order << ",\"error\":" << JsonString(result.Refusal());
                    }
                    if (options.consolidate)
                        heldOrders.emplace_back(result.Row.Line, order.str());
                    else
                        line << (summary.Rows > 1 ? "," : "") << order.str()
                             << ",\"consolidatedPallet\":null}";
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
                    line << Texts::Orders::OrderLine(
                        row.Line, row.Code, row.Customer, row.Order, row.Quantity, row.Boxes,
                        c.Plan.LayerCount, c.Plan.Layers, c.Plan.Total, pallets, last, best);
                    if (c.Vehicles && c.Vehicles->Order)
                        line << "; "
                             << Texts::Vehicles::VehiclesLine(c.Vehicles->Order->Vehicles,
                                                              c.Vehicles->Order->PalletsOnLast);
                    line << "\n";
                } else {
                    line << result.Refusal() << "\n";
                }
                if (!pagesLater)
                    if (const std::optional<std::string> refused = toThePages(result);
                        refused && !options.json)
                        line << *refused << "\n";
                Write(out, line.str());
                if (!tables.empty() && !options.consolidate) {
                    const ResultRow row = ResultsRow(result, layout);
                    for (ResultsSink* table : tables)
                        table->Add(row);
                }
                if (sheets != nullptr)
                    sheets->Add(result);
                if (place.Progress)
                    place.Progress(static_cast<std::size_t>(summary.Rows), list.Size());
            },
            place.Cancel);
        if (options.consolidate) {
            day = consolidation.Finish(tables);
            if (!pagesLater)
                for (const std::string& refused : consolidatedToThePages(*day))
                    if (!options.json)
                        Write(out, refused + "\n");
            if (sheets != nullptr)
                sheets->AddConsolidated(*day);
            WriteConsolidatedPattern(options, *day);
        }
    };
    WithResultsFiles(options, layout, tables, [&] {
        if (!options.pdf || pagesLater) {
            run(nullptr);
            return;
        }
        writeSheets([&](OrderSheets& sheets) {
            run(&sheets);
            return true;
        });
    });
    if (options.json) {
        if (day) {
            const std::map<std::int64_t, std::int64_t> palletOf = day->PalletOfLine();
            for (std::size_t k = 0; k < heldOrders.size(); ++k) {
                const auto& [line, order] = heldOrders[k];
                const auto found = palletOf.find(line);
                Write(out, (k > 0 ? "," : "") + order + ",\"consolidatedPallet\":" +
                               (found != palletOf.end() ? std::to_string(found->second)
                                                        : std::string("null")) +
                               "}");
            }
        }
        const std::string totals =
            ",\"pallets\":" + std::to_string(summary.Pallets) +
            ",\"weighed\":" + std::to_string(summary.Weighed) +
            ",\"netKg\":" + FormatGeneral(summary.NetKg, '.') +
            ",\"grossKg\":" + FormatGeneral(summary.GrossKg, '.') + ",\"vehicles\":" +
            (summary.Vehicles ? std::to_string(*summary.Vehicles) : std::string("null")) +
            ",\"palletsSeparate\":" +
            (day ? std::to_string(day->PalletsSeparate) : std::string("null")) +
            ",\"palletsConsolidated\":" +
            (day ? std::to_string(day->PalletsConsolidated) : std::string("null")) +
            ",\"vehiclesConsolidated\":" +
            (day && day->VehiclesConsolidated ? std::to_string(*day->VehiclesConsolidated)
                                              : std::string("null"));
        Write(out, "],\"consolidated\":" + (day ? ConsolidatedJson(*day) : std::string("null")) +
                       ",\"summary\":{\"rows\":" + std::to_string(summary.Rows) +
                       ",\"calculated\":" + std::to_string(summary.Calculated) +
                       ",\"refused\":" + std::to_string(summary.Refused) + totals + "}}\n");
    } else {
        const std::string totals = summary.TotalsLine();
        Write(out, Texts::Orders::SummaryLine(summary.Rows, summary.Calculated, summary.Refused) +
                       "\n" + (totals.empty() ? std::string() : totals + "\n") +
                       (labelsRefused > 0 ? Texts::Orders::LabelsRefusedLine(labelsRefused) + "\n"
                                          : std::string()));
        if (day)
            Write(out, ConsolidatedText(*day));
    }
    if (!out.flush())
        throw UsageError(Texts::Report::CannotWrite + std::string(Texts::Report::StandardOutput));
    if (pagesLater) {
        if (place.Cancel != nullptr && *place.Cancel)
            return summary.Refused > 0 ? 2 : 0;
        place.TablesDone();
        // The rows once more, read through the same lookup (the catalogue as it was read for
        // the tables): the same results as the first time, none of them held meanwhile, so that
        // memory holds a page whatever the number of orders. Only the advisor costs a second
        // time; the list was done before.
        const auto pages = [&](OrderSheets* sheets) {
            CalculateOrders(
                list.Size(), read, {advice, truck}, workers,
                [&](OrderResult&& result) {
                    toThePages(result);
                    if (sheets != nullptr)
                        sheets->Add(result);
                },
                place.Cancel);
            if (day) {
                consolidatedToThePages(*day);
                if (sheets != nullptr)
                    sheets->AddConsolidated(*day);
            }
            return place.Cancel == nullptr || !*place.Cancel;
        };
        if (options.pdf)
            writeSheets([&](OrderSheets& sheets) { return pages(&sheets); });
        else if (!pages(nullptr))
            return summary.Refused > 0 ? 2 : 0;
    }
    if (labels.Write() && place.Made)
        place.Made(*options.labels);
    return summary.Refused > 0 || labelsRefused > 0 ? 2 : 0;
}
