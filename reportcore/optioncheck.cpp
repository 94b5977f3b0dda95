/*
 * Checks the command line's options before any input is read: the forms of sizes, box counts,
 * colour, flute profile and weights, and which options need which others. CheckOptions runs its
 * checks in a fixed order and throws the first UsageError it meets, so an earlier mistake hides a
 * later one. ColourFromOption is used here only to test the text; ApplyOptions calls it again to
 * get the colour. CheckLabelsHaveOrder stands apart because it needs the request that is read
 * later.
 */
#include "reportcore/optioncheck.h"

#include "numbers/numbertext.h"
#include "numbers/sscc.h"
#include "planning/bundlecalc.h"
#include "reportcore/optioninputs.h"
#include "settings/colourtext.h"
#include "sheets/labels.h"
#include "sheets/patterntext.h"
#include "shell/fieldnumbers.h"
#include "shell/fluteprofiles.h"
#include "shell/texts.h"

#include <cstdint>

namespace {

using Texts::Report::OptionError;

// "1200x800": both sizes must be there; "1200" alone is a mistake, not a square.
void BothSizes(const char* option, const std::string& value) {
    // SplitSizePair is only asked whether the text splits. Its halves are not kept here; the
    // numbers are read later with the request.
    if (!SplitSizePair(value))
        throw UsageError(OptionError(option, value, Texts::Report::BothSizes));
}

// A box count goes into the box group, whose derivation stops without a word at a count below
// `least`: it is read here, where the option can still be named.
void CheckBoxCount(const char* option, const std::optional<std::string>& value, int least) {
    if (!value)
        return;
    // ReadWhole gives no value for text that is not a 32-bit whole number, and that is reported as
    // not an integer before the range test.
    const std::optional<std::int32_t> count = ReadWhole(*value);
    if (!count)
        throw UsageError(OptionError(option, *value, Texts::NotValidInteger(*value)));
    // `least` picks the message. With 1 (--per-bundle), a count of 0 is reported as not at least
    // one. With 0 (--boxes), only a negative count fails, and it is reported as negative.
    if (*count < least)
        throw UsageError(OptionError(
            option, *value, least > 0 ? Texts::Report::NotAtLeastOne : Texts::Report::Negative));
}

// An option given an empty value would read as no value at all: say so rather than ignore it.
bool Blank(const std::optional<std::string>& value) {
    // True only for a value that is present and made wholly of spaces and tabs, the empty string
    // included. An absent option gives false, so weights that were never given pass.
    return value && value->find_first_not_of(" \t") == std::string::npos;
}

// The options of the pattern and the labels: their names, and none of them given without the
// file it shapes, where it would be silently ignored.
void CheckFloorOptions(const Options& options) {
    using namespace Texts::Report;
    // Names are checked before the combinations, so an unknown name is reported even when the
    // option would also be refused for lack of its file.
    if (options.patternOrigin && !PatternOriginFromName(*options.patternOrigin))
        throw UsageError(OptionError("--pattern-origin", *options.patternOrigin, UnknownOrigin));
    if (options.patternLayer && !PatternLayerFromName(*options.patternLayer))
        throw UsageError(OptionError("--pattern-layer", *options.patternLayer, UnknownLayer));
    if (options.labelSize && !LabelSizeFromName(*options.labelSize))
        throw UsageError(OptionError("--label-size", *options.labelSize, UnknownLabelSize));
    // Either pattern file allows the origin and the layer. The loops hold pointers to the
    // optionals, so one test covers each listed option in turn.
    const bool pattern = options.patternCsv || options.patternJson;
    for (const auto& [option, value] : {std::pair{"--pattern-origin", &options.patternOrigin},
                                        std::pair{"--pattern-layer", &options.patternLayer}})
        if (*value && !pattern)
            throw UsageError(OptionError(option, **value, OnlyWithPattern));
    for (const auto& [option, value] :
         {std::pair{"--label-size", &options.labelSize}, std::pair{"--order", &options.order},
          std::pair{"--product-code", &options.productCode},
          std::pair{"--product-name", &options.productName},
          std::pair{"--gs1-prefix", &options.gs1Prefix}})
        if (*value && !options.labels)
            throw UsageError(OptionError(option, **value, OnlyWithLabels));
    // CheckGs1Prefix gives a problem only for a bad prefix; any problem other than NotDigits is
    // reported as a length mistake.
    if (options.gs1Prefix)
        if (const std::optional<Gs1PrefixProblem> problem = CheckGs1Prefix(*options.gs1Prefix))
            throw UsageError(OptionError("--gs1-prefix", *options.gs1Prefix,
                                         *problem == Gs1PrefixProblem::NotDigits ? PrefixNotDigits
                                                                                 : PrefixLength));
    // The customer goes on the labels and with a product saved; alone it would be ignored.
    if (options.customer && !options.labels && !options.saveProduct)
        throw UsageError(OptionError("--customer", *options.customer, OnlyWithLabelsOrProduct));
    if (options.name && !options.saveProduct)
        throw UsageError(OptionError("--name", *options.name, OnlyWithSaveProduct));
    for (const auto& [option, value] :
         {std::pair{"--csv", &options.csv}, std::pair{"--xlsx", &options.xlsx}})
        if (*value && !options.orders)
            throw UsageError(OptionError(option, **value, Texts::Orders::NeedsOrders));
    // --consolidate is a flag with no value to quote, so the two-argument OptionError is used.
    if (options.consolidate && !options.orders)
        throw UsageError(OptionError("--consolidate", Texts::Orders::NeedsOrders));
}

} // namespace

// Only a text of exactly seven characters that starts with '#' takes the hex path; six hex digits
// without '#' go to the settings reader. Example: "#1E90FF" builds rgb = 0x1E90FF, which splits
// into red 0x1E, green 0x90 and blue 0xFF.
Colour ColourFromOption(const std::string& text) {
    if (text.size() == 7 && text[0] == '#') {
        Colour rgb = 0;
        for (std::size_t i = 1; i < text.size(); ++i) {
            // A negative digit stops the whole option at the first bad character, with the colour
            // error.
            const int digit = HexDigit(text[i]);
            if (digit < 0)
                throw UsageError(OptionError("--color", text, Texts::Report::UnknownColour));
            rgb = rgb * 16 + static_cast<Colour>(digit);
        }
        return MakeColour((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
    }
    // The text is tried as given, then with "cl" in front. A ConversionError from either try is
    // swallowed, and only the failure of both is reported as the option's mistake.
    for (const std::string& candidate : {text, "cl" + text}) {
        try {
            return ColourFromText(candidate);
        } catch (const ConversionError&) {
        }
    }
    throw UsageError(OptionError("--color", text, Texts::Report::UnknownColour));
}

// The order of the checks decides which mistake is reported when several are made.
// decimalSeparator is used only to read the flute thickness.
void CheckOptions(const Options& options, char decimalSeparator) {
    if (options.box && !options.bundle.empty())
        throw UsageError(OptionError("--box", *options.box, Texts::Report::BundleAndBox));
    // A --pallet that reads as a name is left to ApplyOptions, which knows the own pallets; only a
    // text of sizes must give both sides here.
    if (options.pallet && !PalletByName(*options.pallet))
        BothSizes("--pallet", *options.pallet);
    if (options.overhang)
        BothSizes("--overhang", *options.overhang);
    // An empty --bundles value is reported here, using the not-an-integer text for "".
    if (options.bundles && options.bundles->empty())
        throw UsageError(OptionError("--bundles", "", Texts::NotValidInteger("")));
    CheckBoxCount("--boxes", options.boxes, 0);
    CheckBoxCount("--per-bundle", options.perBundle, 1);
    // --boxes and --bundles each give a count for the order, so only one of them may be given.
    if (options.boxes && options.bundles)
        throw UsageError(OptionError("--boxes", *options.boxes, Texts::Report::BoxesAndBundles));
    // Box counts turn into bundles only through a box: beside a bundle size they would be
    // silently ignored.
    if (!options.bundle.empty()) {
        if (options.perBundle)
            throw UsageError(
                OptionError("--per-bundle", *options.perBundle, Texts::Report::OnlyWithBox));
        if (options.boxes)
            throw UsageError(OptionError("--boxes", *options.boxes, Texts::Report::OnlyWithBox));
    }
    if (options.colour)
        ColourFromOption(*options.colour);
    if (options.profile) {
        // A thickness of zero and a negative thickness get different messages; only a positive
        // thickness passes.
        const double thickness = FluteThickness(ListedProfile(*options.profile), decimalSeparator);
        if (thickness == 0)
            throw UsageError(
                OptionError("--profile", *options.profile, Texts::Report::NoThickness));
        if (thickness < 0)
            throw UsageError(
                OptionError("--profile", *options.profile, Texts::Report::NegativeThickness));
    }
    // Box weight and bundle weight are alternatives, so asking for both is refused before either
    // is read.
    if (options.boxWeight && options.bundleWeight)
        throw UsageError(
            OptionError("--box-weight", *options.boxWeight, Texts::Report::BoxAndBundleWeight));
    const std::pair<const char*, const std::optional<std::string>*> weights[] = {
        {"--box-weight", &options.boxWeight},
        {"--bundle-weight", &options.bundleWeight},
        {"--pallet-weight", &options.palletWeight},
    };
    for (const auto& [option, value] : weights)
        if (Blank(*value))
            throw UsageError(OptionError(option, **value, Texts::Report::NotAWeight));
    if (Blank(options.maxGross))
        throw UsageError(
            OptionError("--max-gross", *options.maxGross, Texts::Report::NotAWeightLimit));
    // The floor options and the picture size come last. PictureSize is called here only for its
    // exceptions; its result is discarded, and the caller reads it again.
    CheckFloorOptions(options);
    PictureSize(options);
}

// True only when a pattern file is asked for and --pattern-layer names the best layer. A missing
// layer, or any other layer, gives false.
bool FloorFilesNeedAdvice(const Options& options) {
    return (options.patternCsv || options.patternJson) && options.patternLayer &&
           PatternLayerFromName(*options.patternLayer) == PatternLayer::Best;
}

// Runs only after the request is read, because BundlesInOrder is known only then. With no bundle
// count in the request, --labels is refused.
void CheckLabelsHaveOrder(const Options& options, const CalculationRequest& request) {
    if (options.labels && !request.BundlesInOrder)
        throw UsageError(Texts::Report::OptionError("--labels", *options.labels,
                                                    Texts::Report::LabelsNeedOrder));
}
