#pragma once

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>

// A size or weight as JSON: a whole number without ".0", as the report's JSON writes it.
inline nlohmann::ordered_json JsonNumber(double value) {
    if (std::trunc(value) == value && std::fabs(value) < 9.0e15)
        return static_cast<std::int64_t>(value);
    return value;
}
