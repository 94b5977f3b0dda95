#pragma once

#include "planning/pallets.h"

#include <string>
#include <variant>
#include <vector>

// A pallet the user adds to their own ones, as typed: the name, the sides and the tare.
struct OwnPalletFields {
    std::string Name, Length, Width, TareKg;
};

// The pallet the fields describe, or the message that refuses it: a name with nothing but
// spaces, a name a standard or own pallet has already, sides that are not numbers above 0, a
// tare that is not a weight. The name's runs of spaces are made one; numbers read with either
// decimal mark.
std::variant<PalletPreset, std::string> ReadOwnPallet(const OwnPalletFields& fields,
                                                      const std::vector<PalletPreset>& own,
                                                      char decimalSeparator);
