#include "planning/vehicles/vehicles.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <limits>

namespace {

TEST(Vehicles, EachStandardVehicleIsFoundByItsNameAndItsKeyInAnyCase) {
    const std::vector<Vehicle>& table = StandardVehicles();
    ASSERT_EQ(table.size(), 6u);
    for (const Vehicle& v : table) {
        EXPECT_EQ(CheckVehicle(v), VehicleRefusal::None) << v.Key;
        EXPECT_EQ(FindVehicle(table, v.Name), &v);
        EXPECT_EQ(FindVehicle(table, v.Key), &v);
        std::string shouted = v.Key;
        for (char& c : shouted)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_EQ(FindVehicle(table, shouted), &v);
    }
    EXPECT_EQ(FindVehicle(table, "полуприцеп13,6м"), &table[0]);
    EXPECT_EQ(FindVehicle(table, "truck"), nullptr);
    EXPECT_EQ(FindVehicle(table, "  "), nullptr);
}

TEST(Vehicles, OwnVehiclesAreRefusedForWhatWouldMakeThemUseless) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        Vehicle V;
        VehicleRefusal Refusal;
    };
    const Case cases[] = {
        {{"Фургон", "", 7700, 2480, 2600, 12000, 0}, VehicleRefusal::None},
        {{"Фургон", "", 7700, 2480, 2600, std::nullopt, 0}, VehicleRefusal::None},
        {{" ", "", 7700, 2480, 2600, 12000, 0}, VehicleRefusal::EmptyName},
        {{"Фургон", "", 0, 2480, 2600, 12000, 0}, VehicleRefusal::BadSize},
        {{"Фургон", "", 7700, -2480, 2600, 12000, 0}, VehicleRefusal::BadSize},
        {{"Фургон", "", 7700, 2480, nan, 12000, 0}, VehicleRefusal::BadSize},
        {{"Фургон", "", 200001, 2480, 2600, 12000, 0}, VehicleRefusal::BadSize},
        {{"Фургон", "", 7700, 2480, 2600, 0.0, 0}, VehicleRefusal::BadPayload},
        {{"Фургон", "", 7700, 2480, 2600, -1.0, 0}, VehicleRefusal::BadPayload},
        {{"Фургон", "", 7700, 2480, 2600, 12000, 7700}, VehicleRefusal::BadClearance},
        {{"мега-полуприцеп 13,6 м", "", 7700, 2480, 2600, 12000, 0}, VehicleRefusal::NameTaken},
        {{"MEGA", "", 7700, 2480, 2600, 12000, 0}, VehicleRefusal::NameTaken},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckNewVehicle(StandardVehicles(), c.V), c.Refusal) << c.V.Name;
}

TEST(Vehicles, TheFloorIsCutToWholeMillimetresAndLosesTheClearance) {
    const Vehicle own{"Свой", "", 7700.9, 2480.6, 2600, std::nullopt, 0};
    EXPECT_EQ(UsableFloorLength(own), 7700);
    EXPECT_EQ(UsableFloorWidth(own), 2480);
    const Vehicle* trailer = FindVehicle(StandardVehicles(), "trailer");
    ASSERT_NE(trailer, nullptr);
    EXPECT_EQ(UsableFloorLength(*trailer), 13550);
    EXPECT_EQ(UsableFloorWidth(*trailer), 2480);
}

} // namespace
