#include "numbers/numbertext.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

TEST(SplitSizePair, SplitsAtTheFirstSizeSeparator) {
    struct Case {
        const char* text;
        const char* first;
        const char* second;
    };
    const Case cases[] = {
        {"1200x800", "1200", "800"},
        {"1200X800", "1200", "800"},
        {"1200*800", "1200", "800"},
        {"1200х800", "1200", "800"}, // the Cyrillic letter
        {"1200x800x150", "1200", "800x150"},
        {"x800", "", "800"},
        {"1200x", "1200", ""},
    };
    for (const Case& c : cases) {
        const auto pair = SplitSizePair(c.text);
        ASSERT_TRUE(pair) << c.text;
        EXPECT_EQ(pair->first, c.first) << c.text;
        EXPECT_EQ(pair->second, c.second) << c.text;
    }
}

TEST(SplitSizePair, ATextWithoutASeparatorIsNoPairOrASquare) {
    for (const char* text : {"1200", "", "1200 800", "1200,800"}) {
        EXPECT_FALSE(SplitSizePair(text)) << text;
        EXPECT_EQ(SplitSizePairOrSquare(text), (std::pair<std::string, std::string>{text, text}));
    }
}

TEST(ReadRealEitherMark, TakesThePointAndTheCommaInEveryLocale) {
    struct Case {
        const char* text;
        char separator;
        std::optional<double> value;
    };
    const Case cases[] = {
        {"8,5", ',', 8.5},
        {"8.5", ',', 8.5},
        {"8.5", '.', 8.5},
        {"8,5", '.', 8.5},
        {"8,5.5", ',', std::nullopt},
        {" 12 ", ',', 12},
        {"", ',', std::nullopt},
        {"INF", '.', std::nullopt},
        {"1e999", '.', std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadRealEitherMark(c.text, c.separator), c.value) << c.text;
}

TEST(ReadWhole, AnswersInsteadOfRaising) {
    EXPECT_EQ(ReadWhole(" -12"), -12);
    EXPECT_EQ(ReadWhole("2147483647"), 2147483647);
    for (const char* text : {"", "12 ", "2147483648", "1.0", "１２"})
        EXPECT_FALSE(ReadWhole(text)) << text;
}

} // namespace
