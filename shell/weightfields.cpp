/*
 * Turns the typed weight texts into numbers. LayWeightsOver merges shared texts over a load's own,
 * and WeightsGiven and NeedsBoxesPerBundle look only at which texts are blank. ReadWeights parses
 * each field through ReadWeight in a fixed order and stops at the first error.
 */
#include "shell/weightfields.h"

#include "numbers/numbertext.h"
#include "shell/texts.h"

#include <cmath>

namespace {

bool Blank(const std::string& text) {
    // Only spaces and tabs count as blank; an empty text is blank too.
    return text.find_first_not_of(" \t") == std::string::npos;
}

std::string MessageFor(InputField field, const std::string& text) {
    switch (field) {
    case InputField::BoxGrams:
        return Texts::Weights::NotAWeight(Texts::Weights::BoxGrams, text);
    case InputField::BundleKg:
        return Texts::Weights::NotAWeight(Texts::Weights::BundleKg, text);
    case InputField::TareKg:
        return Texts::Weights::NotAWeight(Texts::Weights::TareKg, text);
    default:
        // Any field not named above is the maximum gross, worded as a limit.
        return Texts::Weights::NotAWeightLimit(Texts::Weights::MaxGrossKg, text);
    }
}

// One weight: nothing when blank, the value when it is one, otherwise the error.
std::variant<std::optional<double>, InputError>
ReadWeight(const std::string& text, InputField field, char separator, bool mustBePositive) {
    if (Blank(text))
        return std::optional<double>();
    const std::optional<double> value = ReadRealEitherMark(text, separator);
    // Negative numbers are refused; 0 passes except where the field must be positive.
    if (!value || *value < 0 || (mustBePositive && *value == 0))
        return InputError{field, text, MessageFor(field, text)};
    return value;
}

} // namespace

void LayWeightsOver(const WeightFields& given, WeightFields& weights) {
    // A given text counts when it is not empty, so one of spaces still replaces. Given both a box
    // and a bundle weight, the bundle wins: the box is set, then cleared by the bundle's step.
    if (!given.BoxGrams.empty()) {
        weights.BoxGrams = given.BoxGrams;
        weights.BundleKg.clear();
    }
    if (!given.BundleKg.empty()) {
        weights.BundleKg = given.BundleKg;
        weights.BoxGrams.clear();
    }
    if (!given.TareKg.empty())
        weights.TareKg = given.TareKg;
    if (!given.MaxGrossKg.empty())
        weights.MaxGrossKg = given.MaxGrossKg;
}

bool WeightsGiven(const WeightFields& fields) {
    return !Blank(fields.BoxGrams) || !Blank(fields.BundleKg);
}

bool NeedsBoxesPerBundle(const WeightFields& fields) {
    return WeightsGiven(fields) && Blank(fields.BundleKg);
}

std::variant<WeightInputs, InputError> ReadWeights(const WeightFields& fields,
                                                   std::optional<std::int64_t> boxesPerBundle,
                                                   char separator) {
    // Each step holds references to its text and to where its number goes, so the loop fills
    // inputs and the tare in place.
    struct Step {
        const std::string& Text;
        InputField Field;
        bool MustBePositive;
        std::optional<double>& Into;
    };
    WeightInputs inputs;
    std::optional<double> tare;
    const Step steps[] = {
        {fields.BoxGrams, InputField::BoxGrams, false, inputs.BoxGrams},
        {fields.BundleKg, InputField::BundleKg, false, inputs.BundleKg},
        {fields.TareKg, InputField::TareKg, false, tare},
        {fields.MaxGrossKg, InputField::MaxGrossKg, true, inputs.MaxGrossKg},
    };
    for (const Step& step : steps) {
        auto read = ReadWeight(step.Text, step.Field, separator, step.MustBePositive);
        if (auto* error = std::get_if<InputError>(&read))
            return std::move(*error);
        step.Into = std::get<std::optional<double>>(read);
    }
    // A blank tare becomes the default; a tare of 0 typed stays 0.
    inputs.TareKg = tare.value_or(DefaultPalletTareKg);
    inputs.BoxesPerBundle = boxesPerBundle;
    return inputs;
}
