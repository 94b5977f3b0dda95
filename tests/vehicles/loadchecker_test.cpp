#include "tests/support/casename.h"
#include "tests/vehicles/loadchecker.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace {

// The checker is what the plans' tests lean on: each fault it looks for, put into a sound plan
// by hand, must be caught.

const Vehicle& Trailer() {
    return *FindVehicle(StandardVehicles(), "trailer");
}

// Two stops, two tiers: the second stop's two stacked pallets first, then the first stop's row.
std::vector<TripPallet> Pallets() {
    return {
        {1200, 800, 1200, 500.0, true, 2, 1, 1},  {1200, 800, 1200, 400.0, true, 2, 1, 1},
        {1200, 800, 1500, 600.0, false, 1, 2, 2}, {1200, 800, 1500, 600.0, false, 1, 2, 2},
        {1200, 800, 1500, 600.0, false, 1, 2, 2},
    };
}

TripPlan SoundPlan() {
    return PlanTrip(Trailer(), Pallets());
}

struct Fault {
    const char* name;
    std::function<void(LoadedVehicle&)> Make;
};

void PrintTo(const Fault& fault, std::ostream* out) {
    *out << fault.name;
}

class CheckerFaults : public ::testing::TestWithParam<Fault> {};

TEST_P(CheckerFaults, AreCaught) {
    TripPlan plan = SoundPlan();
    ASSERT_TRUE(loadcheck::CheckTrip(Trailer(), Pallets(), plan));
    ASSERT_EQ(plan.Vehicles.size(), 1u);
    ASSERT_EQ(plan.Vehicles[0].Pallets.size(), 5u);
    ASSERT_EQ(plan.Vehicles[0].Pallets[1].Tier, 1);
    GetParam().Make(plan.Vehicles[0]);
    EXPECT_FALSE(loadcheck::CheckTrip(Trailer(), Pallets(), plan));
}

LoadedPallet& At(LoadedVehicle& v, std::size_t number) {
    return v.Pallets[number - 1];
}

INSTANTIATE_TEST_SUITE_P(
    Plans, CheckerFaults,
    ::testing::Values(
        Fault{"two pallets on one place", [](LoadedVehicle& v) { At(v, 4).Y = At(v, 3).Y; }},
        Fault{"past the doors' play",
              [](LoadedVehicle& v) { At(v, 5).X = 13600 - At(v, 5).AlongX; }},
        Fault{"past the side play", [](LoadedVehicle& v) { At(v, 5).Y = 2480 - At(v, 5).AlongY; }},
        Fault{"sizes not its own", [](LoadedVehicle& v) { At(v, 3).AlongX = 1000; }},
        Fault{"turned without saying",
              [](LoadedVehicle& v) { At(v, 3).Turned = !At(v, 3).Turned; }},
        Fault{"numbers out of order",
              [](LoadedVehicle& v) { std::swap(At(v, 3).Number, At(v, 4).Number); }},
        Fault{"a later stop in the way",
              [](LoadedVehicle& v) {
                  std::swap(At(v, 1).X, At(v, 3).X);
                  std::swap(At(v, 2).X, At(v, 3).X);
                  At(v, 2).X = At(v, 1).X;
              }},
        Fault{"set down behind a pallet already standing",
              [](LoadedVehicle& v) { std::swap(v.Pallets[2], v.Pallets[0]); }},
        Fault{"a tier floating", [](LoadedVehicle& v) { At(v, 2).Base += 10; }},
        Fault{"a tier on nothing", [](LoadedVehicle& v) { At(v, 2).X += 2000; }},
        Fault{"the stops not the pallets'", [](LoadedVehicle& v) { v.Stops = {1}; }},
        Fault{"a gross that is not the pallets'", [](LoadedVehicle& v) { *v.GrossKg += 1; }},
        Fault{"a centre that is not the moments'",
              [](LoadedVehicle& v) { v.Balance.Figures.CentreMm += 10; }},
        Fault{"axle loads that are not the moments'",
              [](LoadedVehicle& v) { *v.Balance.Figures.AxlesKg += 10; }},
        Fault{"a limit said broken that holds",
              [](LoadedVehicle& v) { v.Balance.Figures.Exceeded.push_back(BalanceLimit::Axles); }},
        Fault{"a pallet loaded twice", [](LoadedVehicle& v) { At(v, 5).Pallet = 2; }}),
    NamedCase{});

TEST(LoadChecker, CatchesAPalletOverTheDoorOrUnderNoRoom) {
    Vehicle low = Trailer();
    low.Name = "Низкий";
    low.Door = DoorOpening{2480, 1400};
    EXPECT_FALSE(loadcheck::CheckTrip(low, Pallets(), SoundPlan()));
    Vehicle roof = Trailer();
    roof.Height = 2440;
    EXPECT_FALSE(loadcheck::CheckTrip(roof, Pallets(), SoundPlan()));
    roof.Height = 2450;
    EXPECT_TRUE(loadcheck::CheckTrip(roof, Pallets(), SoundPlan()));
}

TEST(LoadChecker, CatchesPalletsLostOrOverThePayload) {
    TripPlan lost = SoundPlan();
    lost.Vehicles[0].Pallets.pop_back();
    EXPECT_FALSE(loadcheck::CheckTrip(Trailer(), Pallets(), lost));
    Vehicle weak = Trailer();
    weak.PayloadKg = 2000;
    EXPECT_FALSE(loadcheck::CheckTrip(weak, Pallets(), SoundPlan()));
}

} // namespace
