#pragma once

#include <cstdint>
#include <vector>

// The floor of a vehicle loaded through the doors by a forklift. The forklift builds the load
// from the front wall towards the doors in stretches, one after another along the floor. A
// stretch is either a row across the floor, all its pallets standing the same way (lengthwise:
// the pallet's length along the vehicle; crosswise: across it), or lanes side by side along the
// floor, some of lengthwise pallets one behind another and some of crosswise ones (in a 20-foot
// box, euro pallets lengthwise along one lane and crosswise along the other take 11 where rows
// take 9). Every pallet is pushed in from the doors: none is ever set down behind one already
// standing in its way. All in whole millimetres.

enum class RowKind { Lengthwise, Crosswise, Lanes };

struct FloorRow {
    RowKind Kind = RowKind::Lengthwise;
    std::int64_t Pallets = 0; // a row's pallets side by side; a stretch of lanes: all of them
    std::int64_t Depth = 0;   // floor length the stretch takes
    // Lanes only: from the left wall the lengthwise lanes, then the crosswise ones against them,
    // each lane as many pallets one behind another as its depth holds.
    std::int64_t LengthwiseLanes = 0, PerLengthwiseLane = 0;
    std::int64_t CrosswiseLanes = 0, PerCrosswiseLane = 0;
    friend bool operator==(const FloorRow&, const FloorRow&) = default;
};

struct RowPlan {
    // In loading order, the first against the front wall: the stretches of lanes, then the
    // lengthwise rows, then the crosswise ones.
    std::vector<FloorRow> Rows;
    std::int64_t Pallets = 0;
    std::int64_t LengthUsed = 0;
    // Every arrangement of stretches was weighed. Only a made-up floor many thousand pallets
    // large is not: it gets the best rows with at most one stretch of lanes in front of them.
    bool Proven = true;
};

// The ways a pallet may stand: a door narrower than a pallet's length lets it in lengthwise
// only, one narrower than its width crosswise only.
enum class PalletTurns { Both, LengthwiseOnly, CrosswiseOnly };

// The most pallets of `palletLength` x `palletWidth` that stretches stand on a floor of
// `floorLength` x `floorWidth`. Of the arrangements that hold as many, the one that leaves the
// most floor free, then the one of the fewest stretches (the fewest times the forklift turns),
// then the one with more lengthwise rows. No stretch when no pallet fits either way round.
// With one way only, the plan is of rows of that way.
RowPlan BestRows(std::int64_t floorLength, std::int64_t floorWidth, std::int64_t palletLength,
                 std::int64_t palletWidth, PalletTurns turns = PalletTurns::Both);
