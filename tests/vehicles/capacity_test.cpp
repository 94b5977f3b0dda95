#include "planning/vehicles/vehicleload.h"

#include <gtest/gtest.h>

namespace {

// One case of a vehicle's capacity: the floor, the tiers allowed, the loaded height against
// the inner height, the weights, and what the vehicle takes.
struct CapacityCase {
    const char* Name;
    std::int64_t FloorPallets;
    std::int32_t TiersAllowed;
    double LoadedHeight, InnerHeight;
    std::optional<double> GrossKg, PayloadKg;
    CapacityRefusal Refusal;
    std::int32_t Tiers;
    std::int64_t PerVehicle;
    VehicleLimit LimitedBy;
};

class Capacity : public ::testing::TestWithParam<CapacityCase> {};

TEST_P(Capacity, CountsAndNamesWhatLimitsIt) {
    const CapacityCase& c = GetParam();
    const VehicleCapacity got = CapacityOf(c.FloorPallets, c.TiersAllowed, c.LoadedHeight,
                                           c.InnerHeight, c.GrossKg, c.PayloadKg);
    EXPECT_EQ(got.Refusal, c.Refusal);
    if (c.Refusal != CapacityRefusal::None)
        return;
    EXPECT_EQ(got.Tiers, c.Tiers);
    EXPECT_EQ(got.PalletsPerVehicle, c.PerVehicle);
    EXPECT_EQ(got.LimitedBy, c.LimitedBy);
}

using R = CapacityRefusal;
using L = VehicleLimit;
constexpr auto None = std::nullopt;

INSTANTIATE_TEST_SUITE_P(
    Vehicles, Capacity,
    ::testing::Values(
        CapacityCase{"OneTierAsked", 33, 1, 1000, 2700, None, None, R::None, 1, 33, L::Floor},
        CapacityCase{"SecondTierFits", 33, 2, 1350, 2700, None, None, R::None, 2, 66, L::Floor},
        // 2 x 1351 mm is 2 mm over the roof: the tier is refused and the height says why.
        CapacityCase{"SecondTierRefusedByHeight", 33, 2, 1351, 2700, None, None, R::None, 1, 33,
                     L::Height},
        // 24 t over 750 kg pallets is 32: one short of the floor.
        CapacityCase{"CutByPayload", 33, 1, 1000, 2700, 750.0, 24000.0, R::None, 1, 32, L::Payload},
        CapacityCase{"PayloadCutsTheSecondTier", 33, 2, 1000, 2700, 500.0, 24000.0, R::None, 2, 48,
                     L::Payload},
        // Exactly the payload still counts, and so does a millionth over it from rounding.
        CapacityCase{"PayloadMetExactly", 33, 1, 1000, 2700, 727.27272727, 24000.0, R::None, 1, 33,
                     L::Floor},
        // Without a pallet's weight the payload cannot limit anything.
        CapacityCase{"WeightUnknown", 33, 1, 1000, 2700, None, 24000.0, R::None, 1, 33, L::Floor},
        CapacityCase{"PayloadUnknown", 33, 1, 1000, 2700, 750.0, None, R::None, 1, 33, L::Floor},
        CapacityCase{"PalletTallerThanTheVehicle", 33, 1, 2750, 2700, None, None, R::TooTall, 1, 0,
                     L::Floor},
        CapacityCase{"PalletHeavierThanThePayload", 33, 1, 1000, 2700, 900.0, 800.0, R::TooHeavy, 1,
                     0, L::Floor},
        CapacityCase{"NothingOnTheFloor", 0, 2, 1000, 2700, None, None, R::NoFloorRoom, 1, 0,
                     L::Floor}),
    [](const auto& info) { return std::string(info.param.Name); });

struct OrderCase {
    std::int64_t Pallets, PerVehicle, Vehicles, OnLast;
};

TEST(VehiclesForOrder, FullVehiclesThenTheLastOnesPallets) {
    const OrderCase cases[] = {
        {78, 33, 3, 12}, {66, 33, 2, 33}, {1, 33, 1, 1},  {33, 33, 1, 33},
        {0, 33, 0, 0},   {34, 33, 2, 1},  {-5, 33, 0, 0},
    };
    for (const OrderCase& c : cases) {
        const OrderVehicles got = VehiclesForOrder(c.Pallets, c.PerVehicle);
        EXPECT_EQ(got.Vehicles, c.Vehicles) << c.Pallets;
        EXPECT_EQ(got.PalletsOnLast, c.OnLast) << c.Pallets;
    }
}

} // namespace
