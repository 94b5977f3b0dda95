#include "settings/ownvehicles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

void ExpectSameVehicles(const std::vector<Vehicle>& actual, const std::vector<Vehicle>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_EQ(actual[i].Name, expected[i].Name);
        EXPECT_EQ(actual[i].Length, expected[i].Length);
        EXPECT_EQ(actual[i].Width, expected[i].Width);
        EXPECT_EQ(actual[i].Height, expected[i].Height);
        EXPECT_EQ(actual[i].PayloadKg, expected[i].PayloadKg);
        EXPECT_EQ(actual[i].LengthClearance, expected[i].LengthClearance);
        EXPECT_EQ(actual[i].WidthClearance, expected[i].WidthClearance);
        EXPECT_EQ(actual[i].HeightClearance, expected[i].HeightClearance);
        ASSERT_EQ(actual[i].Door.has_value(), expected[i].Door.has_value());
        if (actual[i].Door) {
            EXPECT_EQ(actual[i].Door->Width, expected[i].Door->Width);
            EXPECT_EQ(actual[i].Door->Height, expected[i].Door->Height);
        }
        ASSERT_EQ(actual[i].Axles.has_value(), expected[i].Axles.has_value());
        if (actual[i].Axles) {
            const AxleLayout &a = *actual[i].Axles, &e = *expected[i].Axles;
            EXPECT_EQ(std::vector<double>({a.KingpinMm, a.AxlesMm, a.EmptyKingpinKg, a.EmptyAxlesKg,
                                           a.KingpinLimitKg, a.AxlesLimitKg}),
                      std::vector<double>({e.KingpinMm, e.AxlesMm, e.EmptyKingpinKg, e.EmptyAxlesKg,
                                           e.KingpinLimitKg, e.AxlesLimitKg}));
        }
    }
}

// A user's file with comments, CRLF endings, a section the system does not know and a key of
// the user's own inside the vehicle section.
const std::string foreignFile = "; склад\r\n"
                                "[MYTRUCKS]\r\n"
                                "; свои машины\r\n"
                                "NOTE=оставить\r\n"
                                "[TOOLS]\r\n"
                                "x = 1\r\n";

const Vehicle Van{"Фургон 7,7 м", "", 7700, 2480, 2600, 12000, 0};
const Vehicle Unweighed{"Прицеп; без массы", "", 12000.5, 2450, 2500, std::nullopt, 0};

// A semi-trailer of the user's with its doors, axles and the forklift's room.
Vehicle Rigged() {
    Vehicle v{"Свой полуприцеп", "", 13600, 2480, 2650, 24000, 0};
    v.Door = DoorOpening{2400, 2500.5};
    v.Axles = AxleLayout{1500, 9200, 2100, 4200, 11500, 24000};
    v.LengthClearance = 40;
    v.WidthClearance = 30;
    v.HeightClearance = 60;
    return v;
}

TEST(OwnVehicles, RoundTripNextToForeignLines) {
    IniFile file = IniFile::Parse(foreignFile);
    WriteOwnVehicles(file, {Van, Unweighed});
    EXPECT_EQ(file.Content(), "; склад\r\n"
                              "[MYTRUCKS]\r\n"
                              "; свои машины\r\n"
                              "NOTE=оставить\r\n"
                              "COUNT=2\r\n"
                              "T1=7700;2480;2600;12000;Фургон 7,7 м\r\n"
                              "T2=12000.5;2450;2500;;Прицеп; без массы\r\n"
                              "[TOOLS]\r\n"
                              "x = 1\r\n");
    ExpectSameVehicles(ReadOwnVehicles(IniFile::Parse(file.Content())), {Van, Unweighed});
}

TEST(OwnVehicles, AShorterListRemovesOnlyTheEntriesItNoLongerHas) {
    IniFile file = IniFile::Parse(foreignFile);
    WriteOwnVehicles(file, {Van, Unweighed});
    WriteOwnVehicles(file, {Unweighed});
    const std::string saved = file.Content();
    EXPECT_NE(saved.find("COUNT=1\r\nT1=12000.5;2450;2500;;Прицеп; без массы\r\n[TOOLS]"),
              std::string::npos)
        << saved;
    EXPECT_EQ(saved.find("T2="), std::string::npos);
    ExpectSameVehicles(ReadOwnVehicles(file), {Unweighed});
}

TEST(OwnVehicles, NoVehiclesLeaveAFileWithoutTheSectionAlone) {
    IniFile file = IniFile::Parse("[PALLETE]\nL=1200");
    WriteOwnVehicles(file, {});
    EXPECT_EQ(file.Content(), "[PALLETE]\nL=1200");
    EXPECT_TRUE(ReadOwnVehicles(file).empty());
}

// Each vehicle's figures stand right after its entry; a vehicle without them writes none, and
// a file without them reads as it always did.
TEST(OwnVehicles, DoorsAxlesAndRoomRoundTripBesideTheirEntry) {
    IniFile file = IniFile::Parse(foreignFile);
    WriteOwnVehicles(file, {Rigged(), Van});
    EXPECT_EQ(file.Content(), "; склад\r\n"
                              "[MYTRUCKS]\r\n"
                              "; свои машины\r\n"
                              "NOTE=оставить\r\n"
                              "COUNT=2\r\n"
                              "T1=13600;2480;2650;24000;Свой полуприцеп\r\n"
                              "T1DOOR=2400;2500.5\r\n"
                              "T1AXLES=1500;9200;2100;4200;11500;24000\r\n"
                              "T1ROOM=40;30;60\r\n"
                              "T2=7700;2480;2600;12000;Фургон 7,7 м\r\n"
                              "[TOOLS]\r\n"
                              "x = 1\r\n");
    ExpectSameVehicles(ReadOwnVehicles(IniFile::Parse(file.Content())), {Rigged(), Van});
    // The rigged one goes: its figures go with it, and the van's entry has none to take.
    WriteOwnVehicles(file, {Van});
    const std::string saved = file.Content();
    EXPECT_EQ(saved.find("DOOR"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("AXLES"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("ROOM"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("T2="), std::string::npos) << saved;
    ExpectSameVehicles(ReadOwnVehicles(file), {Van});
}

TEST(OwnVehicles, AVehicleWhoseFiguresDoNotReadIsSkipped) {
    const char* figures[] = {
        "T1DOOR=2400\n",                             // one number of two
        "T1DOOR=2400;x\n",                           // not a number
        "T1DOOR=2500;2500\n",                        // wider than inside
        "T1AXLES=1500;9200;2100;4200;11500\n",       // five of six
        "T1AXLES=9200;1500;2100;4200;11500;24000\n", // the axles ahead of the kingpin
        "T1ROOM=40;30\n",                            // two of three
        "T1ROOM=40;30;1.5\n",                        // not whole millimetres
        "T1ROOM=40;2480;50\n",                       // no floor left across
    };
    for (const char* bad : figures) {
        const IniFile file = IniFile::Parse(std::string("[MYTRUCKS]\nCOUNT=2\n"
                                                        "T1=7700;2480;2600;;Кривой\n") +
                                            bad + "T2=7700;2480;2600;12000;Фургон 7,7 м\n");
        ExpectSameVehicles(ReadOwnVehicles(file), {Van});
    }
}

TEST(OwnVehicles, EntriesTheTableWouldRefuseAreSkipped) {
    const IniFile file = IniFile::Parse("[MYTRUCKS]\n"
                                        "COUNT=9\n"
                                        "T1=7700;2480;2600\n"          // no payload, no name
                                        "T2=abc;2480;2600;;Буквы\n"    // not a number
                                        "T3=0;2480;2600;;Ноль\n"       // no length
                                        "T4=7700;2480;2600;-5;Минус\n" // negative payload
                                        "T5=7700;2480;2600;x;Масса\n"  // payload not a number
                                        "T6=7700;2480;2600;;TRAILER\n" // a standard key
                                        "T7=7700;2480;2600;12000;Фургон 7,7 м\n"
                                        "T8=8000;2480;2600;;фургон 7,7 м\n" // taken by T7
                                        "T9=7700;2480;2600;;\n");           // no name
    ExpectSameVehicles(ReadOwnVehicles(file), {Van});
}

} // namespace
