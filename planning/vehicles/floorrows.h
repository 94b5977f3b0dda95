#pragma once

#include <cstdint>
#include <vector>

// The floor of a vehicle loaded from the rear by a forklift: rows across the floor, one after
// another from the front wall to the doors, each row all lengthwise pallets (the pallet's
// length along the vehicle) or all crosswise ones, any mix of rows. All in whole millimetres.

enum class RowKind { Lengthwise, Crosswise };

struct FloorRow {
    RowKind Kind = RowKind::Lengthwise;
    std::int64_t Pallets = 0; // side by side across the floor
    std::int64_t Depth = 0;   // floor length the row takes
    friend bool operator==(const FloorRow&, const FloorRow&) = default;
};

struct RowPlan {
    // In loading order, the first against the front wall: the lengthwise rows, then the
    // crosswise ones.
    std::vector<FloorRow> Rows;
    std::int64_t Pallets = 0;
    std::int64_t LengthUsed = 0;
};

// The most pallets of `palletLength` x `palletWidth` that rows can stand on a floor of
// `floorLength` x `floorWidth`. Of the mixes that hold as many, the one that leaves the most
// floor free, then the one with the fewest rows (the fewest times the forklift turns), then
// the one with more lengthwise rows. No rows when no pallet fits either way round.
RowPlan BestRows(std::int64_t floorLength, std::int64_t floorWidth, std::int64_t palletLength,
                 std::int64_t palletWidth);
