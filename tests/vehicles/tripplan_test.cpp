#include "planning/vehicles/tripplan.h"
#include "tests/support/casename.h"
#include "tests/vehicles/loadchecker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

namespace {

const Vehicle& Named(const char* key) {
    const Vehicle* vehicle = FindVehicle(StandardVehicles(), key);
    if (vehicle == nullptr)
        throw std::runtime_error(key);
    return *vehicle;
}

// Pallets alike: how many, the footprint, the height, the gross, whether they may stand two
// high, and the stop.
struct Group {
    int Count;
    std::int64_t Length, Width;
    double Height;
    std::optional<double> Kg;
    bool MayStack;
    std::int32_t Stop;
};

std::vector<TripPallet> PalletsOf(const std::vector<Group>& groups) {
    std::vector<TripPallet> pallets;
    std::int64_t order = 0;
    for (const Group& g : groups) {
        ++order;
        for (int i = 0; i < g.Count; ++i)
            pallets.push_back(
                {g.Length, g.Width, g.Height, g.Kg, g.MayStack, g.Stop, order, 100 + g.Stop});
    }
    return pallets;
}

// Trips whose fewest vehicles are known by hand.
struct KnownTrip {
    const char* name;
    const char* Vehicle;
    std::vector<Group> Groups;
    std::size_t Vehicles;
};

void PrintTo(const KnownTrip& trip, std::ostream* out) {
    *out << trip.name;
}

class KnownTrips : public ::testing::TestWithParam<KnownTrip> {};

TEST_P(KnownTrips, TakeTheVehiclesCountedByHand) {
    const KnownTrip& k = GetParam();
    const Vehicle& v = Named(k.Vehicle);
    const std::vector<TripPallet> pallets = PalletsOf(k.Groups);
    const TripPlan plan = PlanTrip(v, pallets);
    EXPECT_TRUE(plan.Refused.empty());
    EXPECT_EQ(plan.Vehicles.size(), k.Vehicles);
    EXPECT_TRUE(plan.Proven);
    EXPECT_TRUE(loadcheck::CheckTrip(v, pallets, plan));
}

const std::optional<double> Unweighed;

INSTANTIATE_TEST_SUITE_P(
    Trips, KnownTrips,
    ::testing::Values(
        // 7 rows of euro pallets (8.4 m) and 4 rows of 1200 x 1000 (4.0 m): 12.4 m of the
        // trailer's 13.55 m.
        KnownTrip{"20 euro and 8 of 1200x1000 share one trailer",
                  "trailer",
                  {{20, 1200, 800, 1800, 500.0, false, 1}, {8, 1200, 1000, 1800, 600.0, false, 1}},
                  1},
        KnownTrip{
            "33 euro fill a trailer", "trailer", {{33, 1200, 800, 1800, Unweighed, false, 1}}, 1},
        KnownTrip{"the 34th euro takes a second trailer",
                  "trailer",
                  {{34, 1200, 800, 1800, Unweighed, false, 1}},
                  2},
        KnownTrip{"27 of 1200x1000 take two trailers",
                  "trailer",
                  {{27, 1000, 1200, 1800, Unweighed, false, 1}},
                  2},
        KnownTrip{
            "11 euro fill a 20 foot box", "20ft", {{11, 1200, 800, 2000, 700.0, false, 1}}, 1},
        KnownTrip{
            "12 euro take two 20 foot boxes", "20ft", {{12, 1200, 800, 2000, 700.0, false, 1}}, 2},
        // 24 t over 750 kg pallets is 32 a trailer.
        KnownTrip{"the payload cuts 33 heavy euro to 32",
                  "trailer",
                  {{33, 1200, 800, 1500, 750.0, false, 1}},
                  2},
        KnownTrip{"66 low euro stand two high in one trailer",
                  "trailer",
                  {{66, 1200, 800, 1200, 300.0, true, 1}},
                  1},
        KnownTrip{"66 low euro that may not stand two high take two trailers",
                  "trailer",
                  {{33, 1200, 800, 1200, 300.0, true, 1}, {33, 1200, 800, 1200, 300.0, false, 1}},
                  2},
        // Each stop's pallets in stretches of their own: 6 rows of two and 4 of three, 10.8 m.
        KnownTrip{"two customers of different pallets share a trailer",
                  "trailer",
                  {{12, 1200, 1000, 1600, 400.0, false, 2}, {12, 1200, 800, 1600, 400.0, false, 1}},
                  1},
        KnownTrip{"three stops fill two trailers",
                  "trailer",
                  {{20, 1200, 800, 1600, 400.0, false, 3},
                   {20, 1200, 800, 1600, 400.0, false, 2},
                   {20, 1200, 800, 1600, 400.0, false, 1}},
                  2}),
    NamedCase{});

// The 20 + 8 of one customer were booked two trailers when the day's vehicles were counted at
// the smallest pallets per vehicle among the orders; planned together they need 12.4 m.
TEST(TripPlan, TwentyEuroAndEightLargerPalletsNeedTwelveAndAHalfMetres) {
    const std::vector<TripPallet> pallets =
        PalletsOf({{20, 1200, 800, 1800, 500.0, false, 1}, {8, 1200, 1000, 1800, 600.0, false, 1}});
    const TripPlan plan = PlanTrip(Named("trailer"), pallets);
    ASSERT_EQ(plan.Vehicles.size(), 1u);
    EXPECT_LE(plan.Vehicles[0].LengthUsed, 12400);
    EXPECT_EQ(plan.Vehicles[0].Pallets.size(), 28u);
    EXPECT_EQ(plan.Vehicles[0].GrossKg, 20 * 500.0 + 8 * 600.0);
    EXPECT_TRUE(plan.Mixed);
}

// Two customers on one trailer: the second stop's pallets go in first, against the front wall,
// and the first stop's come out at the doors without moving them.
TEST(TripPlan, TheLastStopGoesInFirst) {
    const Vehicle& trailer = Named("trailer");
    const std::vector<TripPallet> pallets =
        PalletsOf({{7, 1200, 800, 1600, 400.0, false, 1}, {5, 1200, 1000, 1600, 500.0, false, 2}});
    const TripPlan plan = PlanTrip(trailer, pallets);
    ASSERT_EQ(plan.Vehicles.size(), 1u);
    const LoadedVehicle& v = plan.Vehicles[0];
    EXPECT_EQ(v.Stops, (std::vector<std::int32_t>{1, 2}));
    std::int64_t secondStopEnds = 0, firstStopBegins = trailer.Length;
    for (const LoadedPallet& p : v.Pallets) {
        const bool second = p.Stop == 2;
        EXPECT_EQ(second, p.Number <= 5) << p.Number;
        EXPECT_EQ(pallets[p.Pallet].Stop, p.Stop);
        EXPECT_EQ(pallets[p.Pallet].Customer, 100 + p.Stop);
        if (second)
            secondStopEnds = std::max(secondStopEnds, p.X + p.AlongX);
        else
            firstStopBegins = std::min(firstStopBegins, p.X);
    }
    EXPECT_LE(secondStopEnds, firstStopBegins);
    EXPECT_TRUE(loadcheck::CheckTrip(trailer, pallets, plan));
}

// Each pallet's order and customer come back with it: the caller's ids, untouched.
TEST(TripPlan, EachPalletKeepsItsOrderAndCustomer) {
    std::vector<TripPallet> pallets = PalletsOf({{3, 1200, 800, 1600, 400.0, false, 1}});
    pallets[0].Order = 77;
    pallets[1].Customer = -5;
    const TripPlan plan = PlanTrip(Named("trailer"), pallets);
    ASSERT_EQ(plan.Vehicles.size(), 1u);
    std::vector<std::size_t> seen;
    for (const LoadedPallet& p : plan.Vehicles[0].Pallets)
        seen.push_back(p.Pallet);
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, (std::vector<std::size_t>{0, 1, 2}));
}

// Pallets a vehicle cannot take are refused each with its reason; the others are planned.
struct RefusalCase {
    const char* name;
    const char* Vehicle;
    TripPallet Pallet;
    TripRefusal Why;
};

void PrintTo(const RefusalCase& c, std::ostream* out) {
    *out << c.name;
}

class Refusals : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(Refusals, NameWhyAPalletStaysBehind) {
    const RefusalCase& c = GetParam();
    const Vehicle& v = Named(c.Vehicle);
    const std::vector<TripPallet> pallets = {c.Pallet, {1200, 800, 1000, 300.0, false, 1, 0, 0}};
    const TripPlan plan = PlanTrip(v, pallets);
    if (c.Why == TripRefusal::None) {
        EXPECT_TRUE(plan.Refused.empty());
    } else {
        ASSERT_EQ(plan.Refused.size(), 1u);
        EXPECT_EQ(plan.Refused[0].Pallet, 0u);
        EXPECT_EQ(plan.Refused[0].Why, c.Why);
    }
    EXPECT_TRUE(loadcheck::CheckTrip(v, pallets, plan));
}

using Why = TripRefusal;

INSTANTIATE_TEST_SUITE_P(
    Pallets, Refusals,
    ::testing::Values(
        // A 20-foot box opens 2261 mm high, though it is 2350 mm inside.
        RefusalCase{"a load 10 mm over the box's door",
                    "20ft",
                    {1200, 800, 2271, 500.0, false, 1, 0, 0},
                    Why::TallerThanDoor},
        RefusalCase{"a load as high as the box's door",
                    "20ft",
                    {1200, 800, 2261, 500.0, false, 1, 0, 0},
                    Why::None},
        RefusalCase{"a 2300 mm load and a 20 foot box",
                    "20ft",
                    {1200, 800, 2300, 500.0, false, 1, 0, 0},
                    Why::TallerThanDoor},
        RefusalCase{"a load 10 mm over the high cube's door",
                    "40hc",
                    {1200, 800, 2576, 500.0, false, 1, 0, 0},
                    Why::TallerThanDoor},
        RefusalCase{"a load as high as the high cube's door",
                    "40hc",
                    {1200, 800, 2566, 500.0, false, 1, 0, 0},
                    Why::None},
        // The trailer's doors open its whole section; the forklift needs 50 mm above the load.
        RefusalCase{"a load without room above it",
                    "trailer",
                    {1200, 800, 2651, 500.0, false, 1, 0, 0},
                    Why::TooTall},
        RefusalCase{"a load with just the room above it",
                    "trailer",
                    {1200, 800, 2650, 500.0, false, 1, 0, 0},
                    Why::None},
        // The box's 2286 mm door is wider than its floor less the play: the floor refuses.
        RefusalCase{"wider than the box both ways",
                    "20ft",
                    {2300, 2290, 1000, 500.0, false, 1, 0, 0},
                    Why::OffFloor},
        // Through the trailer's doors, but wider than its floor less the play.
        RefusalCase{"wider than the floor with the play",
                    "trailer",
                    {2450, 2440, 1000, 500.0, false, 1, 0, 0},
                    Why::OffFloor},
        RefusalCase{"heavier than the payload",
                    "swap",
                    {1200, 800, 1000, 13600.0, false, 1, 0, 0},
                    Why::TooHeavy},
        RefusalCase{"a height that is no number",
                    "trailer",
                    {1200, 800, std::nan(""), 500.0, false, 1, 0, 0},
                    Why::BadSizes},
        RefusalCase{
            "a negative weight", "trailer", {1200, 800, 1000, -1.0, false, 1, 0, 0}, Why::BadSizes},
        RefusalCase{
            "no footprint", "trailer", {0, 800, 1000, 500.0, false, 1, 0, 0}, Why::BadSizes}),
    NamedCase{});

// A door narrower than a pallet's length lets it in lengthwise only: every pallet stands with
// its narrow side across, though crosswise rows would hold more.
TEST(TripPlan, ANarrowDoorLetsPalletsInOneWayOnly) {
    Vehicle van;
    van.Name = "Фургон";
    van.Length = 3400;
    van.Width = 2400;
    van.Height = 2400;
    van.Door = DoorOpening{1100, 2300};
    const std::vector<TripPallet> pallets = PalletsOf({{6, 1200, 1000, 1500, Unweighed, false, 1}});
    const TripPlan plan = PlanTrip(van, pallets);
    ASSERT_EQ(plan.Vehicles.size(), 2u);
    for (const LoadedVehicle& v : plan.Vehicles)
        for (const LoadedPallet& p : v.Pallets)
            EXPECT_EQ(p.AlongY, 1000);
    EXPECT_TRUE(loadcheck::CheckTrip(van, pallets, plan));
    // A pallet wider than the door both ways stays behind, and says why.
    const TripPlan wide = PlanTrip(van, {{1200, 1150, 1500, std::nullopt, false, 1, 0, 0}});
    ASSERT_EQ(wide.Refused.size(), 1u);
    EXPECT_EQ(wide.Refused[0].Why, TripRefusal::WiderThanDoor);
    // With the whole section open, three crosswise rows of two: one van.
    van.Door.reset();
    EXPECT_EQ(PlanTrip(van, pallets).Vehicles.size(), 1u);
}

// The forklift's room: two 1240 mm pallets do not stand side by side across a 2480 mm body, and
// two 1350 mm pallets are not stacked under a 2700 mm roof.
TEST(TripPlan, TheForkliftKeepsItsPlayAcrossAndItsRoomAbove) {
    const Vehicle& trailer = Named("trailer");
    const std::vector<TripPallet> wide = PalletsOf({{2, 1240, 1240, 1000, 400.0, false, 1}});
    TripPlan plan = PlanTrip(trailer, wide);
    ASSERT_EQ(plan.Vehicles.size(), 1u);
    for (const LoadedPallet& p : plan.Vehicles[0].Pallets)
        EXPECT_EQ(p.Y, 0);
    const std::vector<TripPallet> fit = PalletsOf({{2, 1215, 1215, 1000, 400.0, false, 1}});
    plan = PlanTrip(trailer, fit);
    ASSERT_EQ(plan.Vehicles.size(), 1u);
    EXPECT_EQ(plan.Vehicles[0].LengthUsed, 1215);

    const std::vector<TripPallet> tall = PalletsOf({{2, 1200, 800, 1350, 400.0, true, 1}});
    plan = PlanTrip(trailer, tall);
    ASSERT_EQ(plan.Vehicles.size(), 1u);
    for (const LoadedPallet& p : plan.Vehicles[0].Pallets)
        EXPECT_EQ(p.Tier, 0);
    const std::vector<TripPallet> low = PalletsOf({{2, 1200, 800, 1325, 400.0, true, 1}});
    plan = PlanTrip(trailer, low);
    ASSERT_EQ(plan.Vehicles.size(), 1u);
    EXPECT_EQ(plan.Vehicles[0].Pallets[1].Tier, 1);
    EXPECT_EQ(plan.Vehicles[0].Pallets[1].Base, 1325);
    EXPECT_TRUE(loadcheck::CheckTrip(trailer, low, plan));
}

// A pallet stands on another only where both allow it, within its footprint, of the same stop,
// and no heavier.
TEST(TripPlan, APalletStandsOnAnotherOnlyWhereBothAllowIt) {
    const Vehicle& trailer = Named("trailer");
    struct Case {
        const char* name;
        TripPallet Lower, Upper;
        bool Stacked;
    };
    const Case cases[] = {
        {"both allow it",
         {1200, 800, 1000, 400.0, true, 1},
         {1200, 800, 1000, 300.0, true, 1},
         true},
        {"the lower does not",
         {1200, 800, 1000, 400.0, false, 1},
         {1200, 800, 1000, 300.0, true, 1},
         false},
        {"the upper does not",
         {1200, 800, 1000, 400.0, true, 1},
         {1200, 800, 1000, 300.0, false, 1},
         false},
        {"a smaller one on a larger",
         {1200, 1000, 1000, 400.0, true, 1},
         {1200, 800, 1000, 300.0, true, 1},
         true},
        {"a larger one on a smaller",
         {1200, 800, 1000, 400.0, true, 1},
         {1200, 1000, 1000, 300.0, true, 1},
         false},
        {"equal weights",
         {1200, 800, 1000, 400.0, true, 1},
         {1200, 800, 1000, 400.0, true, 1},
         true},
        {"other stops",
         {1200, 800, 1000, 400.0, true, 2},
         {1200, 800, 1000, 300.0, true, 1},
         false},
    };
    for (const Case& c : cases) {
        const std::vector<TripPallet> pallets = {c.Lower, c.Upper};
        const TripPlan plan = PlanTrip(trailer, pallets);
        ASSERT_EQ(plan.Vehicles.size(), 1u) << c.name;
        const std::vector<LoadedPallet>& placed = plan.Vehicles[0].Pallets;
        EXPECT_EQ(placed[1].Tier == 1, c.Stacked) << c.name;
        if (c.Stacked) {
            // The heavier, or larger, below.
            EXPECT_EQ(placed[0].Pallet, 0u) << c.name;
        }
        EXPECT_TRUE(loadcheck::CheckTrip(trailer, pallets, plan)) << c.name;
    }
}

// Trips planned side by side on two threads give each the plan it gets alone.
TEST(TripPlan, TripsPlannedTogetherGetThePlansTheyGetAlone) {
    const Vehicle& trailer = Named("trailer");
    std::vector<std::vector<TripPallet>> trips;
    for (int t = 0; t < 6; ++t)
        trips.push_back(PalletsOf({{10 + 7 * t, 1200, 800, 1500, 350.0 + 60 * t, t % 2 == 0, 2},
                                   {4 + 3 * t, 1200, 1000, 1700, 500.0, false, 1}}));
    const std::vector<TripPlan> together = PlanTrips(trailer, trips, 2);
    ASSERT_EQ(together.size(), trips.size());
    std::int64_t vehicles = 0;
    for (std::size_t t = 0; t < trips.size(); ++t) {
        const TripPlan alone = PlanTrip(trailer, trips[t]);
        ASSERT_EQ(together[t].Vehicles.size(), alone.Vehicles.size()) << t;
        for (std::size_t k = 0; k < alone.Vehicles.size(); ++k) {
            const auto& a = alone.Vehicles[k].Pallets;
            const auto& b = together[t].Vehicles[k].Pallets;
            ASSERT_EQ(a.size(), b.size());
            for (std::size_t i = 0; i < a.size(); ++i)
                EXPECT_TRUE(a[i].Pallet == b[i].Pallet && a[i].X == b[i].X && a[i].Y == b[i].Y);
        }
        vehicles += static_cast<std::int64_t>(alone.Vehicles.size());
        EXPECT_TRUE(loadcheck::CheckTrip(trailer, trips[t], together[t])) << t;
    }
    EXPECT_EQ(CountVehicles(together).Vehicles, vehicles);
    EXPECT_EQ(CountVehicles(together).Trips, 6);
}

// A trip too mixed for the table of every mixture within the budget still gets a sound plan,
// each footprint in stretches of its own, and says so.
TEST(TripPlan, ABudgetTooSmallForTheMixturesStillGivesASoundPlan) {
    const Vehicle& trailer = Named("trailer");
    const std::vector<TripPallet> pallets =
        PalletsOf({{20, 1200, 800, 1800, 500.0, false, 1}, {8, 1200, 1000, 1800, 600.0, false, 1}});
    TripBudget small;
    small.Floor.Steps = 2000;
    const TripPlan plan = PlanTrip(trailer, pallets, small);
    EXPECT_FALSE(plan.Mixed);
    EXPECT_TRUE(loadcheck::CheckTrip(trailer, pallets, plan));
    // Rows alone: 6 rows of three and one of two euro (8 m), 4 rows of two (4 m): one trailer.
    EXPECT_EQ(plan.Vehicles.size(), 1u);
}

TEST(TripPlan, AnEmptyTripNeedsNoVehicle) {
    const TripPlan plan = PlanTrip(Named("trailer"), {});
    EXPECT_TRUE(plan.Vehicles.empty());
    EXPECT_TRUE(plan.Proven);
    EXPECT_EQ(plan.LowerBound, 0);
}

} // namespace
