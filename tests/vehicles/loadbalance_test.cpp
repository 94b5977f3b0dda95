#include "planning/vehicles/loadbalance.h"
#include "planning/vehicles/tripplan.h"
#include "tests/support/casename.h"
#include "tests/vehicles/loadchecker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

namespace {

const Vehicle& Named(const char* key) {
    const Vehicle* vehicle = FindVehicle(StandardVehicles(), key);
    if (vehicle == nullptr)
        throw std::runtime_error(key);
    return *vehicle;
}

bool Breaks(const LoadBalance& b, BalanceLimit limit) {
    return std::find(b.Exceeded.begin(), b.Exceeded.end(), limit) != b.Exceeded.end();
}

// `kg` spread evenly over the floor from `from` to `to` mm, in pieces a metre long.
std::vector<FloorWeight> Spread(double kg, double from, double to) {
    std::vector<FloorWeight> weights;
    const int pieces = static_cast<int>((to - from) / 1000 + 0.5);
    for (int i = 0; i < pieces; ++i)
        weights.push_back({from + (to - from) * (i + 0.5) / pieces, kg / pieces});
    return weights;
}

// 24 t on the trailer, whose kingpin stands 1.6 m behind the front wall and the middle of its
// axle group 9.3 m: the load's share on the axles is 24 t x (centre - 1.6 m) / 7.7 m, and the
// empty trailer adds 2.3 t to the kingpin and 4.5 t to the axles.
struct BalanceCase {
    const char* name;
    double From, To;
    double Centre, Kingpin, Axles;
    std::vector<BalanceLimit> Exceeded;
};

void PrintTo(const BalanceCase& c, std::ostream* out) {
    *out << c.name;
}

class TrailerBalance : public ::testing::TestWithParam<BalanceCase> {};

TEST_P(TrailerBalance, GivesTheCentreAndTheLoadsOnKingpinAndAxles) {
    const BalanceCase& c = GetParam();
    const LoadBalance b = BalanceOf(Named("trailer"), Spread(24000, c.From, c.To));
    EXPECT_NEAR(b.LoadKg, 24000, 1e-6);
    EXPECT_NEAR(b.CentreMm, c.Centre, 1e-6);
    ASSERT_TRUE(b.KingpinKg && b.AxlesKg);
    EXPECT_NEAR(*b.KingpinKg, c.Kingpin, 0.5);
    EXPECT_NEAR(*b.AxlesKg, c.Axles, 0.5);
    EXPECT_EQ(b.Exceeded, c.Exceeded);
}

INSTANTIATE_TEST_SUITE_P(
    Loads, TrailerBalance,
    ::testing::Values(
        // 33 euro pallets stand on the first 13.2 m.
        BalanceCase{"24 t spread over the floor", 0, 13200, 6600, 10716, 20084, {}},
        BalanceCase{"24 t on the last 6 m",
                    7550,
                    13550,
                    10550,
                    -1596,
                    32396,
                    {BalanceLimit::KingpinLifted, BalanceLimit::Axles}},
        BalanceCase{"24 t on the first 6 m", 0, 6000, 3000, 21936, 8864, {BalanceLimit::Kingpin}}),
    NamedCase{});

TEST(LoadBalance, TheCentresThatKeepEveryLimitBoundTheLoad) {
    const Vehicle& trailer = Named("trailer");
    const CentreSpan span = AllowedCentres(trailer, 24000);
    // The kingpin's 12 t and the axles' 24 t.
    EXPECT_NEAR(span.Lowest, 9300 - 9700.0 * 7700 / 24000, 1e-6);
    EXPECT_NEAR(span.Highest, 1600 + 19500.0 * 7700 / 24000, 1e-6);
    for (const double centre : {span.Lowest, span.Highest, (span.Lowest + span.Highest) / 2})
        EXPECT_TRUE(ExceededAt(trailer, 24000, centre).empty()) << centre;
    for (const double centre : {span.Lowest - 1, span.Highest + 1})
        EXPECT_FALSE(ExceededAt(trailer, 24000, centre).empty()) << centre;
    // A container keeps the centre within 5 % of its length of the middle.
    const Vehicle& box = Named("20ft");
    const CentreSpan band = AllowedCentres(box, 10000);
    EXPECT_NEAR(band.Lowest, 5867 * 0.45, 1e-6);
    EXPECT_NEAR(band.Highest, 5867 * 0.55, 1e-6);
    EXPECT_FALSE(box.Axles);
    EXPECT_EQ(BalanceOf(box, {{1000, 5000}}).Exceeded,
              (std::vector<BalanceLimit>{BalanceLimit::CentreBand}));
}

std::vector<TripPallet> Euro(int count, double kg, std::int32_t stop = 1) {
    return std::vector<TripPallet>(static_cast<std::size_t>(count),
                                   TripPallet{1200, 800, 1500, kg, false, stop, 0, 0});
}

// 10 pallets of 1.9 t and 23 of 217 kg listed heavy first: loaded as listed, the heavy ones
// stand in the first rows and put 20.7 t on the kingpin. The planner spends the loading order
// on the balance and every limit holds.
TEST(LoadBalance, HeavyPalletsArePlacedSoEveryLimitHolds) {
    std::vector<TripPallet> pallets = Euro(10, 1900);
    const std::vector<TripPallet> light = Euro(23, 5000.0 / 23);
    pallets.insert(pallets.end(), light.begin(), light.end());
    const Vehicle& trailer = Named("trailer");
    // The same trailer without its axles' figures loads the pallets as listed.
    Vehicle unbound = trailer;
    unbound.Name = "Без осей";
    unbound.Axles.reset();
    const TripPlan asListed = PlanTrip(unbound, pallets);
    ASSERT_EQ(asListed.Vehicles.size(), 1u);
    std::vector<FloorWeight> listed;
    for (const LoadedPallet& p : asListed.Vehicles[0].Pallets)
        listed.push_back({p.X + p.AlongX / 2.0, *pallets[p.Pallet].GrossKg});
    const LoadBalance naive = BalanceOf(trailer, listed);
    EXPECT_TRUE(Breaks(naive, BalanceLimit::Kingpin));

    const TripPlan plan = PlanTrip(trailer, pallets);
    ASSERT_EQ(plan.Vehicles.size(), 1u);
    const VehicleBalance& balance = plan.Vehicles[0].Balance;
    ASSERT_TRUE(balance.Known);
    EXPECT_TRUE(balance.Figures.Exceeded.empty());
    EXPECT_FALSE(balance.NoOrderHolds);
    EXPECT_LE(*balance.Figures.KingpinKg, 12000 * (1 + 1e-6));
    EXPECT_LE(*balance.Figures.AxlesKg, 24000 * (1 + 1e-6));
    EXPECT_TRUE(loadcheck::CheckTrip(trailer, pallets, plan));
}

// Where the stops decide, no order helps: 13 t for the second stop stands against the front
// wall whatever the order, and the kingpin takes over 12 t. The plan says so and which limit.
TEST(LoadBalance, WhereNoOrderKeepsTheLimitsThePlanSaysWhich) {
    std::vector<TripPallet> pallets = Euro(10, 1300, 2);
    const std::vector<TripPallet> light = Euro(10, 50, 1);
    pallets.insert(pallets.end(), light.begin(), light.end());
    const Vehicle& trailer = Named("trailer");
    const TripPlan plan = PlanTrip(trailer, pallets);
    ASSERT_EQ(plan.Vehicles.size(), 1u);
    const VehicleBalance& balance = plan.Vehicles[0].Balance;
    EXPECT_TRUE(Breaks(balance.Figures, BalanceLimit::Kingpin));
    EXPECT_TRUE(balance.NoOrderHolds);
    EXPECT_TRUE(loadcheck::CheckTrip(trailer, pallets, plan));
    // The same pallets for one customer: the light ones may go first, and the limits hold.
    for (TripPallet& p : pallets)
        p.Stop = 1;
    const TripPlan together = PlanTrip(trailer, pallets);
    EXPECT_TRUE(together.Vehicles.at(0).Balance.Figures.Exceeded.empty());
}

// Five heavy pallets in a 20-foot box stand from the front wall: their centre is far from the
// middle, and no order of five alike moves it.
TEST(LoadBalance, AContainerPartlyLoadedFromTheFrontWallMissesTheBand) {
    const Vehicle& box = Named("20ft");
    const std::vector<TripPallet> pallets = Euro(5, 1000);
    const TripPlan plan = PlanTrip(box, pallets);
    ASSERT_EQ(plan.Vehicles.size(), 1u);
    const VehicleBalance& balance = plan.Vehicles[0].Balance;
    EXPECT_TRUE(Breaks(balance.Figures, BalanceLimit::CentreBand));
    EXPECT_TRUE(balance.NoOrderHolds);
    EXPECT_FALSE(balance.Figures.KingpinKg);
    EXPECT_TRUE(loadcheck::CheckTrip(box, pallets, plan));
}

TEST(LoadBalance, AnUnknownWeightLeavesTheBalanceUnknown) {
    std::vector<TripPallet> pallets = Euro(5, 700);
    pallets[2].GrossKg.reset();
    const TripPlan plan = PlanTrip(Named("trailer"), pallets);
    ASSERT_EQ(plan.Vehicles.size(), 1u);
    EXPECT_FALSE(plan.Vehicles[0].Balance.Known);
    EXPECT_FALSE(plan.Vehicles[0].GrossKg);
}

} // namespace
