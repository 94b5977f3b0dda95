#pragma once

#include "planning/advisor/layertypes.h"
#include "planning/vehicles/tripplan.h"
#include "shell/calculation.h"
#include "shell/vehicleresult.h"

#include <string>
#include <variant>
#include <vector>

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

// The loaded pallet as it stands on a floor: the larger of the pallet and its load with the
// trimmed overhangs, in the frame the plan turned the pallet to, whole millimetres (a fraction
// rounds up, so no plan stands a pallet over another).
struct LoadedFootprint {
    std::int64_t Length = 0, Width = 0;
};
LoadedFootprint FootprintOf(const Calculation& calculation);

// The pallets of a calculated order as a trip takes them, with the caller's stop and ids: the
// footprint above, each full pallet's height and gross, and the part-filled last pallet as many
// layers high as its bundles take and as heavy as they are. Nothing without an order or where a
// pallet holds nothing.
std::vector<TripPallet> OrderTripPallets(const Calculation& calculation, bool mayStack,
                                         std::int32_t stop, std::int64_t order,
                                         std::int64_t customer);

// The lines of where a vehicle's load lies: its centre of gravity and what it puts on a
// semi-trailer's kingpin and axles; and apart, each limit it breaks and, where the loading
// order cannot mend them (`noOrderHolds`), that it cannot. Nothing for an empty load.
struct BalanceText {
    std::vector<std::string> Figures, Broken;
    // Each broken limit in a few words, for beside an answer.
    std::vector<std::string> Short;
};
BalanceText BalanceLines(const Vehicle& vehicle, const LoadBalance& balance, bool noOrderHolds,
                         char decimalSeparator);

// Puts the plan into the calculation, where every output reads it.
void AddVehiclePlan(Calculation& calculation, VehiclePlan plan);
