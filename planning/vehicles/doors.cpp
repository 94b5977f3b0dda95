#include "planning/vehicles/doors.h"

DoorPassage PassDoors(const Vehicle& vehicle, std::int64_t length, std::int64_t width,
                      double height) {
    const DoorOpening door = DoorOf(vehicle);
    // Doors as high as the inside, or as wide as the floor the pallets may use, stop nothing
    // the inside does not: a pallet too tall or too wide for it is refused by the inside.
    if (door.Height < vehicle.Height && height > door.Height)
        return {DoorRefusal::TooTall, PalletTurns::Both};
    if (door.Width >= static_cast<double>(UsableFloorWidth(vehicle)))
        return {};
    const bool lengthwise = static_cast<double>(width) <= door.Width;
    const bool crosswise = static_cast<double>(length) <= door.Width;
    if (!lengthwise && !crosswise)
        return {DoorRefusal::TooWide, PalletTurns::Both};
    if (!crosswise)
        return {DoorRefusal::None, PalletTurns::LengthwiseOnly};
    if (!lengthwise)
        return {DoorRefusal::None, PalletTurns::CrosswiseOnly};
    return {};
}
