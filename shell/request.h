#pragma once

#include "planning/loadplan.h"
#include "planning/weights.h"
#include "shell/calculationinputs.h"
#include "shell/inputerror.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

// The box group as the sheets and the report show it: each size and count when it reads as a
// whole number (the load calculation never needs them, so a text that is not one is no error
// here), the profile as typed and its board thickness.
struct BoxFigures {
    std::optional<std::int32_t> Length, Width, Height, PerBundle, InOrder;
    std::string FluteProfile;
    double BoardMm = 0;
};

// One load to calculate, read from what the user typed: every number the calculation uses,
// and the texts as typed, which the text block and the sheets repeat ("1200" and "1200,0"
// are the same pallet but not the same words).
struct CalculationRequest {
    CalculationInputs Typed;
    LoadRequest Load;
    WeightInputs Weights;
    std::optional<std::int64_t> BundlesInOrder;
    std::optional<BoxFigures> Box; // when all three box sizes were typed
    // The separator the figures are written with, the user's.
    char DecimalSeparator = '.';
};

// The bundle sizes are read first, as whole numbers, to decide whether there is anything to
// calculate: a failure there comes before the command has changed anything.
constexpr bool IsBundleSizeField(InputField field) {
    return field == InputField::BundleLength || field == InputField::BundleWidth ||
           field == InputField::BundleHeight;
}

// A bundle size missing or zero: the command does nothing.
struct NoBundleSize {};

using RequestRead = std::variant<CalculationRequest, NoBundleSize, InputError>;

// The one reader of a calculation's inputs, in the order the window reads its fields: the
// bundle sizes as whole numbers (the guard), the overhangs as whole numbers, the pallet and the
// height and the bundle as reals, the boxes per bundle when a box weight needs them, the
// weights, and last the bundles in the order. The first text that does not read is the answer.
RequestRead ReadRequest(const CalculationInputs& typed, char decimalSeparator);
