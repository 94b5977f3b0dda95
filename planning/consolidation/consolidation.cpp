#include "planning/consolidation/consolidation.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <numeric>

namespace {

// `lower` may carry `upper` directly on top of it.
bool Carries(const Segment& lower, const Segment& upper) {
    return !lower.PartLayer && lower.LayerLength >= upper.LayerLength &&
           lower.LayerWidth >= upper.LayerWidth;
}

// The order a stack is built in, bottom first: the larger layer below, and among equal layers
// the one ending in a part layer last, where it may be the top. Any stack the rules allow is
// this order of its segments, so a set of segments is one pallet exactly when this order is.
std::vector<std::size_t> StackingOrder(const std::vector<Segment>& group) {
    std::vector<std::size_t> order(group.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&group](std::size_t a, std::size_t b) {
        const Segment &x = group[a], &y = group[b];
        if (x.LayerLength != y.LayerLength)
            return x.LayerLength > y.LayerLength;
        if (x.LayerWidth != y.LayerWidth)
            return x.LayerWidth > y.LayerWidth;
        return !x.PartLayer && y.PartLayer;
    });
    return order;
}

// The running height and weight of a stack, and its limits.
struct StackLoad {
    std::int64_t Height = 0;
    std::int64_t MostHeight = std::numeric_limits<std::int64_t>::max();
    double Net = 0, Tare = 0;
    bool WeightKnown = true;
    std::optional<double> MostGross;

    void Add(const Segment& s) {
        Height += s.HeightMm;
        MostHeight = std::min(MostHeight, s.MostHeightMm);
        Tare = std::max(Tare, s.TareKg);
        if (s.NetKg)
            Net += *s.NetKg;
        else
            WeightKnown = false;
        if (s.MostGrossKg)
            MostGross = MostGross ? std::min(*MostGross, *s.MostGrossKg) : *s.MostGrossKg;
    }
    std::optional<double> Gross() const {
        return WeightKnown ? std::optional<double>(Tare + Net) : std::nullopt;
    }
    // A pallet of one segment is the order's own last pallet, which its plan already allows.
    bool Within(std::size_t segments) const {
        if (segments <= 1)
            return true;
        if (Height > MostHeight)
            return false;
        // Typed weights are decimals: a gross that meets the limit but for rounding still fits.
        return !WeightKnown || !MostGross || Tare + Net <= *MostGross * (1 + 1e-9);
    }
};

ConsolidatedPallet PalletOf(const std::vector<Segment>& group, std::vector<std::size_t> stack) {
    StackLoad load;
    for (const std::size_t k : stack)
        load.Add(group[k]);
    return {std::move(stack), load.Height, load.Gross()};
}

// Pallets listed by their bottom segment, so that the same group reads the same way.
void SortPallets(std::vector<ConsolidatedPallet>& pallets) {
    std::sort(pallets.begin(), pallets.end(),
              [](const ConsolidatedPallet& a, const ConsolidatedPallet& b) {
                  return a.Segments.front() < b.Segments.front();
              });
}

// Every partition of a small group into allowed stacks, the fewest found by dynamic programming
// over its subsets: 3^n steps at most, about half a million for twelve segments.
std::vector<ConsolidatedPallet> Exact(const std::vector<Segment>& group,
                                      const std::vector<std::size_t>& order) {
    const std::size_t n = group.size();
    const std::uint32_t all = (std::uint32_t{1} << n) - 1;
    std::vector<char> allowed(all + 1, 0);
    for (std::uint32_t mask = 1; mask <= all; ++mask) {
        std::vector<std::size_t> stack;
        for (const std::size_t k : order)
            if (mask & (std::uint32_t{1} << k))
                stack.push_back(k);
        allowed[mask] = StackAllowed(group, stack) ? 1 : 0;
    }
    constexpr int Unreached = std::numeric_limits<int>::max();
    std::vector<int> fewest(all + 1, Unreached);
    std::vector<std::uint32_t> first(all + 1, 0);
    fewest[0] = 0;
    for (std::uint32_t mask = 1; mask <= all; ++mask) {
        // The pallet of the lowest segment left is chosen first: each partition is met once.
        const std::uint32_t low = mask & (~mask + 1);
        const std::uint32_t rest = mask ^ low;
        for (std::uint32_t sub = rest;; sub = (sub - 1) & rest) {
            const std::uint32_t pallet = sub | low;
            if (allowed[pallet] && fewest[mask ^ pallet] + 1 < fewest[mask]) {
                fewest[mask] = fewest[mask ^ pallet] + 1;
                first[mask] = pallet;
            }
            if (sub == 0)
                break;
        }
    }
    std::vector<ConsolidatedPallet> pallets;
    for (std::uint32_t mask = all; mask != 0; mask ^= first[mask]) {
        std::vector<std::size_t> stack;
        for (const std::size_t k : order)
            if (first[mask] & (std::uint32_t{1} << k))
                stack.push_back(k);
        pallets.push_back(PalletOf(group, std::move(stack)));
    }
    return pallets;
}

// Each segment, larger layers first, goes onto the open pallet whose top carries it most
// snugly (the smallest top layer that still does), or starts a pallet of its own.
std::vector<ConsolidatedPallet> BestFit(const std::vector<Segment>& group,
                                        const std::vector<std::size_t>& order) {
    std::vector<std::vector<std::size_t>> stacks;
    std::vector<StackLoad> loads;
    for (const std::size_t k : order) {
        const Segment& s = group[k];
        std::optional<std::size_t> chosen;
        for (std::size_t p = 0; p < stacks.size(); ++p) {
            const Segment& top = group[stacks[p].back()];
            if (!Carries(top, s))
                continue;
            StackLoad with = loads[p];
            with.Add(s);
            if (!with.Within(stacks[p].size() + 1))
                continue;
            const auto area = [&group](std::size_t i) {
                return group[i].LayerLength * group[i].LayerWidth;
            };
            if (!chosen || area(stacks[p].back()) < area(stacks[*chosen].back()))
                chosen = p;
        }
        if (chosen) {
            stacks[*chosen].push_back(k);
            loads[*chosen].Add(s);
        } else {
            stacks.push_back({k});
            loads.emplace_back();
            loads.back().Add(s);
        }
    }
    std::vector<ConsolidatedPallet> pallets;
    for (std::vector<std::size_t>& stack : stacks)
        pallets.push_back(PalletOf(group, std::move(stack)));
    return pallets;
}

// Which segment stands directly on which, for the most segments standing on another: a maximum
// matching of "may carry" in the stacking order (whose chains are the stacks the layers alone
// allow). Returns, for each segment, the one on top of it, if any.
std::vector<std::optional<std::size_t>> MostCarried(const std::vector<Segment>& group,
                                                    const std::vector<std::size_t>& order) {
    const std::size_t n = group.size();
    std::vector<std::vector<std::size_t>> above(n);
    for (std::size_t a = 0; a < n; ++a)
        for (std::size_t b = a + 1; b < n; ++b)
            if (Carries(group[order[a]], group[order[b]]))
                above[order[a]].push_back(order[b]);
    std::vector<std::optional<std::size_t>> below(n), onTop(n);
    // Kuhn's augmenting paths, iteratively, so a long chain never runs deep on the stack.
    for (std::size_t start = 0; start < n; ++start) {
        std::vector<char> seen(n, 0);
        std::vector<std::pair<std::size_t, std::size_t>> path; // (lower, next candidate)
        path.push_back({start, 0});
        bool found = false;
        while (!path.empty() && !found) {
            auto& [lower, next] = path.back();
            if (next == above[lower].size()) {
                path.pop_back();
                continue;
            }
            const std::size_t upper = above[lower][next++];
            if (seen[upper])
                continue;
            seen[upper] = 1;
            if (!below[upper]) {
                // Free: flip the path.
                std::size_t carried = upper;
                for (auto step = path.rbegin(); step != path.rend(); ++step) {
                    const std::size_t from = step->first;
                    const std::optional<std::size_t> previous = onTop[from];
                    onTop[from] = carried;
                    below[carried] = from;
                    if (!previous)
                        break;
                    carried = *previous;
                }
                found = true;
            } else {
                path.push_back({*below[upper], 0});
            }
        }
    }
    return onTop;
}

// The stacks the layers alone allow, fewest of them, each cut where its height or weight would
// pass a limit.
std::vector<ConsolidatedPallet> ChainsCut(const std::vector<Segment>& group,
                                          const std::vector<std::optional<std::size_t>>& onTop) {
    std::vector<char> carried(group.size(), 0);
    for (const auto& top : onTop)
        if (top)
            carried[*top] = 1;
    std::vector<ConsolidatedPallet> pallets;
    for (std::size_t bottom = 0; bottom < group.size(); ++bottom) {
        if (carried[bottom])
            continue;
        std::vector<std::size_t> stack;
        StackLoad load;
        for (std::optional<std::size_t> k = bottom; k; k = onTop[*k]) {
            StackLoad with = load;
            with.Add(group[*k]);
            if (!stack.empty() && !with.Within(stack.size() + 1)) {
                pallets.push_back(PalletOf(group, std::move(stack)));
                stack.clear();
                with = StackLoad{};
                with.Add(group[*k]);
            }
            stack.push_back(*k);
            load = with;
        }
        pallets.push_back(PalletOf(group, std::move(stack)));
    }
    return pallets;
}

} // namespace

bool StackAllowed(const std::vector<Segment>& group, const std::vector<std::size_t>& stack) {
    StackLoad load;
    for (std::size_t k = 0; k < stack.size(); ++k) {
        if (k > 0 && !Carries(group[stack[k - 1]], group[stack[k]]))
            return false;
        load.Add(group[stack[k]]);
    }
    return load.Within(stack.size());
}

Consolidation Consolidate(const std::vector<Segment>& group) {
    Consolidation answer;
    if (group.empty()) {
        answer.Proven = true;
        return answer;
    }
    const std::vector<std::size_t> order = StackingOrder(group);
    if (group.size() <= ExactGroupSize) {
        answer.Pallets = Exact(group, order);
        answer.LowerBound = answer.Pallets.size();
        answer.Proven = true;
        SortPallets(answer.Pallets);
        return answer;
    }
    const std::vector<std::optional<std::size_t>> onTop = MostCarried(group, order);
    std::vector<ConsolidatedPallet> bestFit = BestFit(group, order),
                                    chains = ChainsCut(group, onTop);
    answer.Pallets = chains.size() < bestFit.size() ? std::move(chains) : std::move(bestFit);
    // However heights and weights fall, no two segments that cannot stand on each other share a
    // pallet: the chains of the layers alone are a bound, and so is the height to be stacked.
    const auto matched = static_cast<std::size_t>(
        std::count_if(onTop.begin(), onTop.end(), [](const auto& top) { return top.has_value(); }));
    std::size_t bound = group.size() - matched;
    std::int64_t mostHeight = 0;
    for (const Segment& s : group)
        mostHeight = std::max(mostHeight, s.MostHeightMm);
    // A segment taller than any limit rides alone: it counts as one pallet's height.
    std::int64_t height = 0;
    for (const Segment& s : group)
        height += std::min(s.HeightMm, mostHeight);
    if (mostHeight > 0)
        bound = std::max(bound, static_cast<std::size_t>((height + mostHeight - 1) / mostHeight));
    answer.LowerBound = std::min(bound, answer.Pallets.size());
    answer.Proven = answer.LowerBound == answer.Pallets.size();
    SortPallets(answer.Pallets);
    return answer;
}
