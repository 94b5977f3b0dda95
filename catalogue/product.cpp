/*
 * Converts products between the catalogue's stored text and the calculator's inputs, and judges
 * whether a product can be used. Number fields are stored with '.' and shown or typed with the
 * user's separator; ProductWithSeparator switches between the two. ProductProblem checks the
 * product's own fields first, each naming its field. It then fills CalculationInputs with
 * ApplyProduct and runs the same reading and calculation an order would. It reports the first
 * fault it finds, mapping a reader's InputField back to the product member through InputMembers.
 */
#include "catalogue/product.h"

#include "numbers/numbertext.h"
#include "planning/bundlecalc.h"
#include "planning/pallets.h"
#include "shell/calculation.h"
#include "shell/errorreport.h"
#include "shell/request.h"
#include "shell/texts.h"

Product ProductWithSeparator(const Product& product, char separator) {
    Product written = product;
    // Only the members listed in ProductNumberMembers are changed, so a code or name with a comma
    // is kept as it is. For example, "1,5" becomes "1.5" with separator '.'.
    for (std::string Product::*member : ProductNumberMembers)
        for (char& c : written.*member)
            if (c == '.' || c == ',')
                c = separator;
    return written;
}

const char* ColumnOf(std::string Product::*member) {
    for (const ProductTextField& field : ProductTextFields)
        if (field.Member == member)
            return field.Name;
    // An empty name when the member has no column among ProductTextFields.
    return "";
}

Product ProductOf(const CalculationInputs& inputs, const std::string& palletName, char) {
    Product typed;
    // Box sizes count only when all three are given; otherwise the product keeps the bundle sizes.
    const bool box =
        !inputs.BoxLength.empty() && !inputs.BoxWidth.empty() && !inputs.BoxHeight.empty();
    if (box) {
        typed.BoxLength = inputs.BoxLength;
        typed.BoxWidth = inputs.BoxWidth;
        typed.BoxHeight = inputs.BoxHeight;
        typed.FluteProfile = inputs.FluteProfile;
        typed.BoxesPerBundle = inputs.BoxesPerBundle;
    } else {
        typed.BundleLength = inputs.BundleLength;
        typed.BundleWidth = inputs.BundleWidth;
        typed.BundleHeight = inputs.BundleHeight;
    }
    // A box's weight belongs to a product with a box; a bundle product keeps only its own.
    if (box)
        typed.BoxGrams = inputs.Weights.BoxGrams;
    typed.BundleKg = inputs.Weights.BundleKg;
    typed.PalletName = palletName;
    typed.PalletLength = inputs.PalletLength;
    typed.PalletWidth = inputs.PalletWidth;
    typed.TareKg = inputs.Weights.TareKg;
    typed.MaxHeight = inputs.MaxHeight;
    typed.HeightIncludesPallet = inputs.HeightIncludesPallet;
    typed.LengthOverhang = inputs.LengthOverhang;
    typed.WidthOverhang = inputs.WidthOverhang;
    typed.DrawingColour = inputs.DrawingColour;
    // Stored with '.', whatever separator the inputs were typed with.
    return ProductWithSeparator(typed, '.');
}

void ApplyProduct(const Product& kept, CalculationInputs& inputs, char separator) {
    const Product product = ProductWithSeparator(kept, separator);
    inputs.BundleLength = product.BundleLength;
    inputs.BundleWidth = product.BundleWidth;
    inputs.BundleHeight = product.BundleHeight;
    inputs.BoxLength = product.BoxLength;
    inputs.BoxWidth = product.BoxWidth;
    inputs.BoxHeight = product.BoxHeight;
    // The flute profile is taken only when the product gives one, so an empty one leaves the
    // inputs' profile. The boxes per bundle are cleared for a bundle product, so a count from a
    // box product shown before does not linger.
    if (product.HasBox()) {
        if (!product.FluteProfile.empty())
            inputs.FluteProfile = product.FluteProfile;
        inputs.BoxesPerBundle = product.BoxesPerBundle;
    } else {
        inputs.BoxesPerBundle.clear();
    }
    inputs.Weights.BoxGrams = product.BoxGrams;
    inputs.Weights.BundleKg = product.BundleKg;
    // An empty pallet size or height keeps what the inputs already hold rather than blanking them.
    if (!product.PalletLength.empty())
        inputs.PalletLength = product.PalletLength;
    if (!product.PalletWidth.empty())
        inputs.PalletWidth = product.PalletWidth;
    inputs.Weights.TareKg = product.TareKg;
    if (!product.MaxHeight.empty())
        inputs.MaxHeight = product.MaxHeight;
    inputs.HeightIncludesPallet = product.HeightIncludesPallet;
    // An empty overhang becomes "0", the same as giving none.
    inputs.LengthOverhang = product.LengthOverhang.empty() ? "0" : product.LengthOverhang;
    inputs.WidthOverhang = product.WidthOverhang.empty() ? "0" : product.WidthOverhang;
    inputs.DrawingColour = product.DrawingColour;
}

namespace {

using Member = std::string Product::*;

// How the reader reads an input, which says what is wrong with a text it refuses.
enum class Reading { Whole, Real, Weight };

struct InputMember {
    InputField Input;
    Member Held;
    Reading As;
};
// Maps each field the request reader can refuse back to the product member typed into it. The
// Reading kind chooses whether the message says "not whole", "not a number" or "not a weight".
const InputMember InputMembers[] = {
    {InputField::BundleLength, &Product::BundleLength, Reading::Whole},
    {InputField::BundleWidth, &Product::BundleWidth, Reading::Whole},
    {InputField::BundleHeight, &Product::BundleHeight, Reading::Whole},
    {InputField::LengthOverhang, &Product::LengthOverhang, Reading::Whole},
    {InputField::WidthOverhang, &Product::WidthOverhang, Reading::Whole},
    {InputField::PalletLength, &Product::PalletLength, Reading::Real},
    {InputField::PalletWidth, &Product::PalletWidth, Reading::Real},
    {InputField::MaxHeight, &Product::MaxHeight, Reading::Real},
    {InputField::BoxLength, &Product::BoxLength, Reading::Whole},
    {InputField::BoxWidth, &Product::BoxWidth, Reading::Whole},
    {InputField::BoxHeight, &Product::BoxHeight, Reading::Whole},
    {InputField::BoxesPerBundle, &Product::BoxesPerBundle, Reading::Whole},
    {InputField::BoxGrams, &Product::BoxGrams, Reading::Weight},
    {InputField::BundleKg, &Product::BundleKg, Reading::Weight},
    {InputField::TareKg, &Product::TareKg, Reading::Weight},
};

// The members that must be above 0 or not below it, as the reader has read them: a pallet
// of no size or a stack of no height holds nothing.
struct Bound {
    Member Held;
    bool (*Refused)(const LoadRequest& load);
    const char* What;
};
// Written as !(x > 0) so that a NaN, which compares false to everything, is refused along with 0
// and negative values.
const Bound Bounds[] = {
    {&Product::PalletLength, [](const LoadRequest& l) { return !(l.PalletLength > 0); },
     Texts::Catalogue::NotAbove0},
    {&Product::PalletWidth, [](const LoadRequest& l) { return !(l.PalletWidth > 0); },
     Texts::Catalogue::NotAbove0},
    {&Product::MaxHeight, [](const LoadRequest& l) { return !(l.MaxHeight > 0); },
     Texts::Catalogue::NotAbove0},
    {&Product::LengthOverhang, [](const LoadRequest& l) { return l.LengthOverhang < 0; },
     Texts::Catalogue::Negative},
    {&Product::WidthOverhang, [](const LoadRequest& l) { return l.WidthOverhang < 0; },
     Texts::Catalogue::Negative},
};

bool KnownPallet(const std::string& name, const std::vector<PalletPreset>& ownPallets) {
    return FindPallet(StandardPallets(), name) != nullptr ||
           FindPallet(ownPallets, name) != nullptr;
}

// The sizes of a bundle or a box, or the boxes per bundle: given, whole and above 0.
std::optional<ProductFault> CountProblem(const Product& product, Member member,
                                         const char* whenEmpty) {
    const std::string& text = product.*member;
    // Checked in order: empty gives the caller's message, a text ReadWhole yields nothing for
    // gives NotWhole, and a value of 0 or less gives NotAbove0.
    if (text.empty())
        return ProductFault{member, std::nullopt, whenEmpty};
    const std::optional<std::int32_t> value = ReadWhole(text);
    if (!value)
        return ProductFault{member, text, Texts::Catalogue::NotWhole};
    if (*value <= 0)
        return ProductFault{member, text, Texts::Catalogue::NotAbove0};
    return std::nullopt;
}

} // namespace

std::optional<ProductFault> ProductProblem(const Product& product, char separator,
                                           const std::vector<PalletPreset>& ownPallets) {
    namespace T = Texts::Catalogue;
    // The checks run from the product's own fields to the full calculation. Each returns at the
    // first fault, so a product with several faults reports only the earliest.
    if (product.Code.empty())
        return ProductFault{&Product::Code, std::nullopt, T::NeedsCode};
    // The sizes first, each by its own field: the reader would only say that no bundle came
    // of them, or stop at the first text it cannot read without saying which.
    const bool box = product.HasBox();
    // A box product is judged by its box sizes, and a bundle product by its bundle sizes.
    const Member sizes[] = {box ? &Product::BoxLength : &Product::BundleLength,
                            box ? &Product::BoxWidth : &Product::BundleWidth,
                            box ? &Product::BoxHeight : &Product::BundleHeight};
    for (const Member size : sizes)
        if (auto fault = CountProblem(product, size, box ? T::NeedsBoxSizes : T::NeedsSizes))
            return fault;
    if (box) {
        // Left empty, the profile would quietly be the default one wherever the product is
        // used; without a thickness in it, the bundle made of the boxes is 0 mm high.
        if (product.FluteProfile.empty())
            return ProductFault{&Product::FluteProfile, std::nullopt, T::NeedsProfile};
        if (!(FluteThickness(product.FluteProfile, separator) > 0))
            return ProductFault{&Product::FluteProfile, product.FluteProfile, T::NoThickness};
        if (auto fault = CountProblem(product, &Product::BoxesPerBundle, T::NeedsPerBundle))
            return fault;
    } else if (!product.BoxGrams.empty()) {
        return ProductFault{&Product::BoxGrams, std::nullopt, T::BoxWeightWithoutBox};
    }
    if (!product.PalletName.empty() && !KnownPallet(product.PalletName, ownPallets))
        return ProductFault{&Product::PalletName, product.PalletName, T::UnknownPallet};

    CalculationInputs inputs;
    // The product is run through ApplyProduct, as when it is picked, so the check sees exactly
    // what an order using it would calculate.
    ApplyProduct(product, inputs, separator);
    try {
        // For a box product this works out the bundle from the boxes; any exception it raises
        // becomes the product's fault, with its report.
        DeriveBundleFromBox(inputs, separator);
    } catch (const std::exception& failure) {
        return ProductFault{nullptr, std::nullopt, T::WillNotCalculate(ErrorReportFor(failure))};
    }
    const RequestRead read = ReadRequest(inputs, separator);
    // Not expected once the sizes above pass, but reported against the first size field if the
    // reader still finds no bundle.
    if (std::holds_alternative<NoBundleSize>(read))
        return ProductFault{sizes[0], std::nullopt, T::NeedsSizes};
    if (const auto* error = std::get_if<InputError>(&read)) {
        for (const InputMember& input : InputMembers)
            if (input.Input == error->Field)
                return ProductFault{input.Held, product.*input.Held,
                                    input.As == Reading::Whole  ? T::NotWhole
                                    : input.As == Reading::Real ? T::NotANumber
                                                                : T::NotAWeight};
        // A refused field missing from InputMembers is reported with the reader's own failure
        // text, naming no member.
        return ProductFault{nullptr, std::nullopt, T::WillNotCalculate(FailureOf(*error).Report)};
    }
    const CalculationRequest& request = std::get<CalculationRequest>(read);
    // Checked on the values as the reader read them, so "0,0" is refused as not above 0 just like
    // "0".
    for (const Bound& bound : Bounds)
        if (bound.Refused(request.Load))
            return ProductFault{bound.Held, product.*bound.Held, bound.What};
    // A product whose bundle no layer holds would be refused by every order naming it.
    const CalculationOutcome outcome = Calculate(request, AdviceWanted::No);
    if (const auto* failure = std::get_if<CalculationFailure>(&outcome))
        return ProductFault{nullptr, std::nullopt, T::WillNotCalculate(failure->Report)};
    // The calculation succeeded but placed no layer: the bundle does not fit the pallet at all.
    if (std::get<Calculation>(outcome).Plan.LayerCount <= 0)
        return ProductFault{sizes[0], std::nullopt, T::OffPallet};
    return std::nullopt;
}

ProductSummary SummaryOf(const Product& kept, char separator) {
    namespace T = Texts::Products;
    // The summary shows numbers with the user's separator, as they were typed.
    const Product product = ProductWithSeparator(kept, separator);
    ProductSummary summary;
    summary.Size =
        product.HasBox()
            ? T::BoxSize(product.BoxLength, product.BoxWidth, product.BoxHeight)
            : T::BundleSize(product.BundleLength, product.BundleWidth, product.BundleHeight);
    summary.Pallet = T::PalletSize(product.PalletName, product.PalletLength, product.PalletWidth);
    summary.Height = T::Height(product.MaxHeight, product.HeightIncludesPallet);
    summary.Weight = T::Weight(product.BoxGrams, product.BundleKg);
    return summary;
}
