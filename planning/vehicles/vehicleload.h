#pragma once

#include <cstdint>
#include <optional>

// How many loaded pallets one vehicle takes, and how many vehicles an order needs.

// What set the count: the floor (with a second tier where one was allowed and fits), the
// height (a second tier was allowed but two pallets and the room above them do not fit under the
// roof), or the payload.
enum class VehicleLimit { Floor, Height, Payload };

// Why a vehicle takes no loaded pallet at all; the plan then gives no figure.
enum class CapacityRefusal { None, NoFloorRoom, TooTall, TooHeavy };

struct VehicleCapacity {
    CapacityRefusal Refusal = CapacityRefusal::None;
    std::int64_t FloorPallets = 0;
    std::int32_t Tiers = 1;
    std::int64_t PalletsPerVehicle = 0;
    VehicleLimit LimitedBy = VehicleLimit::Floor;
    // The pallets the payload allows; none when the payload or a pallet's weight is not known.
    std::optional<std::int64_t> PayloadPallets;
};

// The most tiers a user may allow: pallets of corrugated board are stacked two high at most.
inline constexpr std::int32_t MostTiers = 2;

// The capacity of a vehicle whose floor takes `floorPallets`. A second tier stands only when
// `tiersAllowed` is 2 and two loaded pallets of `loadedHeight` stand no higher than
// `usableHeight`, the inner height less the room the forklift needs above the load. The
// payload cuts the count when both it and the gross weight of a full pallet are known; a count
// that passes the payload by no more than rounding of the typed figures (a millionth of it)
// still counts.
VehicleCapacity CapacityOf(std::int64_t floorPallets, std::int32_t tiersAllowed,
                           double loadedHeight, double usableHeight,
                           std::optional<double> palletGrossKg, std::optional<double> payloadKg);

struct OrderVehicles {
    std::int64_t Vehicles = 0;
    // The pallets on the last vehicle (a full one when the pallets divide evenly); 0 for an
    // order of no pallets.
    std::int64_t PalletsOnLast = 0;
};

// The vehicles an order of `pallets` loaded pallets fills at `perVehicle` a vehicle: full ones,
// then the last one's. `perVehicle` must be positive. The pallets are counted with the order's
// part-filled last pallet, which takes a place like any other.
OrderVehicles VehiclesForOrder(std::int64_t pallets, std::int64_t perVehicle);
