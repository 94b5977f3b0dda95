#pragma once

#include "planning/weights.h"
#include "shell/inputerror.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

// The weight inputs as the user typed them; an empty text is a weight not given. The tare is
// always given: a pallet weighs something even when no one typed it.
struct WeightFields {
    std::string BoxGrams, BundleKg, TareKg, MaxGrossKg;
};

// Lays the weights `given` for more than one load (the command line's options, an order list's
// options) over a load's own: each weight given stands, one not given leaves the load's. A box
// weight given replaces the load's bundle weight and the other way round, since a load weighs
// by one of them.
void LayWeightsOver(const WeightFields& given, WeightFields& weights);

// Whether any weight was given that a result could use: without a box or bundle weight there
// is nothing to weigh, whatever the tare.
bool WeightsGiven(const WeightFields& fields);

// Whether the weights need the boxes per bundle: a box weight is given and no bundle weight.
bool NeedsBoxesPerBundle(const WeightFields& fields);

// Reads the texts, each as a real number in the user's notation or with a point, in the order
// box, bundle, tare, maximum; the first that is not a number, is negative, or (for the maximum)
// is not above 0 is the error. An empty tare reads as the default tare. `boxesPerBundle` turns
// a box weight into the bundle's.
std::variant<WeightInputs, InputError> ReadWeights(const WeightFields& fields,
                                                   std::optional<std::int64_t> boxesPerBundle,
                                                   char decimalSeparator);
