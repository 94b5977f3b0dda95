/*
 * Checks how vehicles are read from text, against the standard vehicles and a list of the user's
 * own, and which lines describe a vehicle's doors, clearances and limits. ReadVehicleText returns
 * a variant holding either a Vehicle or the VehicleTextError that refused the text. A text of
 * three sizes, with an optional payload after a colon, becomes a vehicle named by that text.
 * ReadTiers reads the number of stacking tiers into an optional.
 */
#include "shell/vehiclechoice.h"

#include <gtest/gtest.h>

namespace {

TEST(VehicleChoice, NamesAndSizesReadAsVehicles) {
    // Fields in order: name, an empty second string, length, width, height, payload in kg and
    // length clearance.
    const std::vector<Vehicle> own = {{"Фургон", "", 7700, 2480, 2600, 12000, 0}};
    struct Case {
        const char* Text;
        const char* Name;
        double Length, Width, Height;
        std::optional<double> PayloadKg;
        std::int32_t Clearance;
    };
    // Keys such as "trailer" and "40 HC" find standard vehicles, and the lower-case "фургон" finds
    // the own "Фургон". The last case reads 7300,5 with the ',' separator as 7300.5, while its
    // payload 12500.5 still reads with a point.
    const Case cases[] = {
        {"trailer", "Полуприцеп 13,6 м", 13600, 2480, 2700, 24000, 50},
        {"40 HC", "Контейнер 40 футов HC", 11998, 2330, 2655, 26500, 50},
        {"фургон", "Фургон", 7700, 2480, 2600, 12000, 0},
        // Given by its sizes: exactly those, no clearance, the payload when given.
        {"13600x2480x2700", "13600x2480x2700", 13600, 2480, 2700, std::nullopt, 0},
        {"13600x2480x2700:24000", "13600x2480x2700", 13600, 2480, 2700, 24000, 0},
        {"7300,5х2480х2600:12500.5", "7300,5х2480х2600", 7300.5, 2480, 2600, 12500.5, 0},
    };
    for (const Case& c : cases) {
        const VehicleRead read = ReadVehicleText(c.Text, own, ',');
        ASSERT_TRUE(std::holds_alternative<Vehicle>(read)) << c.Text;
        const Vehicle& v = std::get<Vehicle>(read);
        EXPECT_EQ(v.Name, c.Name);
        EXPECT_EQ(v.Length, c.Length) << c.Text;
        EXPECT_EQ(v.Width, c.Width) << c.Text;
        EXPECT_EQ(v.Height, c.Height) << c.Text;
        EXPECT_EQ(v.PayloadKg, c.PayloadKg) << c.Text;
        EXPECT_EQ(v.LengthClearance, c.Clearance) << c.Text;
    }
}

TEST(VehicleChoice, EveryBadTextIsRefusedWithItsReason) {
    struct Case {
        const char* Text;
        VehicleTextError Error;
    };
    // Empty text counts as an unknown name rather than as missing sizes. A trailing x leaves an
    // empty third size, refused as not a number. Zero, negative and too-large sizes are refused
    // alike, and after a colon the payload must be a number above zero.
    const Case cases[] = {
        {"truck", VehicleTextError::UnknownName},
        {"", VehicleTextError::UnknownName},
        {"13600x2480", VehicleTextError::NotThreeSizes},
        {"13600", VehicleTextError::NotThreeSizes},
        {"13600xabcx2700", VehicleTextError::SizeNotANumber},
        {"13600x2480x", VehicleTextError::SizeNotANumber},
        {"0x2480x2700", VehicleTextError::BadSize},
        {"-13600x2480x2700", VehicleTextError::BadSize},
        {"13600x2480x-1", VehicleTextError::BadSize},
        {"900000x2480x2700", VehicleTextError::BadSize},
        {"13600x2480x2700:0", VehicleTextError::BadPayload},
        {"13600x2480x2700:-5", VehicleTextError::BadPayload},
        {"13600x2480x2700:", VehicleTextError::BadPayload},
        {"13600x2480x2700:tons", VehicleTextError::BadPayload},
    };
    for (const Case& c : cases) {
        // With no own vehicles, only standard keys and size texts can read.
        const VehicleRead read = ReadVehicleText(c.Text, {}, '.');
        ASSERT_TRUE(std::holds_alternative<VehicleTextError>(read)) << c.Text;
        EXPECT_EQ(std::get<VehicleTextError>(read), c.Error) << c.Text;
    }
}

TEST(VehicleChoice, TiersAreOneOrTwo) {
    // Only the whole numbers 1 and 2 read, and a leading space is allowed; "2.0" is refused.
    EXPECT_EQ(ReadTiers("1"), 1);
    EXPECT_EQ(ReadTiers(" 2"), 2);
    for (const char* bad : {"0", "3", "-1", "two", "", "2.0"})
        EXPECT_FALSE(ReadTiers(bad)) << bad;
}

// What the dialog says of a vehicle beyond its sizes: the doors, the forklift's room, the axles
// or the band, as the program takes them.
TEST(VehicleChoice, DetailsNameTheDoorsTheRoomAndTheLimits) {
    // FindVehicle's result is dereferenced at once, so each key passed here must name a standard
    // vehicle.
    const auto details = [](const char* key) {
        return VehicleDetails(*FindVehicle(StandardVehicles(), key), ',');
    };
    // A 20-foot container lists its door opening, the forklift clearances and a limit on how far
    // the load's centre of gravity may lie from the middle. A trailer instead gives its kingpin
    // and axle positions with their load limits.
    EXPECT_EQ(details("20ft"),
              (std::vector<std::string>{
                  "Проем дверей 2286 x 2261 мм",
                  "Зазоры для погрузчика: 50 мм по длине, 50 мм по ширине, 50 мм над грузом",
                  "Центр тяжести груза — не дальше 5% длины от середины"}));
    EXPECT_EQ(details("trailer"),
              (std::vector<std::string>{
                  "Двери открывают все сечение кузова",
                  "Зазоры для погрузчика: 50 мм по длине, 50 мм по ширине, 50 мм над грузом",
                  "Шкворень в 1600 мм, середина осей в 9300 мм от передней стенки; на шкворень "
                  "до 12000 кг, на оси до 24000 кг"}));
    // A vehicle read from its sizes alone has doors over its whole section and no clearances,
    // matching the clearance of 0 read in the first test.
    const VehicleRead sized = ReadVehicleText("7700x2480x2600", {}, '.');
    EXPECT_EQ(VehicleDetails(std::get<Vehicle>(sized), '.'),
              (std::vector<std::string>{"Двери открывают все сечение кузова",
                                        "Зазоры для погрузчика не оставляются"}));
}

} // namespace
