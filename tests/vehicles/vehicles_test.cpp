/*
 * Checks the vehicle table and its checks. The six standard vehicles are looked up by name and
 * key, and own vehicles are refused by size, payload, clearance, door, axles and centre band. The
 * named vehicles' doors, axles and usable space are held to fixed figures. Vehicles are built by
 * aggregate initialisation, so every case list depends on the order of Vehicle's fields.
 */
#include "planning/vehicles/vehicles.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <limits>

namespace {

TEST(Vehicles, EachStandardVehicleIsFoundByItsNameAndItsKeyInAnyCase) {
    const std::vector<Vehicle>& table = StandardVehicles();
    // The count must match the six keys the named-vehicles test lists, so neither test silently
    // covers fewer vehicles.
    ASSERT_EQ(table.size(), 6u);
    for (const Vehicle& v : table) {
        EXPECT_EQ(CheckVehicle(v), VehicleRefusal::None) << v.Key;
        // FindVehicle must hand back the address of the table's own entry, so identity is
        // compared, not equal contents.
        EXPECT_EQ(FindVehicle(table, v.Name), &v);
        EXPECT_EQ(FindVehicle(table, v.Key), &v);
        std::string shouted = v.Key;
        // The cast to unsigned char keeps toupper defined for bytes above 127; the Cyrillic names
        // are not uppercased, only the keys.
        for (char& c : shouted)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_EQ(FindVehicle(table, shouted), &v);
    }
    // A spelling without the blanks is expected to find the first vehicle.
    EXPECT_EQ(FindVehicle(table, "полуприцеп13,6м"), &table[0]);
    EXPECT_EQ(FindVehicle(table, "truck"), nullptr);
    // Blank input matches nothing rather than an empty or blank name.
    EXPECT_EQ(FindVehicle(table, "  "), nullptr);
}

TEST(Vehicles, OwnVehiclesAreRefusedForWhatWouldMakeThemUseless) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        Vehicle V;
        VehicleRefusal Refusal;
    };
    // Fields run name, key, length, width, height, payload (optional), clearance. A clearance
    // equal to the length leaves no floor; 200001 mm is past the size limit; a missing payload is
    // allowed but zero or negative is not.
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
    // CheckNewVehicle also compares against the standard table, so "MEGA" is refused like the full
    // name, whatever its case.
    for (const Case& c : cases)
        EXPECT_EQ(CheckNewVehicle(StandardVehicles(), c.V), c.Refusal) << c.V.Name;
}

// The doors, the forklift's room, the axles and the centre band of a vehicle of one's own.
TEST(Vehicles, OwnDoorsRoomAndAxlesAreRefusedWhereTheyMakeNoSense) {
    // Each case changes one figure of this otherwise accepted layout.
    const AxleLayout axles{1600, 9300, 2300, 4500, 12000, 24000};
    struct Case {
        const char* Name;
        // A plain function pointer works because every lambda below captures nothing.
        void (*Change)(Vehicle&);
        VehicleRefusal Refusal;
    };
    const Case cases[] = {
        {"sound", [](Vehicle&) {}, VehicleRefusal::None},
        {"width play leaves no floor", [](Vehicle& v) { v.WidthClearance = 2480; },
         VehicleRefusal::BadClearance},
        {"room above leaves no height", [](Vehicle& v) { v.HeightClearance = 2600; },
         VehicleRefusal::BadClearance},
        {"negative room above", [](Vehicle& v) { v.HeightClearance = -1; },
         VehicleRefusal::BadClearance},
        {"a door as the section",
         [](Vehicle& v) {
             // A door exactly as wide and high as the inside is accepted; one millimetre wider is
             // refused.
             v.Door = DoorOpening{2480, 2600};
         },
         VehicleRefusal::None},
        {"a door wider than inside",
         [](Vehicle& v) {
             v.Door = DoorOpening{2481, 2500};
         },
         VehicleRefusal::BadDoor},
        {"a door of no height",
         [](Vehicle& v) {
             v.Door = DoorOpening{2400, 0};
         },
         VehicleRefusal::BadDoor},
        {"axles behind the kingpin", [](Vehicle& v) { v.Axles->AxlesMm = 1600; },
         VehicleRefusal::BadAxles},
        {"a limit below the empty share", [](Vehicle& v) { v.Axles->KingpinLimitKg = 2000; },
         VehicleRefusal::BadAxles},
        {"an axle figure that is no number",
         [](Vehicle& v) { v.Axles->EmptyAxlesKg = std::numeric_limits<double>::quiet_NaN(); },
         VehicleRefusal::BadAxles},
        {"a band of 5 %", [](Vehicle& v) { v.CentreBand = 0.05; }, VehicleRefusal::None},
        {"a band of nothing", [](Vehicle& v) { v.CentreBand = 0.0; },
         VehicleRefusal::BadCentreBand},
        {"a band past the floor", [](Vehicle& v) { v.CentreBand = 0.6; },
         VehicleRefusal::BadCentreBand},
    };
    for (const Case& c : cases) {
        // The vehicle is rebuilt on every pass, so each change is checked alone against the sound
        // vehicle.
        Vehicle v{"Фургон", "", 13600, 2480, 2600, 24000, 0};
        v.Axles = axles;
        c.Change(v);
        EXPECT_EQ(CheckVehicle(v), c.Refusal) << c.Name;
    }
}

// The named vehicles: the containers' doors as ISO 1496-1 gives them, whole sections at the
// trailers' and swap body's doors, the trailers' axles, and 50 mm of room every way.
TEST(Vehicles, TheNamedVehiclesHaveTheirDoorsAxlesAndRoom) {
    struct Case {
        const char* Key;
        double DoorWidth, DoorHeight;
        bool Axles, Band;
    };
    const Case cases[] = {
        {"trailer", 2480, 2700, true, false}, {"mega", 2480, 3000, true, false},
        {"swap", 2480, 2700, false, true},    {"20ft", 2286, 2261, false, true},
        {"40ft", 2286, 2261, false, true},    {"40hc", 2286, 2566, false, true},
    };
    for (const Case& c : cases) {
        const Vehicle& v = *FindVehicle(StandardVehicles(), c.Key);
        EXPECT_EQ(DoorOf(v).Width, c.DoorWidth) << c.Key;
        EXPECT_EQ(DoorOf(v).Height, c.DoorHeight) << c.Key;
        EXPECT_EQ(v.Axles.has_value(), c.Axles) << c.Key;
        EXPECT_EQ(v.CentreBand.has_value(), c.Band) << c.Key;
        // 50 mm of height room: for a 2700 mm height the usable height is 2650.
        EXPECT_EQ(UsableHeight(v), v.Height - 50) << c.Key;
        // UsableFloorWidth returns whole millimetres, so the double width is cast before
        // subtracting.
        EXPECT_EQ(UsableFloorWidth(v), static_cast<std::int64_t>(v.Width) - 50) << c.Key;
    }
}

TEST(Vehicles, TheFloorIsCutToWholeMillimetresAndLosesTheClearances) {
    const Vehicle own{"Свой", "", 7700.9, 2480.6, 2600, std::nullopt, 0};
    // 7700.9 is cut to 7700, not rounded to 7701; a clearance of 0 takes nothing more away.
    EXPECT_EQ(UsableFloorLength(own), 7700);
    EXPECT_EQ(UsableFloorWidth(own), 2480);
    const Vehicle* trailer = FindVehicle(StandardVehicles(), "trailer");
    ASSERT_NE(trailer, nullptr);
    // 13600 mm of floor less the 50 mm room gives 13550.
    EXPECT_EQ(UsableFloorLength(*trailer), 13550);
    // Three euro pallets (2400 mm) still stand across with the 50 mm play.
    EXPECT_EQ(UsableFloorWidth(*trailer), 2430);
}

} // namespace
