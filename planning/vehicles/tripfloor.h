#pragma once

#include "planning/vehicles/mixedfloor.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

// The floor lengths of some pallets' footprints on one vehicle: the least length that holds any
// count of them, and the stretches that do. Stretches mix all the footprints where the table of
// every mixture stays within the budget; otherwise they mix the most asked-for footprints that
// it allows, and each other footprint stands in stretches of its own behind them; and a
// footprint whose own table would pass the budget too (a made-up floor of hundreds of thousands
// of places) stands in rows of the one way that packs it closest.

struct StretchLane {
    StandingWay Way;
    std::int64_t Places = 0;
};

struct ArrangedStretch {
    std::int64_t Depth = 0;
    std::vector<StretchLane> Lanes; // from the left wall
};

class TripFloor {
  public:
    // Up to `demand[i]` stacks of `footprints[i]`; a footprint of no demand is left out.
    TripFloor(std::int64_t floorLength, std::int64_t floorWidth,
              std::vector<FloorFootprint> footprints, const std::vector<std::int64_t>& demand,
              FloorBudget budget);
    ~TripFloor();
    TripFloor(const TripFloor&) = delete;
    TripFloor& operator=(const TripFloor&) = delete;

    // NoFloorHolds when the counts pass what one floor holds.
    std::int64_t LeastLength(const std::vector<std::int64_t>& counts) const;
    std::vector<ArrangedStretch> Arrangement(const std::vector<std::int64_t>& counts) const;
    // No sequence of stretches holds all the demand in less floor: the least length where the
    // table of every mixture covered all of it, else the longest any one footprint needs alone
    // or the floor the demand's area covers, whichever is more.
    std::int64_t LowerLength() const { return lowerLength; }
    // Stretches may mix every footprint.
    bool Mixed() const { return allMixed; }
    // The depth of every stretch an arrangement may use.
    std::vector<std::int64_t> Depths() const;

  private:
    struct Own;
    std::vector<FloorFootprint> footprints;
    std::unique_ptr<MixedFloor> mixed;
    std::vector<char> inMixed;
    bool allMixed = false;
    std::vector<std::unique_ptr<Own>> own;
    std::int64_t lowerLength = 0;
};

// Each stop's table: a stretch holds one stop's pallets, so a stop's table knows only the
// footprints of that stop, and its counts stay few.
using StopFloors = std::map<std::int32_t, std::unique_ptr<TripFloor>>;
