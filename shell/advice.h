#pragma once

#include "planning/advisor/loadadvice.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The advice block as the window and the report show it, top line first. `twoBlockTotal` is
// the two-block plan's bundles a pallet under the same limits as the best layer's.
std::vector<std::string> AdviceLines(const LayerAdvice& advice, std::int64_t twoBlockTotal,
                                     std::optional<std::int64_t> bundlesInOrder);

// Whether "Лучшая схема" has anything to show: not when the two-block layer is proven best
// already, nor when the weight limit leaves the best layer with fewer bundles a pallet.
bool BestLayerWorthShowing(const LayerAdvice& advice);
