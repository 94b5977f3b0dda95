/*
 * Turns options into the calculation's text inputs and reads those inputs back, naming the option
 * behind any value that fails. ApplyOptions lays option texts over the inputs, and
 * ApplySizeOptions writes the box or bundle sizes. ReadOptionsRequest reads the inputs through
 * ReadRequest, maps an InputError back to the option that gave it through OptionOf, and then
 * checks ranges the reader accepts but the options may not take. Pallet names are looked up in the
 * standard table extended with the inputs' own pallets, so ApplyOptions depends on the settings
 * file having been loaded into the inputs.
 */
#include "reportcore/optioninputs.h"

#include "numbers/decimalseparator.h"
#include "numbers/numbertext.h"
#include "numbers/sizetext.h"
#include "reportcore/optioncheck.h"
#include "shell/calculation.h"
#include "shell/fluteprofiles.h"
#include "shell/texts.h"

#include <array>
#include <optional>
#include <tuple>
#include <vector>

namespace {

using Texts::Report::OptionError;

// Built fresh on each call: the standard pallets come first and the inputs' own pallets follow,
// which is also the order PrintPalletTable lists them in.
std::vector<PalletPreset> KnownPallets(const CalculationInputs& inputs) {
    std::vector<PalletPreset> table = StandardPallets();
    table.insert(table.end(), inputs.OwnPallets.begin(), inputs.OwnPallets.end());
    return table;
}

// The option that gave an input, with its value as given; none for the bundle size arguments
// and for what the settings file gave.
struct GivenBy {
    const char* Option;
    // A reference into the Options, so a GivenBy must not outlive the Options it was made from.
    const std::optional<std::string>& Value;
};
// Fields that share an option map to it: both overhang sides to --overhang, both pallet sides to
// --pallet. An option that was not given yields none, and so do size fields through the default
// case; such errors keep the window's wording.
std::optional<GivenBy> OptionOf(const Options& options, InputField field) {
    const auto given = [](const char* option,
                          const std::optional<std::string>& value) -> std::optional<GivenBy> {
        if (!value)
            return std::nullopt;
        return GivenBy{option, value};
    };
    switch (field) {
    case InputField::LengthOverhang:
    case InputField::WidthOverhang:
        return given("--overhang", options.overhang);
    case InputField::PalletLength:
    case InputField::PalletWidth:
        return given("--pallet", options.pallet);
    case InputField::MaxHeight:
        return given("--max-height", options.maxHeight);
    case InputField::BundlesInOrder:
        return given("--bundles", options.bundles);
    case InputField::BoxesPerBundle:
        return given("--per-bundle", options.perBundle);
    case InputField::BoxesInOrder:
        return given("--boxes", options.boxes);
    case InputField::BoxGrams:
        return given("--box-weight", options.boxWeight);
    case InputField::BundleKg:
        return given("--bundle-weight", options.bundleWeight);
    case InputField::TareKg:
        return given("--pallet-weight", options.palletWeight);
    case InputField::MaxGrossKg:
        return given("--max-gross", options.maxGross);
    default:
        return std::nullopt;
    }
}

// The error of a text that did not read, in the command line's words where an option gave it.
UsageError ErrorNaming(const Options& options, const InputError& error) {
    const std::optional<GivenBy> option = OptionOf(options, error.Field);
    if (!option)
        return UsageError(FailureOf(error).Report);
    // Weight fields get one fixed text and the gross limit another, whatever the reader said;
    // other fields keep the reader's message. Example: --box-weight abc is reported as not a
    // weight.
    const bool weight = error.Field == InputField::BoxGrams ||
                        error.Field == InputField::BundleKg || error.Field == InputField::TareKg;
    const std::string problem = weight ? Texts::Report::NotAWeight
                                : error.Field == InputField::MaxGrossKg
                                    ? Texts::Report::NotAWeightLimit
                                    : error.Message;
    return UsageError(OptionError(option->Option, *option->Value, problem));
}

// The values the options may not take, each checked only where the option gave it.
void CheckRanges(const Options& options, const CalculationRequest& request) {
    // Runs on a request that has already read, so the sizes are numbers. Each test fires only
    // where its option was given, so a negative value from the settings file is not caught here.
    const LoadRequest& load = request.Load;
    const auto notNegative = [](const char* option, const std::optional<std::string>& value,
                                bool negative) {
        if (value && negative)
            throw UsageError(OptionError(option, *value, Texts::Report::Negative));
    };
    // The bundle's own sizes: a box's follow from the box, whose reader takes no sign.
    if (!options.bundle.empty() && !options.box &&
        (load.BundleLength < 0 || load.BundleWidth < 0 || load.BundleHeight < 0)) {
        // The bundle arguments are joined with single spaces so they are quoted as typed. Example:
        // three arguments 400, -300 and 200 give "400 -300 200".
        std::string given;
        for (const std::string& argument : options.bundle)
            given += (given.empty() ? "" : " ") + argument;
        throw UsageError(OptionError(given, Texts::Report::Negative));
    }
    // A named pallet's sides come from the table, so only sides given as text are checked.
    if (options.pallet && !PalletByName(*options.pallet))
        notNegative("--pallet", options.pallet, load.PalletLength < 0 || load.PalletWidth < 0);
    notNegative("--overhang", options.overhang, load.LengthOverhang < 0 || load.WidthOverhang < 0);
    notNegative("--max-height", options.maxHeight, load.MaxHeight < 0);
    // BundlesInOrder may be absent; the count is dereferenced only when it is there.
    notNegative("--bundles", options.bundles,
                request.BundlesInOrder && *request.BundlesInOrder < 0);
}

} // namespace

// A standard pallet name matches first. Otherwise the first non-blank character decides: a digit,
// a sign, '.' or ',' starts a size, and anything else starts a name. An all-blank or empty text
// gives false.
bool PalletByName(const std::string& value) {
    if (FindPallet(StandardPallets(), value) != nullptr)
        return true;
    const std::size_t first = value.find_first_not_of(" \t");
    if (first == std::string::npos)
        return false;
    const char c = value[first];
    return !((c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == ',');
}

void ApplyOptions(const Options& options, CalculationInputs& inputs) {
    // Pallet sides and tare are formatted with the locale's decimal separator, as the fields would
    // show them.
    const char separator = LocaleDecimalSeparator();
    if (options.pallet) {
        const std::vector<PalletPreset> table = KnownPallets(inputs);
        // A found pallet also sets TareKg. LayWeightsOver runs after this, so the pallet weight
        // option is laid over the named pallet's tare.
        if (const PalletPreset* pallet = FindPallet(table, *options.pallet)) {
            inputs.PalletLength = FormatGeneral(pallet->Length, separator);
            inputs.PalletWidth = FormatGeneral(pallet->Width, separator);
            inputs.Weights.TareKg = FormatGeneral(pallet->TareKg, separator);
        } else if (PalletByName(*options.pallet)) {
            throw UsageError(
                OptionError("--pallet", *options.pallet, Texts::Report::UnknownPallet));
        } else {
            // CheckOptions has already required both sides in such a text.
            std::tie(inputs.PalletLength, inputs.PalletWidth) =
                SplitSizePairOrSquare(*options.pallet);
        }
    }
    // Absent weight options are passed as empty texts, in the order box, bundle, pallet, gross.
    LayWeightsOver({options.boxWeight.value_or(""), options.bundleWeight.value_or(""),
                    options.palletWeight.value_or(""), options.maxGross.value_or("")},
                   inputs.Weights);
    if (options.overhang)
        std::tie(inputs.LengthOverhang, inputs.WidthOverhang) =
            SplitSizePairOrSquare(*options.overhang);
    if (options.maxHeight)
        inputs.MaxHeight = *options.maxHeight;
    if (options.heightWithoutPallet)
        inputs.HeightIncludesPallet = false;
    // Counts stay as text here; ReadOptionsRequest reads them and checks their range.
    if (options.bundles)
        inputs.BundlesInOrder = *options.bundles;
    // CheckOptions has already accepted this text, so this call only converts it.
    if (options.colour)
        inputs.DrawingColour = ColourFromOption(*options.colour);
    if (options.profile)
        inputs.FluteProfile = ListedProfile(*options.profile);
    if (options.perBundle)
        inputs.BoxesPerBundle = *options.perBundle;
    if (options.boxes)
        inputs.BoxesInOrder = *options.boxes;
    if (options.noText)
        inputs.AddText = false;
}

// --box takes the box group; CheckOptions refused --box together with bundle arguments, so at most
// one group is written. Each size is read by SizesFromArguments and written back formatted with
// the given separator.
void ApplySizeOptions(const Options& options, CalculationInputs& inputs, char separator) {
    const auto fill = [separator](const std::vector<std::string>& arguments, std::string& length,
                                  std::string& width, std::string& height) {
        const std::array<double, 3> sizes = SizesFromArguments(arguments, separator);
        length = FormatGeneral(sizes[0], separator);
        width = FormatGeneral(sizes[1], separator);
        height = FormatGeneral(sizes[2], separator);
    };
    if (options.box)
        fill({*options.box}, inputs.BoxLength, inputs.BoxWidth, inputs.BoxHeight);
    else if (!options.bundle.empty())
        fill(options.bundle, inputs.BundleLength, inputs.BundleWidth, inputs.BundleHeight);
}

std::variant<CalculationRequest, NoBundleSize>
ReadOptionsRequest(const Options& options, const CalculationInputs& inputs, char separator) {
    // The inputs are read once; the branches below only decide which error or result the caller
    // gets.
    RequestRead read = ReadRequest(inputs, separator);
    if (std::holds_alternative<NoBundleSize>(read)) {
        // A mistake in an option is the answer even when there is nothing to calculate: the
        // options are read as they would be beside a bundle.
        CalculationInputs standIn = inputs;
        // Each bundle size is set to "1", so ReadRequest gets past the missing bundle and reads
        // every other field.
        for (std::string* size :
             {&standIn.BundleLength, &standIn.BundleWidth, &standIn.BundleHeight})
            size->assign(1, '1');
        const RequestRead check = ReadRequest(standIn, separator);
        if (const auto* error = std::get_if<InputError>(&check))
            throw ErrorNaming(options, *error);
        // The request read this way still gets the range checks, and is then dropped.
        if (const auto* request = std::get_if<CalculationRequest>(&check))
            CheckRanges(options, *request);
        return NoBundleSize{};
    }
    if (const auto* error = std::get_if<InputError>(&read))
        throw ErrorNaming(options, *error);
    CalculationRequest& request = std::get<CalculationRequest>(read);
    CheckRanges(options, request);
    // Moved out of the variant, which is local and goes away on return.
    return std::move(request);
}

void PrintPalletTable(const CalculationInputs& inputs, std::ostream& out) {
    const char separator = LocaleDecimalSeparator();
    for (const PalletPreset& pallet : KnownPallets(inputs)) {
        // The list leads with the name as --pallet takes it, which is written without spaces.
        std::string key;
        // Spaces and tabs are dropped to form the key. Example: a pallet named "EUR 1" is listed
        // as "EUR1 (EUR 1)"; a name without blanks appears once.
        for (const char c : pallet.Name)
            if (c != ' ' && c != '\t')
                key += c;
        const std::string name = key == pallet.Name ? key : key + " (" + pallet.Name + ")";
        out << Texts::Weights::OwnPalletItem(
                   Texts::Weights::PalletItem(name, FormatGeneral(pallet.Length, separator),
                                              FormatGeneral(pallet.Width, separator)),
                   FormatGeneral(pallet.TareKg, separator))
            << "\n";
    }
}
