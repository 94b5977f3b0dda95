#pragma once

#include "orders/orderrun.h"
#include "planning/consolidation/consolidation.h"
#include "planning/layerplan/layerplan.h"
#include "render/canvas.h"
#include "sheets/consolidatedpattern.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

// The consolidated pallets of an order list: the orders of one customer for one date on the
// same pallet sizes are a group, and the remainders of its orders (each order's last pallet,
// when it is not full) ride together on the fewest pallets the stacking rules allow. Orders
// without a customer are not grouped; full pallets stay as they are.

// One order's remainder, as its own last pallet would carry it.
struct OrderRemainder {
    std::int64_t Line = 0;
    std::string Order, Code, Customer, Date;
    std::int64_t Bundles = 0;        // on the last pallet
    std::int64_t FullLayers = 0;     // of them
    std::int64_t PartialBundles = 0; // on the part layer on top, 0 when none
    Segment Stack;
    // A full layer of the order bundle by bundle in placing order, in the frame the pallet was
    // typed in (a plan that turned the pallet turned back), and the bundle's height: what the
    // consolidated pallet's pattern and pictures stack.
    std::vector<PlanBundle> Layer;
    double BundleHeight = 0;
    // The order's pallets, this last one among them, and its product's colour in the pictures.
    std::int64_t OrderPallets = 0;
    Colour Fill = clSilver;
};

// What an order contributes: its pallets, and its remainder when it has one and may be grouped.
struct OrderPallets {
    std::int64_t Pallets = 0;
    std::optional<OrderRemainder> Remainder;
    double PalletLength = 0, PalletWidth = 0;
    // With a vehicle chosen for the list: the vehicles the order fills on its own, and the
    // loaded pallets of the order one vehicle takes.
    std::optional<std::int64_t> Vehicles, PerVehicle;
};

// The order's contribution, or none for an order without a result or without a quantity.
std::optional<OrderPallets> PalletsOf(const OrderResult& result);

struct ConsolidatedGroup {
    std::string Customer, Date;
    double PalletLength = 0, PalletWidth = 0;
    std::vector<OrderRemainder> Remainders;
    Consolidation Answer;
};

struct DayConsolidation {
    std::vector<ConsolidatedGroup> Groups;
    // Every pallet of the orders with a quantity, as they would go separately, and with the
    // remainders of each group consolidated.
    std::int64_t PalletsSeparate = 0, PalletsConsolidated = 0;
    // With a vehicle chosen for the list (every order then has its vehicles): the vehicles of
    // every order on its own, and those of the consolidated list, in which a group's pallets (its
    // orders' full pallets and its consolidated ones: one customer's delivery of a date) share
    // their vehicles at the fewest pallets a vehicle takes of any of its orders, and every other
    // order fills its own.
    std::optional<std::int64_t> VehiclesSeparate, VehiclesConsolidated;
    // The consolidated pallets, numbered from 1 through the day in the order of the groups:
    // those of two or more orders only, a remainder alone on its pallet being its order's own
    // last pallet. Each names its group and its pallet in the group's answer.
    struct SharedPallet {
        std::int64_t Number = 0;
        std::size_t Group = 0, Pallet = 0;
    };
    std::vector<SharedPallet> Shared;

    const ConsolidatedGroup& GroupOf(const SharedPallet& shared) const {
        return Groups[shared.Group];
    }
    const ConsolidatedPallet& PalletOf(const SharedPallet& shared) const {
        return Groups[shared.Group].Answer.Pallets[shared.Pallet];
    }
    // The consolidated pallet each line's remainder rides on; lines not consolidated are absent.
    std::map<std::int64_t, std::int64_t> PalletOfLine() const;
};

// Collects the orders as they are calculated, then consolidates each group.
class DayConsolidator {
  public:
    void Add(const OrderResult& result);
    DayConsolidation Consolidate() const;

  private:
    std::vector<OrderPallets> entries;
};

// The day's consolidated pallets bundle by bundle, for the palletiser's file and the pictures.
std::vector<ConsolidatedPatternPallet> ConsolidatedPatterns(const DayConsolidation& day);
