#pragma once

#include "planning/vehicles/floorrows.h"
#include "planning/vehicles/vehicles.h"

#include <cstdint>

// Whether a loaded pallet passes the vehicle's doors, and which ways round it may then stand:
// the forklift carries it in upright and sets it down as it came, so the side across the
// vehicle is the side that went through the door's width.
enum class DoorRefusal { None, TooTall, TooWide };

struct DoorPassage {
    DoorRefusal Refusal = DoorRefusal::None;
    PalletTurns Turns = PalletTurns::Both;
};

// A pallet of `length` x `width` on the floor and `height` from the floor to the top of its
// load, in millimetres. Taller than the opening is refused first; a pallet whose both sides are
// wider than the opening is refused as too wide. Only a door lower than the inside or narrower
// than the floor the pallets may use refuses anything: elsewhere the inside is the limit, and
// says so itself.
DoorPassage PassDoors(const Vehicle& vehicle, std::int64_t length, std::int64_t width,
                      double height);
