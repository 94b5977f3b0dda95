#pragma once

#include "planning/layerplan/layerplan.h"
#include "sheets/patterntext.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A consolidated pallet bundle by bundle, for the palletiser and for its pictures: the
// remainders of its orders stacked bottom to top, each its full layers and then its part layer,
// the first bundles of its layer in placing order (as its own last pallet would carry them).
// Positions in millimetres from the pallet's corner, in the frame the pallet was typed in; z from
// the pallet's top face.

// One order's remainder on the pallet.
struct PatternSegment {
    std::vector<PlanBundle> Layer; // a full layer of the order, in placing order
    std::int64_t FullLayers = 0, PartialBundles = 0;
    double BundleHeight = 0;
    // What the files name it by.
    std::int64_t Line = 0;
    std::string Order, Code;
};

struct SegmentBundle {
    std::size_t Segment = 0; // its segment, 0 the bottom one
    std::int64_t Layer = 0;  // from 1, through the whole pallet
    std::int64_t Index = 0;  // from 1, in its layer's placing order
    PlanBundle Bundle;
    double BottomMm = 0, HeightMm = 0;
};

// Every bundle of the segments, bottom layer first, each layer in its placing order. A segment
// whose layer was too large to list (MaxPlanBundles) adds its height and no bundle.
std::vector<SegmentBundle> StackSegments(const std::vector<PatternSegment>& segments);

struct ConsolidatedPatternPallet {
    std::int64_t Number = 0;
    std::vector<PatternSegment> Segments; // bottom to top
};

// The consolidated pallets of a day in one CSV, a row a bundle under a header row, comma
// separated, CRLF line ends: pallet,layer,index,line,order,code,x_…_mm,y_…_mm,z_mm,length_mm,
// width_mm,height_mm,rotation. The order and the code are quoted where they hold a comma, a
// quote or a line break.
std::string ConsolidatedPatternCsv(const std::vector<ConsolidatedPatternPallet>& pallets,
                                   PatternOrigin origin);
