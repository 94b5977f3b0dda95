#include "settings/colourtext.h"
#include "shell/fieldnumbers.h"
#include "shell/texts.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <set>
#include <string>

namespace {

std::string Upper(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

std::string Lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// "cLbLaCk": every letter in the case the name does not usually have it in at one place or
// another.
std::string Alternate(std::string text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        text[i] = static_cast<char>(i % 2 == 0 ? std::tolower(c) : std::toupper(c));
    }
    return text;
}

// Every name of the list reads back as the colour it is written for, whatever the letter case
// a hand-edited file gives it, and no two names share a colour (the name written would then
// depend on the order of the list).
TEST(ColourText, NamedColoursRoundTripInAnyCase) {
    std::set<Colour> distinct;
    for (const NamedColour& named : NamedColours) {
        SCOPED_TRACE(named.Name);
        distinct.insert(named.Value);
        EXPECT_EQ(ColourFromText(ColourToText(named.Value)), named.Value);
        EXPECT_EQ(ColourToText(ColourFromText(named.Name)), named.Name);
        for (const std::string& spelling :
             {Upper(named.Name), Lower(named.Name), Alternate(named.Name)}) {
            SCOPED_TRACE(spelling);
            EXPECT_EQ(ColourToText(ColourFromText(spelling)), named.Name);
        }
    }
    EXPECT_EQ(distinct.size(), NamedColours.size()) << "two names for one colour";
}

// The numbers behind the names are fixed by the files users already have: a colour is
// 0x00BBGGRR, red in the low byte. Written here as numbers, not built from their parts.
TEST(ColourText, NamesStandForTheNumbersOfTheFileFormat) {
    struct Case {
        const char* Name;
        std::uint32_t Number;
    };
    const Case cases[] = {
        {"clBlack", 0x000000},   {"clRed", 0x0000FF},        {"clLime", 0x00FF00},
        {"clBlue", 0xFF0000},    {"clMaroon", 0x000080},     {"clNavy", 0x800000},
        {"clOlive", 0x008080},   {"clTeal", 0x808000},       {"clSilver", 0xC0C0C0},
        {"clWhite", 0xFFFFFF},   {"clSkyBlue", 0xF0CAA6},    {"clCream", 0xF0FBFF},
        {"clMedGray", 0xA4A0A0}, {"clMoneyGreen", 0xC0DCC0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(ColourFromText(c.Name), c.Number);
        EXPECT_EQ(ColourToText(c.Number), c.Name);
        // The same colour written as a number, in either form, reads the same and is written
        // back by its name.
        EXPECT_EQ(ColourToText(ColourFromText(std::to_string(c.Number))), c.Name);
        char hex[16];
        std::snprintf(hex, sizeof hex, "$%x", static_cast<unsigned>(c.Number));
        EXPECT_EQ(ColourToText(ColourFromText(hex)), c.Name);
    }
}

// Any colour without a name survives the file: written as a number, read back the same, and
// written again as the same text. Each of the three bytes takes values that differ in their
// high and low bits, so a byte swapped, shifted or cut on either side shows.
TEST(ColourText, UnnamedColoursRoundTripAsNumbers) {
    std::set<Colour> named;
    for (const NamedColour& n : NamedColours)
        named.insert(n.Value);
    const std::uint32_t bytes[] = {0x00, 0x01, 0x0F, 0x5A, 0x80, 0xA5, 0xF0, 0xFF};
    int checked = 0;
    for (const std::uint32_t blue : bytes)
        for (const std::uint32_t green : bytes)
            for (const std::uint32_t red : bytes) {
                const Colour value = blue << 16 | green << 8 | red;
                if (named.count(value) != 0)
                    continue;
                SCOPED_TRACE(value);
                const std::string text = ColourToText(value);
                ASSERT_EQ(text.size(), 9u) << text;
                EXPECT_EQ(text[0], '$');
                EXPECT_EQ(ColourFromText(text), value);
                EXPECT_EQ(ColourToText(ColourFromText(text)), text);
                EXPECT_EQ(ColourFromText(std::to_string(value)), value);
                ++checked;
            }
    EXPECT_GT(checked, 400);
}

TEST(ColourText, UnnamedColourIsDollarAndEightHexDigits) {
    struct Case {
        Colour Value;
        const char* Text;
    };
    const Case cases[] = {
        {MakeColour(18, 52, 86), "$00563412"},
        {MakeColour(1, 0, 0), "$00000001"},
        {MakeColour(0xAB, 0xCD, 0xEF), "$00EFCDAB"},
        {0x010000FF, "$010000FF"}, // high bits keep it from being clRed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(ColourToText(c.Value), c.Text);
    }
}

TEST(ColourText, NumbersReadAsTheirPaintedBytes) {
    struct Case {
        const char* Text;
        Colour Value;
    };
    const Case cases[] = {
        {"$000000FF", MakeColour(255, 0, 0)},
        {"$00563412", MakeColour(18, 52, 86)},
        {"$ff", MakeColour(255, 0, 0)},
        {"  $0000FF00", MakeColour(0, 255, 0)},
        {"255", MakeColour(255, 0, 0)},
        {"  +255", MakeColour(255, 0, 0)},
        {"0", clBlack},
        {"$FF0000FF", MakeColour(255, 0, 0)},
        {"-1", clWhite},
        {"16777216", clBlack},
        {"2147483647", clWhite},
        {"-2147483648", clBlack},
        {"$FFFFFFFF", clWhite},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(ColourFromText(c.Text), c.Value);
    }
}

TEST(ColourText, PlatformNamesReadAsPlainColours) {
    struct Case {
        const char* Text;
        Colour Value;
    };
    const Case cases[] = {
        {"clNone", clSilver},    {"CLDEFAULT", clSilver},   {"clWindow", clWhite},
        {"clBtnFace", clSilver}, {"clWindowText", clBlack}, {"clhighlight", MakeColour(0, 0, 128)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(ColourFromText(c.Text), c.Value);
        EXPECT_EQ(ColourFromText(c.Text) >> 24, 0u);
    }
}

TEST(ColourText, AnythingElseIsNotAValidInteger) {
    const char* texts[] = {"",           "red",        "clRedd", " clRed", "$",
                           "$G0",        "$123456789", "$-1",    "-$1",    "4294967296",
                           "2147483648", "12abc",      "0x1F",   "1.5",    "Красный"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        try {
            ColourFromText(text);
            ADD_FAILURE() << "no error";
        } catch (const ConversionError& error) {
            EXPECT_EQ(std::string(error.what()), Texts::NotValidInteger(text));
        }
    }
}

// A NUL byte would end the message early, a line break would start a forged line: control
// characters show as \xNN inside the quotes, and the rest of the value follows.
TEST(ColourText, ControlCharactersInTheValueAreQuotedSafely) {
    struct Case {
        std::string Text;
        const char* Message;
    };
    const Case cases[] = {
        {std::string("cl\0Red", 6), "'cl\\x00Red' is not a valid integer value"},
        {"1\n2", "'1\\x0A2' is not a valid integer value"},
        {"\x7F\x1B[2J", "'\\x7F\\x1B[2J' is not a valid integer value"},
    };
    for (const Case& c : cases) {
        try {
            ColourFromText(c.Text);
            ADD_FAILURE() << "no error";
        } catch (const ConversionError& error) {
            EXPECT_EQ(std::string(error.what()), c.Message);
        }
    }
}

} // namespace
