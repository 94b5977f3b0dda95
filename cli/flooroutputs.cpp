#include "cli/flooroutputs.h"

#include "catalogue/catalogue.h"
#include "catalogue/serials.h"
#include "cli/catalogueoptions.h"
#include "report/labelpages.h"
#include "report/patternfile.h"
#include "shell/texts.h"

#include <cerrno>
#include <cstring>

namespace {

void Written(bool written, const std::string& path) {
    if (!written)
        throw UsageError(Texts::Report::CannotWrite + path + ": " + std::strerror(errno));
}

PatternChoice PatternChoiceOf(const Options& options) {
    PatternChoice choice;
    if (options.patternLayer)
        choice.Layer = *PatternLayerFromName(*options.patternLayer);
    if (options.patternOrigin)
        choice.Origin = *PatternOriginFromName(*options.patternOrigin);
    choice.Alternate = options.alternate ? Alternation::On : Alternation::Off;
    return choice;
}

} // namespace

TakeSerials SerialsFor(const Options& options) {
    return [&options](std::int64_t count) {
        try {
            return TakeSsccSerials(CataloguePath(options), options.gs1Prefix.value_or(""), count);
        } catch (const CatalogueError& error) {
            throw UsageError(error.what());
        }
    };
}

std::vector<LabelSheet> LabelSheetsFor(const Options& options, std::vector<PalletLabel> labels) {
    return LabelSheets(std::move(labels), options.gs1Prefix.value_or(""), SerialsFor(options));
}

void WriteFloorFiles(const Options& options, const Calculation& result) {
    const PatternChoice choice = PatternChoiceOf(options);
    if (options.patternCsv)
        Written(WritePatternCsv(result, choice, *options.patternCsv), *options.patternCsv);
    if (options.patternJson)
        Written(WritePatternJson(result, choice, *options.patternJson), *options.patternJson);
    if (options.labels) {
        LabelOrder order;
        order.Order = options.order.value_or("");
        order.Customer = options.customer.value_or("");
        order.ProductCode = options.productCode.value_or("");
        order.ProductName = options.productName.value_or("");
        order.Date = LabelDate();
        order.Gs1Prefix = options.gs1Prefix.value_or("");
        const LabelSize size =
            options.labelSize ? *LabelSizeFromName(*options.labelSize) : LabelSize::A6;
        Written(WriteLabelsPdf(LabelSheetsFor(options, PalletLabels(result, order)), size,
                               *options.labels),
                *options.labels);
    }
}
