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
        // A vehicle of the user's is taken at exactly its sizes.
        EXPECT_EQ(actual[i].LengthClearance, 0);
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
