#include "catalogue/product.h"

#include "shell/calculation.h"
#include "shell/errorreport.h"
#include "shell/request.h"
#include "shell/texts.h"

#include <algorithm>

namespace {

std::string WithSeparator(std::string text, char from, char to) {
    std::replace(text.begin(), text.end(), from, to);
    return text;
}

} // namespace

Product ProductOf(const CalculationInputs& inputs, const std::string& palletName, char separator) {
    const auto kept = [separator](const std::string& text) {
        return WithSeparator(text, separator, '.');
    };
    Product product;
    const bool box =
        !inputs.BoxLength.empty() && !inputs.BoxWidth.empty() && !inputs.BoxHeight.empty();
    if (box) {
        product.BoxLength = kept(inputs.BoxLength);
        product.BoxWidth = kept(inputs.BoxWidth);
        product.BoxHeight = kept(inputs.BoxHeight);
        product.FluteProfile = inputs.FluteProfile;
        product.BoxesPerBundle = inputs.BoxesPerBundle;
    } else {
        product.BundleLength = kept(inputs.BundleLength);
        product.BundleWidth = kept(inputs.BundleWidth);
        product.BundleHeight = kept(inputs.BundleHeight);
    }
    product.BoxGrams = kept(inputs.Weights.BoxGrams);
    product.BundleKg = kept(inputs.Weights.BundleKg);
    product.PalletName = palletName;
    product.PalletLength = kept(inputs.PalletLength);
    product.PalletWidth = kept(inputs.PalletWidth);
    product.TareKg = kept(inputs.Weights.TareKg);
    product.MaxHeight = kept(inputs.MaxHeight);
    product.HeightIncludesPallet = inputs.HeightIncludesPallet;
    product.LengthOverhang = kept(inputs.LengthOverhang);
    product.WidthOverhang = kept(inputs.WidthOverhang);
    product.DrawingColour = inputs.DrawingColour;
    return product;
}

void ApplyProduct(const Product& product, CalculationInputs& inputs, char separator) {
    const auto typed = [separator](const std::string& text) {
        return WithSeparator(text, '.', separator);
    };
    inputs.BundleLength = typed(product.BundleLength);
    inputs.BundleWidth = typed(product.BundleWidth);
    inputs.BundleHeight = typed(product.BundleHeight);
    inputs.BoxLength = typed(product.BoxLength);
    inputs.BoxWidth = typed(product.BoxWidth);
    inputs.BoxHeight = typed(product.BoxHeight);
    if (product.HasBox()) {
        if (!product.FluteProfile.empty())
            inputs.FluteProfile = product.FluteProfile;
        inputs.BoxesPerBundle = product.BoxesPerBundle;
    } else {
        inputs.BoxesPerBundle.clear();
    }
    inputs.Weights.BoxGrams = typed(product.BoxGrams);
    inputs.Weights.BundleKg = typed(product.BundleKg);
    if (!product.PalletLength.empty())
        inputs.PalletLength = typed(product.PalletLength);
    if (!product.PalletWidth.empty())
        inputs.PalletWidth = typed(product.PalletWidth);
    inputs.Weights.TareKg = typed(product.TareKg);
    if (!product.MaxHeight.empty())
        inputs.MaxHeight = typed(product.MaxHeight);
    inputs.HeightIncludesPallet = product.HeightIncludesPallet;
    inputs.LengthOverhang = product.LengthOverhang.empty() ? "0" : typed(product.LengthOverhang);
    inputs.WidthOverhang = product.WidthOverhang.empty() ? "0" : typed(product.WidthOverhang);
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
