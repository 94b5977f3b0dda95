#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// Consolidated pallets: the part-filled last pallets of one customer's orders for one delivery,
// stacked together on the fewest pallets.
//
// Each order's remainder (what is left once its full pallets are loaded) is a segment: its full
// layers and, on top, its part layer, exactly as its own last pallet would carry them. Segments
// are never split. A consolidated pallet is a stack of segments in which
//  - every segment stands on one whose layer is at least as long and as wide (the layers keep the
//    orientation their orders' plans give them on the pallet: the pallets of a group are the same
//    size, so nothing is turned);
//  - a segment that ends in a part layer carries nothing: it is the top one;
//  - the heights add up to no more than the smallest load height its segments' orders allow;
//  - the pallet's tare and the segments' net weights add up to no more than the smallest maximum
//    gross weight given among them (a segment of unknown weight adds nothing it could be checked
//    against, and its pallet's gross is then unknown).

struct Segment {
    // The extent of a full layer of the segment's order, as drawn on the pallet, in mm.
    std::int64_t LayerLength = 0, LayerWidth = 0;
    std::int64_t HeightMm = 0;
    // Ends in a part layer, which carries nothing.
    bool PartLayer = false;
    // The most its order allows above the pallet's deck, in mm.
    std::int64_t MostHeightMm = 0;
    std::optional<double> NetKg;
    std::optional<double> MostGrossKg;
    double TareKg = 0;
};

struct ConsolidatedPallet {
    // Indexes into the group, bottom to top.
    std::vector<std::size_t> Segments;
    std::int64_t HeightMm = 0;
    // The tare (the heaviest of its orders' pallets) and the segments; none when a segment's
    // weight is not known.
    std::optional<double> GrossKg;
};

struct Consolidation {
    std::vector<ConsolidatedPallet> Pallets;
    // No arrangement of the group takes fewer pallets than this.
    std::size_t LowerBound = 0;
    // The count is the least possible: searched exhaustively, or met by the lower bound.
    bool Proven = false;
};

// Groups of up to this many segments are searched exhaustively; larger ones get the best of two
// constructions and the lower bound, which may or may not meet.
inline constexpr std::size_t ExactGroupSize = 12;

// Whether `stack`, bottom to top, is a pallet the rules allow.
bool StackAllowed(const std::vector<Segment>& group, const std::vector<std::size_t>& stack);

// The fewest consolidated pallets for `group`. Every segment is on exactly one pallet; a segment
// no other may join (too tall with any other, say) rides alone. The same group gives the same
// answer on every machine: the work is bounded by the group's size, never by a clock. Pallets are
// listed by their bottom segment's index.
Consolidation Consolidate(const std::vector<Segment>& group);
