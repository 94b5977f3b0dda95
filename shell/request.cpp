#include "shell/request.h"

#include "numbers/numbertext.h"
#include "planning/bundlecalc.h"
#include "shell/sizeguard.h"
#include "shell/texts.h"
#include "shell/weightfields.h"

#include <optional>

namespace {

// Reads the fields one after another; the first that fails is kept and every read after it
// is skipped, so the request reads in field order without a test after every line.
class FieldReader {
  public:
    explicit FieldReader(char separator) : separator(separator) {}

    std::int32_t Whole(const std::string& text, InputField field) {
        if (failure)
            return 0;
        if (const std::optional<std::int32_t> value = ReadWhole(text))
            return *value;
        failure = InputError{field, text, Texts::NotValidInteger(text)};
        return 0;
    }
    double Real(const std::string& text, InputField field) {
        if (failure)
            return 0;
        // "1200,5" and "1200.5" alike: the desktop's separator is not always the user's habit.
        if (const std::optional<double> value = ReadRealEitherMark(text, separator))
            return *value;
        failure = InputError{field, text, Texts::NotValidFloat(text)};
        return 0;
    }
    void Fail(InputError error) {
        if (!failure)
            failure = std::move(error);
    }
    const std::optional<InputError>& Failure() const { return failure; }

  private:
    char separator;
    std::optional<InputError> failure;
};

std::optional<BoxFigures> BoxFiguresOf(const CalculationInputs& in, char separator) {
    if (in.BoxLength.empty() || in.BoxWidth.empty() || in.BoxHeight.empty())
        return std::nullopt;
    BoxFigures box;
    box.Length = ReadWhole(in.BoxLength);
    box.Width = ReadWhole(in.BoxWidth);
    box.Height = ReadWhole(in.BoxHeight);
    box.PerBundle = ReadWhole(in.BoxesPerBundle);
    box.InOrder = ReadWhole(in.BoxesInOrder);
    box.FluteProfile = in.FluteProfile;
    box.BoardMm = FluteThickness(in.FluteProfile, separator);
    return box;
}

} // namespace

RequestRead ReadRequest(const CalculationInputs& in, char separator) {
    if (in.BundleLength.empty() || in.BundleWidth.empty() || in.BundleHeight.empty())
        return NoBundleSize{};
    FieldReader read(separator);
    const std::int32_t length = read.Whole(in.BundleLength, InputField::BundleLength);
    const std::int32_t width = read.Whole(in.BundleWidth, InputField::BundleWidth);
    const std::int32_t height = read.Whole(in.BundleHeight, InputField::BundleHeight);
    if (!read.Failure() && !SizeGiven(length, width, height))
        return NoBundleSize{};

    CalculationRequest request;
    request.Typed = in;
    request.DecimalSeparator = separator;
    LoadRequest& load = request.Load;
    load.LengthOverhang = read.Whole(in.LengthOverhang, InputField::LengthOverhang);
    load.WidthOverhang = read.Whole(in.WidthOverhang, InputField::WidthOverhang);
    load.PalletLength = read.Real(in.PalletLength, InputField::PalletLength);
    load.PalletWidth = read.Real(in.PalletWidth, InputField::PalletWidth);
    load.MaxHeight = read.Real(in.MaxHeight, InputField::MaxHeight);
    load.HeightIncludesPallet = in.HeightIncludesPallet;
    load.BundleLength = read.Real(in.BundleLength, InputField::BundleLength);
    load.BundleWidth = read.Real(in.BundleWidth, InputField::BundleWidth);
    load.BundleHeight = read.Real(in.BundleHeight, InputField::BundleHeight);

    // The boxes per bundle count only where a box weight needs them.
    std::optional<std::int64_t> boxesPerBundle;
    if (NeedsBoxesPerBundle(in.Weights) && !in.BoxesPerBundle.empty())
        boxesPerBundle = read.Whole(in.BoxesPerBundle, InputField::BoxesPerBundle);
    if (!read.Failure()) {
        auto weights = ReadWeights(in.Weights, boxesPerBundle, separator);
        if (auto* error = std::get_if<InputError>(&weights))
            read.Fail(std::move(*error));
        else
            request.Weights = std::get<WeightInputs>(weights);
    }
    if (!in.BundlesInOrder.empty())
        request.BundlesInOrder = read.Whole(in.BundlesInOrder, InputField::BundlesInOrder);
    if (read.Failure())
        return *read.Failure();
    request.Box = BoxFiguresOf(in, separator);
    return request;
}
