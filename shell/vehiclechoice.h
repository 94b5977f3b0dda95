#pragma once

#include "planning/vehicles/vehicles.h"
#include "shell/calculationinputs.h"
#include "shell/vehicleresult.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

// The vehicle a text names, as an order list or the command line gives it: the name or key of a
// standard vehicle or of one of the user's own, or the inner sizes "LxWxH" in millimetres with
// an optional payload after a colon ("13600x2480x2700:24000"). A vehicle given by its sizes is
// taken at exactly those sizes, with no clearance.
enum class VehicleTextError {
    UnknownName, // neither a known vehicle nor sizes
    NotThreeSizes,
    SizeNotANumber,
    BadSize,    // zero, negative, or beyond LargestVehicleMm
    BadPayload, // not a number above 0
};
using VehicleRead = std::variant<Vehicle, VehicleTextError>;

// `own` are the user's vehicles, looked for after the standard ones. Numbers are read with the
// user's separator or a point.
VehicleRead ReadVehicleText(const std::string& text, const std::vector<Vehicle>& own,
                            char decimalSeparator);

// The vehicle "Транспорт…" holds, ready to plan: none when no vehicle is chosen. A vehicle the
// settings or a list kept that is no longer known gives the error report instead.
struct ShippingChoice {
    std::optional<VehicleChoice> Vehicle;
    std::optional<std::string> Error;
};
ShippingChoice ReadShipping(const VehicleFields& shipping, const std::vector<Vehicle>& own,
                            char decimalSeparator);

// What the program takes a vehicle to be beyond its sizes, a line each: its doors, the
// forklift's room, and its axles or the band for the load's centre of gravity.
std::vector<std::string> VehicleDetails(const Vehicle& vehicle, char decimalSeparator);

// The standard vehicles, then the user's own.
std::vector<Vehicle> KnownVehicles(const std::vector<Vehicle>& own);

// The tiers a text allows: "1" or "2"; none for anything else.
std::optional<std::int32_t> ReadTiers(const std::string& text);
