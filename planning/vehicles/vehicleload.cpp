/*
 * Turns a vehicle's floor places, height and payload into a per-vehicle pallet count and the
 * factor that limited it, then splits an order into vehicles at that count; PalletsWithin gives
 * the payload's share.
 */
#include "planning/vehicles/vehicleload.h"

#include <algorithm>
#include <cmath>

namespace {

// What the payload carries at most, in whole pallets; none when there is nothing to weigh.
std::optional<std::int64_t> PalletsWithin(double payloadKg, double grossKg) {
    // A zero, negative or NaN weight sets no limit.
    if (!(grossKg > 0))
        return std::nullopt;
    // The millionth forgives rounding: 24000 kg over 1000.0005 kg gives 23.99999 without it and
    // 24.00001 with it, so 24.
    const double allowed = std::floor(payloadKg * (1 + 1e-6) / grossKg);
    // A payload of megatonnes over grams would not fit a count; it limits nothing then.
    if (!(allowed < 9e18))
        return std::nullopt;
    return static_cast<std::int64_t>(allowed);
}

} // namespace

VehicleCapacity CapacityOf(std::int64_t floorPallets, std::int32_t tiersAllowed,
                           double loadedHeight, double usableHeight,
                           std::optional<double> palletGrossKg, std::optional<double> payloadKg) {
    VehicleCapacity capacity;
    capacity.FloorPallets = floorPallets;
    if (floorPallets <= 0) {
        capacity.Refusal = CapacityRefusal::NoFloorRoom;
        return capacity;
    }
    if (loadedHeight > usableHeight) {
        capacity.Refusal = CapacityRefusal::TooTall;
        return capacity;
    }
    const bool secondTierAsked = tiersAllowed >= 2;
    // Usable 2650 with loaded 1300: 2600 fits, so two tiers.
    capacity.Tiers = secondTierAsked && 2 * loadedHeight <= usableHeight ? 2 : 1;
    const std::int64_t byRoom = floorPallets * capacity.Tiers;
    capacity.PalletsPerVehicle = byRoom;
    capacity.LimitedBy =
        secondTierAsked && capacity.Tiers < 2 ? VehicleLimit::Height : VehicleLimit::Floor;
    if (payloadKg && palletGrossKg)
        capacity.PayloadPallets = PalletsWithin(*payloadKg, *palletGrossKg);
    if (capacity.PayloadPallets && *capacity.PayloadPallets < byRoom) {
        // A payload below one pallet refuses the vehicle rather than counting zero.
        if (*capacity.PayloadPallets < 1) {
            capacity.Refusal = CapacityRefusal::TooHeavy;
            capacity.PalletsPerVehicle = 0;
            return capacity;
        }
        capacity.PalletsPerVehicle = *capacity.PayloadPallets;
        capacity.LimitedBy = VehicleLimit::Payload;
    }
    return capacity;
}

OrderVehicles VehiclesForOrder(std::int64_t pallets, std::int64_t perVehicle) {
    if (pallets <= 0 || perVehicle <= 0)
        return {};
    // Ceiling division: 25 pallets at 10 a vehicle give 3 vehicles, the last with 5; 20 give 2,
    // the last full with 10.
    const std::int64_t vehicles = pallets / perVehicle + (pallets % perVehicle != 0 ? 1 : 0);
    return {vehicles, pallets - (vehicles - 1) * perVehicle};
}
