/*
 * Turns the argument vector into Options by matching each argument against two tables, one of
 * options that take a value and one of flags, and works out the picture size from --size. Each
 * table entry points at the Options field it fills, so an option needs a field and a table line.
 * Arguments that do not start with "--" (other than "-h") are kept as bundle size arguments, at
 * most three.
 */
#include "reportcore/options.h"

#include "numbers/numbertext.h"
#include "shell/resultpicture.h"
#include "shell/texts.h"

Options ParseArguments(const std::vector<std::string>& arguments) {
    Options options;
    // A repeated option overwrites its earlier value, so the last one wins.
    const std::pair<const char*, std::optional<std::string>*> valued[] = {
        {"--pallet", &options.pallet},
        {"--overhang", &options.overhang},
        {"--max-height", &options.maxHeight},
        {"--bundles", &options.bundles},
        {"--color", &options.colour},
        {"--profile", &options.profile},
        {"--per-bundle", &options.perBundle},
        {"--boxes", &options.boxes},
        {"--settings", &options.settings},
        {"--request", &options.request},
        {"--png", &options.png},
        {"--svg", &options.svg},
        {"--size", &options.size},
        {"--box", &options.box},
        {"--best-png", &options.bestPng},
        {"--best-svg", &options.bestSvg},
        {"--box-weight", &options.boxWeight},
        {"--bundle-weight", &options.bundleWeight},
        {"--pallet-weight", &options.palletWeight},
        {"--max-gross", &options.maxGross},
        {"--pdf", &options.pdf},
        {"--plan-svg", &options.planSvg},
        {"--plan-png", &options.planPng},
        {"--best-plan-svg", &options.bestPlanSvg},
        {"--best-plan-png", &options.bestPlanPng},
        {"--pattern-csv", &options.patternCsv},
        {"--pattern-json", &options.patternJson},
        {"--pattern-origin", &options.patternOrigin},
        {"--pattern-layer", &options.patternLayer},
        {"--labels", &options.labels},
        {"--label-size", &options.labelSize},
        {"--order", &options.order},
        {"--customer", &options.customer},
        {"--product-code", &options.productCode},
        {"--product-name", &options.productName},
        {"--gs1-prefix", &options.gs1Prefix},
        {"--truck", &options.truck},
        {"--stack", &options.stack},
        {"--truck-plan-svg", &options.truckPlanSvg},
        {"--truck-plan-png", &options.truckPlanPng},
        {"--catalogue", &options.catalogue},
        {"--product", &options.product},
        {"--save-product", &options.saveProduct},
        {"--name", &options.name},
        {"--import-products", &options.importProducts},
        {"--export-products", &options.exportProducts},
        {"--orders", &options.orders},
        {"--csv", &options.csv},
        {"--xlsx", &options.xlsx},
    };
    // Flags take no value: "--json=1" matches no entry in either table and is refused as unknown.
    const std::pair<const char*, bool*> flags[] = {
        {"--height-without-pallet", &options.heightWithoutPallet},
        {"--no-text", &options.noText},
        {"--json", &options.json},
        {"--advice", &options.advice},
        {"--list-pallets", &options.listPallets},
        {"--list-trucks", &options.listTrucks},
        {"--list-products", &options.listProducts},
        {"--side-loading", &options.sideLoading},
        {"--consolidate", &options.consolidate},
        {"--alternate", &options.alternate},
        {"--svg-visible-only", &options.svgVisibleOnly},
        {"--help", &options.help},
        {"--version", &options.version},
    };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "-h") {
            options.help = true;
            continue;
        }
        // Anything shorter than two characters or not starting with "--", including "-5", is a
        // bundle size, so negative sizes reach the size reader.
        if (argument.size() < 2 || argument.compare(0, 2, "--") != 0) {
            options.bundle.push_back(argument);
            continue;
        }
        // Both "--option value" and "--option=value".
        const std::size_t equals = argument.find('=');
        // Without '=', npos makes substr take the whole argument.
        const std::string name = argument.substr(0, equals);
        bool known = false;
        for (const auto& [flag, value] : valued) {
            if (name != flag)
                continue;
            known = true;
            // With '=', the value may be empty ("--pallet="), which the checks then see as given
            // but blank. Without '=', the next argument is taken as the value even when it starts
            // with "--".
            if (equals != std::string::npos)
                *value = argument.substr(equals + 1);
            else if (i + 1 < arguments.size())
                *value = arguments[++i];
            else
                throw UsageError(Texts::Report::OptionError(name, Texts::Report::MissingValue));
        }
        for (const auto& [flag, value] : flags) {
            if (argument == flag) {
                known = true;
                *value = true;
            }
        }
        if (!known)
            throw UsageError(Texts::Report::OptionError(argument, Texts::Report::UnknownOption));
    }
    // Checked after the loop, so a mistake in an option is reported before too many sizes.
    if (options.bundle.size() > 3)
        throw UsageError(Texts::Report::TooManySizes);
    return options;
}

// Example: --size 800x600 gives {800, 600}. Each side must read as a whole number from 1 to 20000.
std::pair<int, int> PictureSize(const Options& options) {
    if (!options.size)
        return {ResultPictureWidth, ResultPictureHeight};
    const auto [w, h] = SplitSizePairOrSquare(*options.size);
    const std::optional<std::int32_t> readWidth = ReadWhole(w), readHeight = ReadWhole(h);
    // The first side that does not read is reported, quoting that side's own text in the message.
    for (const auto& [read, text] : {std::pair{readWidth, w}, std::pair{readHeight, h}})
        if (!read)
            throw UsageError(
                Texts::Report::OptionError("--size", *options.size, Texts::NotValidInteger(text)));
    const std::int32_t width = *readWidth, height = *readHeight;
    if (width < 1 || height < 1 || width > 20000 || height > 20000)
        throw UsageError(
            Texts::Report::OptionError("--size", *options.size, Texts::Report::BadPictureSize));
    return {width, height};
}
