/*
 * Pairs a trip's accepted pallets into stacks of one or two. StackPallets ranks the pallets once
 * and walks that rank. Each unused pallet becomes a bottom and takes the first later unused pallet
 * that MayStandOn allows on it. Each stack keeps the bottom's footprint index and stop.
 */
#include "planning/vehicles/tripstacks.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace {

constexpr double Rounding = 1e-6;

std::int64_t LongSide(const TripPallet& p) {
    return std::max(p.Length, p.Width);
}
std::int64_t ShortSide(const TripPallet& p) {
    return std::min(p.Length, p.Width);
}

// Larger footprints, then heavier (a known weight before an unknown one), then taller pallets
// first; the trip's order last.
auto Rank(const TripPallet& p, std::size_t index) {
    // A missing weight ranks as -1, below every accepted weight, since accepted weights are never
    // negative.
    return std::tuple(-LongSide(p) * ShortSide(p), -(p.GrossKg ? *p.GrossKg : -1.0), -p.Height,
                      index);
}

} // namespace

bool MayStandOn(const Vehicle& vehicle, const TripPallet& bottom, const TripPallet& top) {
    if (!bottom.MayStack || !top.MayStack || bottom.Stop != top.Stop)
        return false;
    // Sides are compared long to long and short to short, so a top turned against the bottom still
    // fits within it.
    if (LongSide(top) > LongSide(bottom) || ShortSide(top) > ShortSide(bottom))
        return false;
    if (bottom.Height + top.Height > UsableHeight(vehicle))
        return false;
    // When either weight is unknown, both weight checks are skipped.
    if (bottom.GrossKg && top.GrossKg) {
        if (*top.GrossKg > *bottom.GrossKg * (1 + Rounding))
            return false;
        if (vehicle.PayloadKg &&
            *top.GrossKg + *bottom.GrossKg > *vehicle.PayloadKg * (1 + Rounding))
            return false;
    }
    return true;
}

std::vector<TripStack> StackPallets(const Vehicle& vehicle, const std::vector<TripPallet>& pallets,
                                    const std::vector<std::size_t>& accepted,
                                    const std::vector<std::size_t>& footprintOf) {
    std::vector<std::size_t> order = accepted;
    // Sorting the indices by rank, with the index last, makes the stacking the same on every run.
    std::sort(order.begin(), order.end(), [&pallets](std::size_t a, std::size_t b) {
        return Rank(pallets[a], a) < Rank(pallets[b], b);
    });
    std::vector<char> used(pallets.size(), 0);
    std::vector<TripStack> stacks;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const std::size_t b = order[i];
        if (used[b])
            continue;
        used[b] = 1;
        const TripPallet& bottom = pallets[b];
        TripStack stack{b, std::nullopt, footprintOf[b], bottom.Stop, bottom.GrossKg};
        // A pallet that may not stack stays alone and never takes a top.
        if (bottom.MayStack) {
            // The order puts larger, heavier, taller pallets first: the first free one that may
            // stand on this one is the one wanted.
            for (std::size_t j = i + 1; j < order.size(); ++j) {
                const std::size_t t = order[j];
                if (used[t] || !MayStandOn(vehicle, bottom, pallets[t]))
                    continue;
                used[t] = 1;
                stack.Top = t;
                // A stack's weight is known only when both pallets' weights are; a lone pallet
                // keeps its own weight, which may be unknown.
                stack.Kg = bottom.GrossKg && pallets[t].GrossKg
                               ? std::optional(*bottom.GrossKg + *pallets[t].GrossKg)
                               : std::nullopt;
                break;
            }
        }
        stacks.push_back(stack);
    }
    return stacks;
}
