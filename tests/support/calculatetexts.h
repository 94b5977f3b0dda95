#pragma once

#include "shell/calculation.h"

#include <stdexcept>
#include <variant>

// The window's walk for inputs that are known to read: the one reader, then the one
// calculation. Anything else is a fault of the fixture, raised with its report.
inline Calculation CalculateTexts(const CalculationInputs& inputs, char separator,
                                  AdviceWanted advice) {
    const RequestRead read = ReadRequest(inputs, separator);
    if (const auto* error = std::get_if<InputError>(&read))
        throw std::runtime_error(error->Message);
    if (std::holds_alternative<NoBundleSize>(read))
        throw std::runtime_error("no bundle size");
    CalculationOutcome outcome = Calculate(std::get<CalculationRequest>(read), advice);
    if (const auto* failure = std::get_if<CalculationFailure>(&outcome))
        throw std::runtime_error(failure->Report);
    return std::get<Calculation>(std::move(outcome));
}
