#include "planning/vehicles/doors.h"

DoorPassage PassDoors(const Vehicle& vehicle, std::int64_t length, std::int64_t width,
                      double height) {
    const DoorOpening door = DoorOf(vehicle);
    if (height > door.Height)
        return {DoorRefusal::TooTall, PalletTurns::Both};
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
