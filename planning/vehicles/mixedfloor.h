#pragma once

#include "planning/vehicles/floorrows.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

// Pallets of several footprints on one floor loaded through the doors, as a forklift builds it
// from the front wall towards the doors in stretches, one after another along the floor. A
// stretch is lanes side by side across the floor from the left wall, each lane of pallets of one
// footprint standing one way (lengthwise or crosswise) one behind another; the stretch is as
// deep as its deepest lane needs, and each lane holds as many pallets as that depth takes. A
// row across the floor is a stretch whose lanes hold one pallet each; lanes of different
// footprints side by side (euro pallets lengthwise beside 1200 x 1000 ones crosswise) are
// stretches too. Whole millimetres throughout.
//
// The table answers, for every count of each footprint up to the most asked for, the least floor
// length some sequence of stretches holds them in: the same answer on every machine, the work
// counted in steps and never timed.

struct FloorFootprint {
    std::int64_t Length = 0, Width = 0;
    PalletTurns Turns = PalletTurns::Both;
};

// One way a footprint stands: its extent along the vehicle and across it; turned when its
// length runs across.
struct StandingWay {
    std::size_t Footprint = 0;
    std::int64_t Along = 0, Across = 0;
    bool Turned = false;
};

struct MixedStretch {
    std::int64_t Depth = 0;
    // The ways of its lanes from the left wall (indexes into the table's ways); each lane holds
    // Depth / Along pallets.
    std::vector<std::size_t> Lanes;
    // Per footprint, the pallets it holds (no more than the table was asked for).
    std::vector<std::int64_t> Holds;
};

// The work a table may take, in steps: each lane set weighed, each stretch compared, each count
// of the table tried with each stretch.
struct FloorBudget {
    std::int64_t Steps = 6'000'000;
};

inline constexpr std::int64_t NoFloorHolds = std::numeric_limits<std::int64_t>::max();

class MixedFloor {
  public:
    // The table of a floor `floorLength` x `floorWidth` for up to `most[i]` pallets of
    // `footprints[i]`. A footprint asked for 0 times is left out. When the work would pass
    // `budget`, the table is not built: Built() says so, having spent little.
    MixedFloor(std::int64_t floorLength, std::int64_t floorWidth,
               std::vector<FloorFootprint> footprints, std::vector<std::int64_t> most,
               FloorBudget budget = {});

    bool Built() const { return built; }
    // Steps the table took (or would have taken, as far as it looked).
    std::int64_t Steps() const { return steps; }

    const std::vector<StandingWay>& Ways() const { return ways; }
    const std::vector<MixedStretch>& Stretches() const { return stretches; }
    const std::vector<std::int64_t>& Most() const { return most; }

    // The least floor length that holds `counts` (each at most Most()); NoFloorHolds when some
    // footprint asked for stands no way on the floor, or a count passes Most().
    std::int64_t LeastLength(const std::vector<std::int64_t>& counts) const;

    // The stretches of that length in the order found (indexes into Stretches()): each holds
    // at least one of what was left, and together they hold `counts`. Of the arrangements of
    // the least length, one of the fewest stretches.
    std::vector<std::size_t> Arrangement(const std::vector<std::int64_t>& counts) const;

  private:
    bool Enumerate(std::int64_t floorLength, std::int64_t floorWidth,
                   const std::vector<FloorFootprint>& footprints, std::int64_t budget);
    std::size_t IndexOf(const std::vector<std::int64_t>& counts) const;

    bool built = false;
    std::int64_t steps = 0;
    std::vector<std::int64_t> most;
    std::vector<StandingWay> ways;
    std::vector<MixedStretch> stretches;
    std::vector<std::size_t> strides;
    std::vector<std::int64_t> least;
    std::vector<std::int32_t> count, via;
};
