/*
 * Checks the text helpers in numbertext. SplitSizePair splits a size pair at its first separator.
 * ReadRealEitherMark takes either decimal mark. CountDigits turns counts written with grouping and
 * a zero fraction into bare digits. ReadWhole answers with an empty result instead of raising. A
 * final test compares the printf-based ShortestNumberTextFromDigits with to_chars over fixed and
 * random doubles, so both paths must give the same text.
 */
#include "numbers/numbertext.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

TEST(SplitSizePair, SplitsAtTheFirstSizeSeparator) {
    struct Case {
        const char* text;
        const char* first;
        const char* second;
    };
    // Only the first separator splits, so "1200x800x150" keeps "800x150" as its second part.
    // Either side may be empty.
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
        // With no separator, the square form repeats the whole text on both sides.
        EXPECT_EQ(SplitSizePairOrSquare(text), (std::pair<std::string, std::string>{text, text}));
    }
}

TEST(ReadRealEitherMark, TakesThePointAndTheCommaInEveryLocale) {
    struct Case {
        const char* text;
        char separator;
        std::optional<double> value;
    };
    // Either mark reads as decimal whatever the locale separator, but a text holding both, like
    // "8,5.5", is refused. So are "INF" and values past the double range.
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

// Counts as spreadsheets export them: grouped thousands and a fraction of zeros read; anything a
// planner could mean otherwise (a real fraction, "1.200" as one and a fifth, a sign) does not.
TEST(CountDigits, ReadsCountsAsSpreadsheetsWriteThem) {
    // A grouping character is dropped only between groups of three digits, and a fraction of zeros
    // is dropped. For example, "1 500,0" gives "1500".
    const std::pair<const char*, const char*> counts[] = {
        {"1200", "1200"},
        {" 1 200 ", "1200"},
        {"1\xC2\xA0"
         "200",
         "1200"},
        {"12\xE2\x80\xAF"
         "000\xC2\xA0"
         "000",
         "12000000"},
        {"1500,0", "1500"},
        {"1500.00", "1500"},
        {"1 500,0", "1500"},
        {"0", "0"},
    };
    for (const auto& [text, digits] : counts)
        EXPECT_EQ(CountDigits(text), std::optional<std::string>(digits)) << text;
    // Refused: a sign, a real fraction, "1.200", misplaced or doubled group spaces, an empty
    // fraction, an exponent, and non-ASCII digits.
    for (const char* text : {"", "-0", "+5", "1,5", "1.200", "12 00", "1 2000", "1  200", "1500,",
                             "abc", "1e3", "１２"})
        EXPECT_FALSE(CountDigits(text)) << text;
}

TEST(ReadWhole, AnswersInsteadOfRaising) {
    EXPECT_EQ(ReadWhole(" -12"), -12);
    EXPECT_EQ(ReadWhole("2147483647"), 2147483647);
    // "2147483648" is one past the largest int32, so it must be refused rather than wrap around.
    for (const char* text : {"", "12 ", "2147483648", "1.0", "１２"})
        EXPECT_FALSE(ReadWhole(text)) << text;
}

} // namespace

// WebAssembly's standard library has no to_chars of a double: the numbers of the settings file
// and of the fields are written from printf's digits there, which must give the same texts.
TEST(NumberTextWithoutToChars, ShortestTextIsToCharsText) {
    // A fixed seed makes any failing value repeat from run to run.
    std::mt19937_64 random(2026);
    // The edge values: zeros of both signs, large powers of ten, tiny fractions, the smallest
    // subnormal, the largest finite double, and infinity.
    const double fixed[] = {0.0,
                            -0.0,
                            1.0,
                            0.1,
                            1200,
                            25.5,
                            1e20,
                            1e21,
                            123456789012345680.0,
                            1e-5,
                            1e-7,
                            5e-324,
                            1.7976931348623157e308,
                            1.0 / 3,
                            -2.5e-20,
                            std::numeric_limits<double>::infinity()};
    std::vector<double> values(std::begin(fixed), std::end(fixed));
    for (int i = 0; i < 200000; ++i) {
        const std::uint64_t bits = random();
        double value = 0;
        // Random bit patterns become doubles; the isfinite check drops every non-finite one, so of
        // these only the fixed list's infinity is tested.
        std::memcpy(&value, &bits, sizeof value);
        if (std::isfinite(value))
            values.push_back(value);
        // Sizes and weights as people type them.
        values.push_back(static_cast<double>(random() % 100000) / std::pow(10, random() % 5));
    }
    for (double value : values) {
        char buffer[64];
        // First the shortest round-trip text must match.
        const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
        ASSERT_EQ(std::string(buffer, end), ShortestNumberTextFromDigits(value)) << value;
        // Then the 15-significant-digit general form must match printf's "%.15g".
        const auto [generalEnd, generalError] =
            std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
        char printed[64];
        std::snprintf(printed, sizeof printed, "%.15g", value);
        ASSERT_EQ(std::string(buffer, generalEnd), printed) << value;
    }
}
