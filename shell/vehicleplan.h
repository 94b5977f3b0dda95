#pragma once

#include "planning/advisor/layertypes.h"
#include "shell/calculation.h"
#include "shell/vehicleresult.h"

#include <string>
#include <variant>

// The shipping step of a calculation: one call a front end makes after Calculate, once a
// vehicle is chosen, and a batch makes for every order. It reads the calculation's figures
// (the footprint with the trimmed overhangs, the loaded height, the full pallet's gross weight,
// the order's pallets) and works none of them out again.

// A vehicle that takes no pallet: the message says why, and there is no figure.
struct VehicleFailure {
    std::string Message;
};

using VehicleOutcome = std::variant<VehiclePlan, VehicleFailure>;

// The plan of `choice` for the calculation. The side-loaded arrangement comes from the layer
// advisor, which spends `budget` on it (a few tenths of a second at most), so a window runs this
// off its own thread as it runs the advice.
VehicleOutcome PlanVehicles(const Calculation& calculation, const VehicleChoice& choice,
                            const AdvisorBudget& budget = {});

// Puts the plan into the calculation, where every output reads it.
void AddVehiclePlan(Calculation& calculation, VehiclePlan plan);
