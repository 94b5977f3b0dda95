#include "catalogue/product.h"

#include "planning/pallets.h"
#include "shell/calculation.h"
#include "shell/errorreport.h"
#include "shell/request.h"
#include "shell/texts.h"

#include <algorithm>

Product ProductWithSeparator(const Product& product, char from, char to) {
    Product written = product;
    for (std::string Product::*member : ProductNumberMembers)
        std::replace((written.*member).begin(), (written.*member).end(), from, to);
    return written;
}

Product ProductOf(const CalculationInputs& inputs, const std::string& palletName, char separator) {
    Product typed;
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
    return ProductWithSeparator(typed, separator, '.');
}

void ApplyProduct(const Product& kept, CalculationInputs& inputs, char separator) {
    const Product product = ProductWithSeparator(kept, '.', separator);
    inputs.BundleLength = product.BundleLength;
    inputs.BundleWidth = product.BundleWidth;
    inputs.BundleHeight = product.BundleHeight;
    inputs.BoxLength = product.BoxLength;
    inputs.BoxWidth = product.BoxWidth;
    inputs.BoxHeight = product.BoxHeight;
    if (product.HasBox()) {
        if (!product.FluteProfile.empty())
            inputs.FluteProfile = product.FluteProfile;
        inputs.BoxesPerBundle = product.BoxesPerBundle;
    } else {
        inputs.BoxesPerBundle.clear();
    }
    inputs.Weights.BoxGrams = product.BoxGrams;
    inputs.Weights.BundleKg = product.BundleKg;
    if (!product.PalletLength.empty())
        inputs.PalletLength = product.PalletLength;
    if (!product.PalletWidth.empty())
        inputs.PalletWidth = product.PalletWidth;
    inputs.Weights.TareKg = product.TareKg;
    if (!product.MaxHeight.empty())
        inputs.MaxHeight = product.MaxHeight;
    inputs.HeightIncludesPallet = product.HeightIncludesPallet;
    inputs.LengthOverhang = product.LengthOverhang.empty() ? "0" : product.LengthOverhang;
    inputs.WidthOverhang = product.WidthOverhang.empty() ? "0" : product.WidthOverhang;
    inputs.DrawingColour = product.DrawingColour;
}

namespace {

// The members a catalogue keeps that must not be negative: the window and the options refuse
// such values before calculating, and so do the form and the import.
struct NotNegative {
    std::string Product::*Member;
    bool (*Negative)(const LoadRequest& load);
};
const NotNegative NotNegativeMembers[] = {
    {&Product::PalletLength, [](const LoadRequest& l) { return l.PalletLength < 0; }},
    {&Product::PalletWidth, [](const LoadRequest& l) { return l.PalletWidth < 0; }},
    {&Product::MaxHeight, [](const LoadRequest& l) { return l.MaxHeight < 0; }},
    {&Product::LengthOverhang, [](const LoadRequest& l) { return l.LengthOverhang < 0; }},
    {&Product::WidthOverhang, [](const LoadRequest& l) { return l.WidthOverhang < 0; }},
};

const char* FieldName(std::string Product::*member) {
    for (const ProductTextField& field : ProductTextFields)
        if (field.Member == member)
            return field.Name;
    return "";
}

// The catalogue's column a text the reader refuses came from; none for an input no product
// holds.
const char* ColumnOfInput(InputField field) {
    const std::pair<InputField, std::string Product::*> columns[] = {
        {InputField::BundleLength, &Product::BundleLength},
        {InputField::BundleWidth, &Product::BundleWidth},
        {InputField::BundleHeight, &Product::BundleHeight},
        {InputField::LengthOverhang, &Product::LengthOverhang},
        {InputField::WidthOverhang, &Product::WidthOverhang},
        {InputField::PalletLength, &Product::PalletLength},
        {InputField::PalletWidth, &Product::PalletWidth},
        {InputField::MaxHeight, &Product::MaxHeight},
        {InputField::BoxLength, &Product::BoxLength},
        {InputField::BoxWidth, &Product::BoxWidth},
        {InputField::BoxHeight, &Product::BoxHeight},
        {InputField::BoxesPerBundle, &Product::BoxesPerBundle},
        {InputField::BoxGrams, &Product::BoxGrams},
        {InputField::BundleKg, &Product::BundleKg},
        {InputField::TareKg, &Product::TareKg},
    };
    for (const auto& [input, member] : columns)
        if (input == field)
            return FieldName(member);
    return nullptr;
}

bool KnownPallet(const std::string& name, const std::vector<PalletPreset>& ownPallets) {
    return FindPallet(StandardPallets(), name) != nullptr ||
           FindPallet(ownPallets, name) != nullptr;
}

} // namespace

std::string ProductProblem(const Product& product, char separator,
                           const std::vector<PalletPreset>& ownPallets) {
    using Texts::Orders::CellProblem;
    if (product.Code.empty())
        return Texts::Catalogue::EmptyCode;
    // Left empty, the profile would quietly be the default one wherever the product is used.
    if (product.HasBox() && product.FluteProfile.empty())
        return CellProblem(FieldName(&Product::FluteProfile), "", Texts::Catalogue::NoProfile);
    if (!product.PalletName.empty() && !KnownPallet(product.PalletName, ownPallets))
        return CellProblem(FieldName(&Product::PalletName), product.PalletName,
                           Texts::Catalogue::UnknownPallet);
    CalculationInputs inputs;
    ApplyProduct(product, inputs, separator);
    try {
        DeriveBundleFromBox(inputs, separator);
    } catch (const std::exception& failure) {
        return ErrorReportFor(failure);
    }
    const RequestRead read = ReadRequest(inputs, separator);
    if (std::holds_alternative<NoBundleSize>(read))
        return Texts::Catalogue::NoSizes;
    if (const auto* error = std::get_if<InputError>(&read)) {
        if (const char* column = ColumnOfInput(error->Field))
            return Texts::Orders::InColumn(column, error->Message);
        return FailureOf(*error).Report;
    }
    const CalculationRequest& request = std::get<CalculationRequest>(read);
    const Product written = ProductWithSeparator(product, '.', separator);
    for (const NotNegative& field : NotNegativeMembers)
        if (field.Negative(request.Load))
            return CellProblem(FieldName(field.Member), written.*field.Member,
                               Texts::Report::Negative);
    // A product whose bundle no layer holds would be refused by every order naming it.
    const CalculationOutcome outcome = Calculate(request, AdviceWanted::No);
    if (const auto* failure = std::get_if<CalculationFailure>(&outcome))
        return failure->Report;
    if (std::get<Calculation>(outcome).Plan.LayerCount <= 0)
        return Texts::Result::BundleOffPallet;
    return {};
}

ProductSummary SummaryOf(const Product& kept, char separator) {
    namespace T = Texts::Products;
    const Product product = ProductWithSeparator(kept, '.', separator);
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
