#include "catalogue/product.h"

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

std::string ProductProblem(const Product& product, char separator) {
    if (product.Code.empty())
        return Texts::Catalogue::EmptyCode;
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
    if (const auto* error = std::get_if<InputError>(&read))
        return FailureOf(*error).Report;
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
