/*
 * Lays out one vehicle's stacks along its floor and, where it can, spends the loading order's
 * freedom on balance. Build puts each stop's stacks into the stretches its floor arrangement
 * gives, with the highest stop number at the front wall, and fills each footprint's places in
 * loading order from the stacks in the order given. When every stack is weighed and the vehicle
 * has balance limits, Balance runs a Balancer over the same Layout with one shared step counter.
 * The Balancer first tries greedy swaps of stacks and neighbouring stretches, then, if those
 * stall, a search for the farthest centre the order allows. StartsOf derives each stretch's
 * position from its segment's Order, so reordering a segment needs nothing else updated.
 * LayOutVehicle then turns occupied places into numbered loaded pallets, tops centred on bottoms,
 * and reports the balance figures.
 */
#include "planning/vehicles/vehiclelayout.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <tuple>

namespace {

// A place in a stretch, and the stack standing on it.
struct Place {
    // Stretch indexes Layout::Stretches. LocalX is measured along the floor from the stretch's
    // start and Y across it, so a floor X needs StartsOf.
    std::size_t Stretch = 0;
    std::int64_t LocalX = 0, Y = 0;
    StandingWay Way;
    // An index into VehicleLayoutInput::Stacks; empty when the stop has fewer stacks of this
    // footprint than the arrangement gives places.
    std::optional<std::size_t> Stack;
};

// One stop's run of stretches. Start is fixed when built and only Order changes later; the depths
// sum the same in any order, so reordering one segment never moves another.
struct Segment {
    std::int32_t Stop = 1;
    std::int64_t Start = 0;
    // Its stretches in loading order.
    std::vector<std::size_t> Order;
};

// Stretches, SegmentOf and PlacesOf run in parallel by stretch id; Places holds every place of
// every stretch, empty ones included.
struct Layout {
    std::vector<ArrangedStretch> Stretches;
    std::vector<std::size_t> SegmentOf;
    std::vector<Segment> Segments;
    std::vector<Place> Places;
    // Each stretch's places, in the order the forklift sets them down.
    std::vector<std::vector<std::size_t>> PlacesOf;
};

// True for a stretch with any lane holding more than one place along the floor.
bool HasLanes(const ArrangedStretch& s) {
    return std::any_of(s.Lanes.begin(), s.Lanes.end(),
                       [](const StretchLane& lane) { return lane.Places > 1; });
}

// Stretches of lanes first, as the single-footprint plans load them, then rows of one
// footprint together, the deeper first.
auto TidyKey(const ArrangedStretch& s) {
    // Tuples compare left to right: lanes decide first, then footprint and turn group rows, and
    // the negated depth puts deeper stretches earlier.
    return std::tuple(HasLanes(s) ? 0 : 1, s.Lanes.front().Way.Footprint,
                      s.Lanes.front().Way.Turned, -s.Depth);
}

// Stretches that stand the same pallets the same way in the same places are one class: their
// order among themselves changes nothing.
auto ClassKey(const Layout& layout, std::size_t stretch) {
    // Two stretches share a key when their depth matches and so does every place, in loading
    // order, by footprint, turn, local position and whether a stack stands there. Which stack
    // stands there does not count, since Extreme reassigns stacks by weight afterwards.
    const ArrangedStretch& s = layout.Stretches[stretch];
    std::vector<std::tuple<std::size_t, bool, std::int64_t, std::int64_t, bool>> places;
    for (const std::size_t p : layout.PlacesOf[stretch]) {
        const Place& place = layout.Places[p];
        places.emplace_back(place.Way.Footprint, place.Way.Turned, place.LocalX, place.Y,
                            place.Stack.has_value());
    }
    return std::tuple(s.Depth, places);
}

Layout Build(const VehicleLayoutInput& in, const std::vector<std::size_t>& onBoard) {
    Layout layout;
    // std::greater puts the highest stop first, nearest the front wall, so it is unloaded last;
    // within a stop the stacks keep onBoard's order.
    std::map<std::int32_t, std::vector<std::size_t>, std::greater<>> byStop;
    for (const std::size_t s : onBoard)
        byStop[in.Stacks[s].Stop].push_back(s);
    std::int64_t start = 0;
    for (auto& [stop, stacks] : byStop) {
        Segment segment{stop, start, {}};
        // Indexed by footprint, so each stack's Footprint must be below FootprintCount.
        std::vector<std::int64_t> counts(in.FootprintCount, 0);
        for (const std::size_t s : stacks)
            ++counts[in.Stacks[s].Footprint];
        std::vector<ArrangedStretch> stretches = in.Floors.at(stop)->Arrangement(counts);
        std::stable_sort(stretches.begin(), stretches.end(),
                         [](const ArrangedStretch& a, const ArrangedStretch& b) {
                             return TidyKey(a) < TidyKey(b);
                         });
        // The stop's stacks in the trip's order, footprint by footprint, for the places in
        // loading order.
        std::map<std::size_t, std::vector<std::size_t>> queue;
        for (const std::size_t s : stacks)
            queue[in.Stacks[s].Footprint].push_back(s);
        std::map<std::size_t, std::size_t> taken;
        for (ArrangedStretch& stretch : stretches) {
            const std::size_t id = layout.Stretches.size();
            std::vector<std::size_t> places;
            std::int64_t y = 0;
            for (const StretchLane& lane : stretch.Lanes) {
                // Each lane is a row along the floor: with Along 1200 and 3 places it gives LocalX
                // 0, 1200 and 2400, and the next lane starts at y plus this lane's Across.
                for (std::int64_t k = 0; k < lane.Places; ++k) {
                    places.push_back(layout.Places.size());
                    layout.Places.push_back({id, k * lane.Way.Along, y, lane.Way, std::nullopt});
                }
                y += lane.Way.Across;
            }
            // Loading order runs from the stretch's front, then across within one LocalX, so the
            // first stacks of each footprint's queue take the front places.
            std::stable_sort(places.begin(), places.end(), [&layout](std::size_t a, std::size_t b) {
                const Place &p = layout.Places[a], &q = layout.Places[b];
                return std::tie(p.LocalX, p.Y) < std::tie(q.LocalX, q.Y);
            });
            // taken is shared by all of the stop's stretches, so each footprint's queue is
            // consumed once across them.
            for (const std::size_t p : places) {
                const std::size_t f = layout.Places[p].Way.Footprint;
                std::size_t& next = taken[f];
                if (next < queue[f].size())
                    layout.Places[p].Stack = queue[f][next++];
            }
            segment.Order.push_back(id);
            layout.SegmentOf.push_back(layout.Segments.size());
            layout.PlacesOf.push_back(std::move(places));
            // start runs on over all stops, so the next stop's segment begins after this stop's
            // last stretch.
            start += stretch.Depth;
            layout.Stretches.push_back(std::move(stretch));
        }
        layout.Segments.push_back(std::move(segment));
    }
    return layout;
}

// Where each stretch begins along the floor.
std::vector<std::int64_t> StartsOf(const Layout& layout) {
    // Each segment's stretches are laid end to end from its Start; Start 2400 with depths 1200 and
    // 800 gives starts 2400 and 3600.
    std::vector<std::int64_t> starts(layout.Stretches.size(), 0);
    for (const Segment& segment : layout.Segments) {
        std::int64_t x = segment.Start;
        for (const std::size_t s : segment.Order) {
            starts[s] = x;
            x += layout.Stretches[s].Depth;
        }
    }
    return starts;
}

// Stretch start plus local offset plus half the length along; e.g. 2400 + 1200 + 1200 / 2 = 4200.
double CentreOf(const Place& place, const std::vector<std::int64_t>& starts) {
    return static_cast<double>(starts[place.Stretch] + place.LocalX) +
           static_cast<double>(place.Way.Along) / 2;
}

// The balance search: the load's moment about the front wall, moved by swapping two stacks of a
// stop and footprint, or two neighbouring stretches of a stop.
class Balancer {
  public:
    // Each occupied place needs a known weight, since Kg dereferences it. The span is fixed once
    // here because swaps never change the load.
    Balancer(const VehicleLayoutInput& in, Layout& layout, std::int64_t& steps)
        : in(in), layout(layout), steps(steps) {
        for (const Place& p : layout.Places)
            if (p.Stack)
                load += Kg(p);
        span = AllowedCentres(in.V, load);
    }

    double Load() const { return load; }
    const CentreSpan& Span() const { return span; }

    // Recomputed in full, whereas Descend tracks the centre between calls by adding deltas.
    double Centre() const {
        const std::vector<std::int64_t> starts = StartsOf(layout);
        double moment = 0;
        for (const Place& p : layout.Places)
            if (p.Stack)
                moment += Kg(p) * CentreOf(p, starts);
        return load > 0 ? moment / load : 0;
    }

    // Zero inside the span, otherwise the gap to its nearer end; span 5000 to 6000 with centre
    // 4800 gives 200.
    double Distance(double centre) const {
        return std::max({span.Lowest - centre, centre - span.Highest, 0.0});
    }

    // Moves towards the span while a move brings the centre closer; true when it lies inside.
    bool Descend() {
        // Pairs of places that may swap their stacks: the same stop and footprint.
        std::map<std::pair<std::size_t, std::size_t>, std::vector<std::size_t>> groups;
        // Grouped once: a swap only exchanges the stacks of two occupied places in one group, so
        // the occupied places and the groups stay the same.
        for (std::size_t p = 0; p < layout.Places.size(); ++p)
            if (layout.Places[p].Stack)
                groups[{layout.SegmentOf[layout.Places[p].Stretch], layout.Places[p].Way.Footprint}]
                    .push_back(p);
        double centre = Centre();
        // Steepest descent: each round scores every candidate, applies only the best, and stops
        // when none cuts the distance by more than 1e-9. The budget is checked only between
        // rounds, so one round may run past it.
        while (Distance(centre) > 0 && steps < in.BalanceSteps) {
            const std::vector<std::int64_t> starts = StartsOf(layout);
            double best = Distance(centre) - 1e-9;
            std::function<void()> move;
            double moved = centre;
            for (const auto& [key, places] : groups)
                for (std::size_t i = 0; i < places.size(); ++i)
                    for (std::size_t j = i + 1; j < places.size(); ++j) {
                        ++steps;
                        const Place &a = layout.Places[places[i]], &b = layout.Places[places[j]];
                        // Swapping moves a's stack to b's centre and b's to a's, so the moment
                        // changes by (Kg(a) - Kg(b)) * (xb - xa). For example, 500 kg at 2000 and
                        // 300 kg at 6000 under a 4000 kg load move the centre by 200 * 4000 / 4000
                        // = 200.
                        const double delta =
                            (Kg(a) - Kg(b)) * (CentreOf(b, starts) - CentreOf(a, starts)) / load;
                        if (Distance(centre + delta) < best) {
                            best = Distance(centre + delta);
                            moved = centre + delta;
                            const std::size_t pa = places[i], pb = places[j];
                            move = [this, pa, pb] {
                                std::swap(layout.Places[pa].Stack, layout.Places[pb].Stack);
                            };
                        }
                    }
            for (Segment& segment : layout.Segments)
                for (std::size_t i = 0; i + 1 < segment.Order.size(); ++i) {
                    ++steps;
                    const std::size_t s = segment.Order[i], t = segment.Order[i + 1];
                    // With s just before t, the swap moves s back by Depth(t) and t forward by
                    // Depth(s), leaving the rest of the segment in place. W(s) 1000 with depth
                    // 1200 and W(t) 400 with depth 800 under a 4000 kg load give (800000 - 480000)
                    // / 4000 = 80.
                    const double delta = (WeightOf(s) * static_cast<double>(Depth(t)) -
                                          WeightOf(t) * static_cast<double>(Depth(s))) /
                                         load;
                    if (Distance(centre + delta) < best) {
                        best = Distance(centre + delta);
                        moved = centre + delta;
                        // Stays valid while the move waits, as Segments does not grow during
                        // Descend.
                        Segment* seg = &segment;
                        move = [seg, i] { std::swap(seg->Order[i], seg->Order[i + 1]); };
                    }
                }
            if (!move)
                break;
            move();
            // The centre follows by the delta; the result is checked against a full recomputation.
            centre = moved;
        }
        return Distance(Centre()) == 0;
    }

    // The arrangement whose centre lies farthest towards the back (`towardsDoors`) or the front:
    // every distinct order of each stop's stretches, each with the stop's heaviest stacks of a
    // footprint in that footprint's places farthest that way. False, with the layout as it was,
    // when that would take more steps than are left.
    bool Extreme(bool towardsDoors) {
        // Works on a copy, so running out of steps leaves layout as it was.
        Layout trial = layout;
        for (std::size_t g = 0; g < trial.Segments.size(); ++g) {
            Segment& segment = trial.Segments[g];
            std::vector<std::size_t> ids = segment.Order;
            // Sorting makes equal keys adjacent, so classOf numbers the classes 0, 1, ... and
            // starts out ascending.
            std::sort(ids.begin(), ids.end(), [&trial](std::size_t a, std::size_t b) {
                return ClassKey(trial, a) < ClassKey(trial, b);
            });
            // Each class by the first stretch of it; the permutations run over the classes.
            std::vector<std::size_t> classOf(ids.size());
            for (std::size_t i = 1; i < ids.size(); ++i)
                classOf[i] = ClassKey(trial, ids[i]) == ClassKey(trial, ids[i - 1])
                                 ? classOf[i - 1]
                                 : classOf[i - 1] + 1;
            std::map<std::size_t, std::vector<double>> weights;
            for (const std::size_t s : ids)
                for (const std::size_t p : trial.PlacesOf[s])
                    if (trial.Places[p].Stack)
                        weights[trial.Places[p].Way.Footprint].push_back(Kg(trial.Places[p]));
            for (auto& [f, kg] : weights)
                std::sort(kg.begin(), kg.end());

            // Starting sorted, next_permutation visits each distinct order of classes once:
            // classes 0, 0, 1 give 001, 010 and 100, never swapping identical stretches.
            std::vector<std::size_t> sequence = classOf;
            double bestValue = 0;
            std::vector<std::size_t> bestSequence;
            do {
                // The stretches in this order of classes, taking each class's stretches in turn.
                std::vector<std::size_t> order;
                std::vector<std::size_t> nextOf(ids.size(), 0);
                for (const std::size_t c : sequence) {
                    std::size_t k = 0;
                    while (classOf[k] != c)
                        ++k;
                    // ids[k] is the class's first stretch, and nextOf takes its members in turn.
                    order.push_back(ids[k + nextOf[c]++]);
                }
                std::map<std::size_t, std::vector<double>> centres;
                std::int64_t x = segment.Start;
                for (const std::size_t s : order) {
                    for (const std::size_t p : trial.PlacesOf[s]) {
                        const Place& place = trial.Places[p];
                        if (place.Stack)
                            centres[place.Way.Footprint].push_back(
                                static_cast<double>(x + place.LocalX) +
                                static_cast<double>(place.Way.Along) / 2);
                    }
                    x += trial.Stretches[s].Depth;
                }
                // Ascending centres paired with ascending weights give the largest moment any
                // assignment within a footprint reaches, and descending weights the smallest. The
                // counts match, since a footprint's occupied places are the same in any order.
                double value = 0;
                for (auto& [f, xs] : centres) {
                    steps += static_cast<std::int64_t>(xs.size());
                    std::sort(xs.begin(), xs.end());
                    const std::vector<double>& kg = weights[f];
                    for (std::size_t i = 0; i < xs.size(); ++i)
                        value += towardsDoors ? kg[i] * xs[i] : kg[kg.size() - 1 - i] * xs[i];
                }
                // The first order is always taken; later ones only when strictly farther.
                if (bestSequence.empty() ||
                    (towardsDoors ? value > bestValue : value < bestValue)) {
                    bestValue = value;
                    bestSequence = order;
                }
                // Checked after each order; returning here drops trial.
                if (steps > in.BalanceSteps)
                    return false;
            } while (std::next_permutation(sequence.begin(), sequence.end()));
            segment.Order = bestSequence;
        }
        // The heaviest of each stop and footprint where the order puts the farthest places.
        const std::vector<std::int64_t> starts = StartsOf(trial);
        // Realises the best pairing: each stop and footprint's places sorted by centre, their
        // stacks by weight, so the heaviest stand at the far end that way.
        std::map<std::pair<std::size_t, std::size_t>, std::vector<std::size_t>> groups;
        for (std::size_t p = 0; p < trial.Places.size(); ++p)
            if (trial.Places[p].Stack)
                groups[{trial.SegmentOf[trial.Places[p].Stretch], trial.Places[p].Way.Footprint}]
                    .push_back(p);
        for (auto& [key, places] : groups) {
            std::vector<std::size_t> stacks;
            for (const std::size_t p : places)
                stacks.push_back(*trial.Places[p].Stack);
            std::stable_sort(places.begin(), places.end(), [&](std::size_t a, std::size_t b) {
                return CentreOf(trial.Places[a], starts) < CentreOf(trial.Places[b], starts);
            });
            std::stable_sort(stacks.begin(), stacks.end(), [&](std::size_t a, std::size_t b) {
                return towardsDoors ? *in.Stacks[a].Kg < *in.Stacks[b].Kg
                                    : *in.Stacks[a].Kg > *in.Stacks[b].Kg;
            });
            for (std::size_t i = 0; i < places.size(); ++i)
                trial.Places[places[i]].Stack = stacks[i];
        }
        layout = std::move(trial);
        return true;
    }

  private:
    // Only for an occupied place with a known weight.
    double Kg(const Place& p) const { return *in.Stacks[*p.Stack].Kg; }
    // Weight of the stacks in a stretch; empty places add nothing.
    double WeightOf(std::size_t stretch) const {
        double kg = 0;
        for (const std::size_t p : layout.PlacesOf[stretch])
            if (layout.Places[p].Stack)
                kg += Kg(layout.Places[p]);
        return kg;
    }
    std::int64_t Depth(std::size_t stretch) const { return layout.Stretches[stretch].Depth; }

    const VehicleLayoutInput& in;
    Layout& layout;
    // A reference to the caller's counter, so Descend and Extreme spend one budget within a
    // Balance call.
    std::int64_t& steps;
    double load = 0;
    CentreSpan span;
};

// Spends the loading order's freedom on the balance; says whether no order keeps the limits.
bool Balance(const VehicleLayoutInput& in, Layout& layout) {
    std::int64_t steps = 0;
    Balancer balancer(in, layout, steps);
    // Nothing weighed: no centre to place and no claim that the limits fail.
    if (balancer.Load() <= 0)
        return false;
    // An empty span admits no centre whatever the order.
    if (balancer.Span().Lowest > balancer.Span().Highest)
        return true;
    const double before = balancer.Centre();
    // Already inside, or the greedy swaps reach the span: the limits hold.
    if (balancer.Distance(before) == 0 || balancer.Descend())
        return false;
    // Stuck short of the span: the farthest the order can move the centre that way either
    // proves no order keeps the limits, or is a second start from the other side.
    const bool towardsDoors = balancer.Centre() < balancer.Span().Lowest;
    // The greedy result, restored below if the second start ends farther off.
    const Layout kept = layout;
    const double keptDistance = balancer.Distance(balancer.Centre());
    // Out of steps: layout keeps the greedy result and no claim is made.
    if (!balancer.Extreme(towardsDoors))
        return false;
    // Short of the span even so: no order keeps the limits, and this one breaks them least.
    const double farthest = balancer.Centre();
    // Extreme reaches the farthest centre that stop orders and same-footprint swaps allow, so
    // falling short even there means no order keeps the limits.
    if (towardsDoors ? farthest < balancer.Span().Lowest : farthest > balancer.Span().Highest)
        return true;
    // The extreme may overshoot into or past the span. Descending from it is a second try, kept
    // unless it ends farther off than the first.
    if (!balancer.Descend() && balancer.Distance(balancer.Centre()) > keptDistance)
        layout = kept;
    return false;
}

} // namespace

LoadedVehicle LayOutVehicle(const VehicleLayoutInput& in,
                            const std::vector<std::size_t>& stacksOnBoard) {
    LoadedVehicle vehicle;
    Layout layout = Build(in, stacksOnBoard);
    // Balance and its figures need every stack weighed; an empty vehicle counts as not known.
    bool weightsKnown = !stacksOnBoard.empty();
    for (const std::size_t s : stacksOnBoard)
        weightsKnown = weightsKnown && in.Stacks[s].Kg.has_value();
    bool noOrderHolds = false;
    if (weightsKnown && HasBalanceLimits(in.V))
        noOrderHolds = Balance(in, layout);

    const std::vector<std::int64_t> starts = StartsOf(layout);
    std::vector<FloorWeight> weights;
    double gross = 0;
    for (const Segment& segment : layout.Segments) {
        // Segments run highest stop first, so inserting each at the front leaves Stops in
        // ascending order.
        vehicle.Stops.insert(vehicle.Stops.begin(), segment.Stop);
        for (const std::size_t s : segment.Order) {
            // Segments and their Order run front to back, so the last stretch visited leaves the
            // end of the load.
            vehicle.LengthUsed = starts[s] + layout.Stretches[s].Depth;
            for (const std::size_t p : layout.PlacesOf[s]) {
                const Place& place = layout.Places[p];
                if (!place.Stack)
                    continue;
                const TripStack& stack = in.Stacks[*place.Stack];
                const TripPallet& bottom = in.Pallets[stack.Bottom];
                LoadedPallet lower;
                lower.Pallet = stack.Bottom;
                // Numbers run 1, 2, ... in output order, each top directly after its bottom.
                lower.Number = static_cast<std::int64_t>(vehicle.Pallets.size()) + 1;
                lower.X = starts[s] + place.LocalX;
                lower.Y = place.Y;
                lower.AlongX = place.Way.Along;
                lower.AlongY = place.Way.Across;
                // Turned when an oblong pallet's length lies across the floor; a square one never
                // counts as turned.
                lower.Turned = bottom.Length != bottom.Width && lower.AlongY == bottom.Length;
                lower.Stop = bottom.Stop;
                vehicle.Pallets.push_back(lower);
                if (stack.Top) {
                    const TripPallet& top = in.Pallets[*stack.Top];
                    const std::int64_t longSide = std::max(top.Length, top.Width);
                    const std::int64_t shortSide = std::min(top.Length, top.Width);
                    LoadedPallet upper;
                    upper.Pallet = *stack.Top;
                    upper.Number = lower.Number + 1;
                    // Standing as the one below stands, in its middle.
                    upper.AlongX = place.Way.Turned ? shortSide : longSide;
                    upper.AlongY = place.Way.Turned ? longSide : shortSide;
                    upper.X = lower.X + (lower.AlongX - upper.AlongX) / 2;
                    upper.Y = lower.Y + (lower.AlongY - upper.AlongY) / 2;
                    upper.Turned = top.Length != top.Width && upper.AlongY == top.Length;
                    upper.Tier = 1;
                    // The top stands on the bottom pallet's height.
                    upper.Base = bottom.Height;
                    upper.Stop = top.Stop;
                    vehicle.Pallets.push_back(upper);
                }
                if (stack.Kg) {
                    gross += *stack.Kg;
                    // One weight per stack, at its middle along the floor, as the Balancer weighs
                    // it.
                    weights.push_back(
                        {static_cast<double>(lower.X) + static_cast<double>(lower.AlongX) / 2,
                         *stack.Kg});
                }
            }
        }
    }
    if (weightsKnown) {
        vehicle.GrossKg = gross;
        vehicle.Balance.Known = true;
        vehicle.Balance.Figures = BalanceOf(in.V, weights);
        // Set only when Balance reported it and the figures show some limit exceeded.
        vehicle.Balance.NoOrderHolds = noOrderHolds && !vehicle.Balance.Figures.Exceeded.empty();
    }
    return vehicle;
}
