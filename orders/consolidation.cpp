/*
 * Turns each calculated order into its pallet count and, where its last pallet is part-full and a
 * customer is named, a remainder stack. Remainders are grouped by customer, date and pallet size,
 * and each group's stacks go to the consolidation search. That yields the shared pallets, the
 * pallet and vehicle totals before and after, and the per-line and per-pallet views the report and
 * the palletiser use. DayConsolidator collects entries through Add and must receive every order
 * before Consolidate.
 */
#include "orders/consolidation.h"

#include "planning/loadplan.h"
#include "planning/vehicles/vehicleload.h"
#include "planning/weights.h"
#include "sheets/layerplans.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <utility>

std::optional<OrderPallets> PalletsOf(const OrderResult& result) {
    if (!result.Result || !result.Result->Request.BundlesInOrder)
        return std::nullopt;
    const Calculation& c = *result.Result;
    const LoadPlan& plan = c.Plan;
    const std::int64_t bundles = *c.Request.BundlesInOrder;
    // A plan holding nothing or an empty quantity has no pallets to count, so the order is left
    // out of every total.
    if (plan.Total <= 0 || plan.LayerCount <= 0 || bundles <= 0)
        return std::nullopt;
    OrderPallets pallets;
    pallets.Pallets = PalletsForOrder(bundles, plan.Total);
    pallets.PalletLength = c.Request.Load.PalletLength;
    pallets.PalletWidth = c.Request.Load.PalletWidth;
    if (c.Vehicles && c.Vehicles->Order && c.Vehicles->Capacity.PalletsPerVehicle > 0) {
        pallets.Vehicles = c.Vehicles->Order->Vehicles;
        pallets.PerVehicle = c.Vehicles->Capacity.PalletsPerVehicle;
    }
    // Example: 30 bundles at 12 per pallet leaves last = 6. With 4 bundles per layer, that is 1
    // full layer and 2 bundles on a part layer.
    const std::int64_t last = bundles % plan.Total;
    // A full last pallet stays as it is, and so does every pallet of an order nobody it could
    // be grouped with could be named for.
    if (last == 0 || result.Row.Customer.empty())
        return pallets;
    OrderRemainder r;
    r.Line = result.Row.Line;
    r.Order = result.Row.Order;
    r.Code = result.Row.Code;
    r.Customer = result.Row.Customer;
    r.Date = result.Row.Date;
    r.Bundles = last;
    r.FullLayers = last / plan.LayerCount;
    r.PartialBundles = last % plan.LayerCount;
    // The extent of a full layer as drawn on the pallet, in the frame the pallet was typed in:
    // the orders of a group share their pallet sizes, not the way their plans turned them.
    const LayerPlan layer = TwoBlockLayerPlanOf(c);
    const PlanRect footprint = layer.Footprint;
    // A turned plan lies across the typed pallet, so its footprint axes are swapped back to the
    // typed frame shared by the group.
    r.Stack.LayerLength = plan.Turned ? footprint.Width : footprint.Length;
    r.Stack.LayerWidth = plan.Turned ? footprint.Length : footprint.Width;
    const std::int64_t layers = r.FullLayers + (r.PartialBundles > 0 ? 1 : 0);
    // The part layer counts as a whole layer. With 2 layers of 150.5 mm bundles, ceil(301.0) gives
    // 301 mm.
    r.Stack.HeightMm = static_cast<std::int64_t>(
        std::ceil(static_cast<double>(layers) * c.Request.Load.BundleHeight));
    r.Stack.PartLayer = r.PartialBundles > 0;
    r.Stack.MostHeightMm = static_cast<std::int64_t>(std::floor(plan.StackHeight));
    if (const std::optional<double> bundleKg = BundleWeightKg(c.Request.Weights))
        r.Stack.NetKg = *bundleKg * static_cast<double>(last);
    r.Stack.MostGrossKg = c.Request.Weights.MaxGrossKg;
    r.Stack.TareKg = c.Request.Weights.TareKg;
    for (PlanBundle bundle : layer.Bundles) {
        if (plan.Turned) {
            // Each bundle is mirrored across the diagonal into the typed frame, and its own turn
            // flag flips with it.
            std::swap(bundle.Rect.X, bundle.Rect.Y);
            std::swap(bundle.Rect.Length, bundle.Rect.Width);
            bundle.Turned = !bundle.Turned;
        }
        r.Layer.push_back(bundle);
    }
    r.BundleHeight = c.Request.Load.BundleHeight;
    r.OrderPallets = pallets.Pallets;
    r.Fill = c.Request.Typed.DrawingColour;
    pallets.Remainder = std::move(r);
    return pallets;
}

void DayConsolidator::Add(const OrderResult& result) {
    if (std::optional<OrderPallets> pallets = PalletsOf(result))
        entries.push_back(std::move(*pallets));
}

DayConsolidation DayConsolidator::Consolidate() const {
    DayConsolidation day;
    // Groups in the order their first order stands in the list.
    using Key = std::tuple<std::string, std::string, double, double>;
    std::map<Key, std::size_t> groupOf;
    std::vector<ConsolidatedGroup> groups;
    // Each group's full pallets and the fewest of its orders' pallets a vehicle takes.
    struct Shipping {
        std::int64_t FullPallets = 0, PerVehicle = 0;
    };
    std::vector<Shipping> shipping;
    // An empty day reports no vehicle counts; otherwise every entry must carry vehicles for the
    // counts to be set.
    bool vehicles = !entries.empty();
    std::int64_t vehiclesSeparate = 0, vehiclesConsolidated = 0;
    for (const OrderPallets& entry : entries) {
        day.PalletsSeparate += entry.Pallets;
        day.PalletsConsolidated += entry.Pallets;
        vehicles = vehicles && entry.Vehicles.has_value();
        vehiclesSeparate += entry.Vehicles.value_or(0);
        if (!entry.Remainder) {
            // An order without a remainder keeps its own vehicles in the consolidated count.
            vehiclesConsolidated += entry.Vehicles.value_or(0);
            continue;
        }
        const OrderRemainder& r = *entry.Remainder;
        // The remainder's own pallet leaves the count; its consolidated pallet comes back below.
        --day.PalletsConsolidated;
        const Key key{r.Customer, r.Date, entry.PalletLength, entry.PalletWidth};
        // The first remainder of a key opens the group, so groups keep the list order of their
        // first order.
        const auto [found, added] = groupOf.emplace(key, groups.size());
        if (added) {
            groups.push_back({r.Customer, r.Date, entry.PalletLength, entry.PalletWidth, {}, {}});
            shipping.push_back({0, entry.PerVehicle.value_or(0)});
        }
        groups[found->second].Remainders.push_back(r);
        Shipping& ships = shipping[found->second];
        // The order's pallets other than the remainder's last one are full, and they ride in the
        // group's vehicles.
        ships.FullPallets += entry.Pallets - 1;
        // A group takes the smallest per-vehicle count of its orders. An order without one gives
        // 0, which leaves the group's vehicles uncounted; the vehicle totals are then not reported
        // at all.
        ships.PerVehicle = std::min(ships.PerVehicle, entry.PerVehicle.value_or(0));
    }
    for (std::size_t g = 0; g < groups.size(); ++g) {
        ConsolidatedGroup& group = groups[g];
        std::vector<Segment> segments;
        for (const OrderRemainder& r : group.Remainders)
            segments.push_back(r.Stack);
        group.Answer = ::Consolidate(segments);
        // A remainder alone on its pallet is its order's own last pallet, not a consolidated one.
        for (std::size_t p = 0; p < group.Answer.Pallets.size(); ++p)
            if (group.Answer.Pallets[p].Segments.size() >= 2)
                day.Shared.push_back({static_cast<std::int64_t>(day.Shared.size()) + 1, g, p});
        day.PalletsConsolidated += static_cast<std::int64_t>(group.Answer.Pallets.size());
        if (shipping[g].PerVehicle > 0)
            vehiclesConsolidated +=
                VehiclesForOrder(shipping[g].FullPallets +
                                     static_cast<std::int64_t>(group.Answer.Pallets.size()),
                                 shipping[g].PerVehicle)
                    .Vehicles;
    }
    if (vehicles) {
        day.VehiclesSeparate = vehiclesSeparate;
        day.VehiclesConsolidated = vehiclesConsolidated;
    }
    day.Groups = std::move(groups);
    return day;
}

std::map<std::int64_t, std::int64_t> DayConsolidation::PalletOfLine() const {
    std::map<std::int64_t, std::int64_t> palletOf;
    for (const SharedPallet& shared : Shared)
        for (const std::size_t k : PalletOf(shared).Segments)
            palletOf.emplace(GroupOf(shared).Remainders[k].Line, shared.Number);
    return palletOf;
}

std::vector<ConsolidatedPatternPallet> ConsolidatedPatterns(const DayConsolidation& day) {
    std::vector<ConsolidatedPatternPallet> pallets;
    for (const DayConsolidation::SharedPallet& shared : day.Shared) {
        const ConsolidatedGroup& group = day.GroupOf(shared);
        ConsolidatedPatternPallet pallet{shared.Number, {}};
        // Each pattern segment carries its order's full layer, layer counts and bundle height in
        // the pallet's bottom-to-top order.
        for (const std::size_t k : day.PalletOf(shared).Segments) {
            const OrderRemainder& r = group.Remainders[k];
            pallet.Segments.push_back(
                {r.Layer, r.FullLayers, r.PartialBundles, r.BundleHeight, r.Line, r.Order, r.Code});
        }
        pallets.push_back(std::move(pallet));
    }
    return pallets;
}
