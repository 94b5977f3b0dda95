// SoftExtended against the processor's x87 arithmetic: the browser edition draws with the soft
// type, so every operation the drawing uses must round exactly as long double does here.

#include "numbers/extended.h"
#include "render/viewrotation.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <functional>
#include <ostream>
#include <random>
#include <string>

// Native and Soft below move 64-bit significands in and out of long double, which is exact only
// when the type has the 64-bit x87 mantissa.
static_assert(LDBL_MANT_DIG == 64, "these tests compare with the x87 format");

namespace {

// Maps each class to its long double form. A finite value is significand × 2^exponent through
// ldexp, which is exact because the 64-bit significand fits the mantissa.
long double Native(const SoftExtended& value) {
    switch (value.Class()) {
    case SoftExtended::Kind::Zero:
        return value.Negative() ? -0.0L : 0.0L;
    case SoftExtended::Kind::NaN:
        return NAN;
    case SoftExtended::Kind::Infinite:
        return value.Negative() ? -HUGE_VALL : HUGE_VALL;
    case SoftExtended::Kind::Finite:
        break;
    }
    const long double magnitude =
        std::ldexp(static_cast<long double>(value.Significand()), value.Exponent());
    return value.Negative() ? -magnitude : magnitude;
}

// frexp gives a fraction in [0.5, 1). Scaling it by 2^64 gives an integer with the top bit set,
// and the exponent is reduced by 64 to match. Example: 3.0 gives fraction 0.75 and exponent 2, so
// 0.75·2^64 = 3·2^62 with exponent -62. Zero is handled first to keep its sign.
SoftExtended Soft(long double value) {
    if (value == 0)
        return std::signbit(value) ? -SoftExtended(0) : SoftExtended(0);
    int exponent = 0;
    const long double fraction = std::frexp(std::fabs(value), &exponent);
    return SoftExtended::Exact(value < 0, static_cast<std::uint64_t>(std::ldexp(fraction, 64)),
                               exponent - 64);
}

// Bit for bit, the sign of zero and NaN included.
::testing::AssertionResult Same(long double expected, const SoftExtended& actual) {
    // NaN never equals itself, so NaNs match by isnan. Otherwise == treats +0 and -0 as equal, so
    // signbit is compared too. %La prints the exact bits on failure.
    const long double got = Native(actual);
    if (std::isnan(expected) ? std::isnan(got)
                             : expected == got && std::signbit(expected) == std::signbit(got))
        return ::testing::AssertionSuccess();
    char text[160];
    std::snprintf(text, sizeof text, "expected %.21Lg (%La), got %.21Lg (%La)", expected, expected,
                  got, got);
    return ::testing::AssertionFailure() << text;
}

// Operands as the drawing meets them and worse: doubles and full 64-bit values, whole
// millimetres, values a few units of the last place apart, across a wide range of magnitudes.
class Operands {
  public:
    explicit Operands(std::uint64_t seed) : random_(seed) {}

    // Picks one of six shapes and an exponent in -70..69, then applies a random sign. The result
    // is kept in last_ for the next near-neighbour draw.
    long double Next() {
        const int form = static_cast<int>(random_() % 6);
        const int exponent = static_cast<int>(random_() % 140) - 70;
        const bool negative = random_() & 1;
        long double value = 0;
        switch (form) {
        case 0: // a double
            // Shifting off 11 bits leaves 53, a double's significand width.
            value = std::ldexp(static_cast<long double>(random_() >> 11), exponent - 53);
            break;
        case 1: // a whole number of millimetres
            value = static_cast<long double>(random_() % 100000);
            break;
        case 2: // a full 64-bit significand
            // Setting bit 63 forces a full 64-bit significand, so every bit takes part in
            // rounding.
            value = std::ldexp(static_cast<long double>(random_() | (1ull << 63)), exponent - 64);
            break;
        case 3: // few significant bits, so sums meet exact ties
            // Only 1..64 scaled by 2^(-17..17), so sums of two such values often land exactly
            // halfway.
            value = std::ldexp(static_cast<long double>(random_() % 64 + 1), exponent / 4);
            break;
        case 4: // next to the last value, for cancellation
            // Adds last_·2^(-63..-61), a few units of the last place. Subtracting the previous
            // operand then cancels almost all bits.
            value = last_ + std::ldexp(last_, -63 + static_cast<int>(random_() % 3));
            break;
        default: // a small signed number of units
            value =
                static_cast<long double>(static_cast<std::int64_t>(random_() % 2001) - 1000) / 8;
            break;
        }
        last_ = negative ? -value : value;
        return last_;
    }

  private:
    std::mt19937_64 random_;
    // Starts at 1 so the near-neighbour shape has a value to build on from the first draw.
    long double last_ = 1;
};

constexpr int Draws = 400'000;

struct BinaryCase {
    const char* name;
    std::function<long double(long double, long double)> native;
    std::function<SoftExtended(SoftExtended, SoftExtended)> soft;
};

// Lets gtest print a parameter by its name instead of its bytes.
void PrintTo(const BinaryCase& c, std::ostream* out) {
    *out << c.name;
}

class BinaryOperation : public ::testing::TestWithParam<BinaryCase> {};

TEST_P(BinaryOperation, RoundsAsTheProcessorDoes) {
    const BinaryCase& c = GetParam();
    // The seed depends on the operation's name, so each operation draws its own repeatable
    // sequence.
    Operands operands(0x5EED + std::hash<std::string>()(c.name));
    int failures = 0;
    // Stops after five mismatches to keep a broken operation's report short.
    for (int i = 0; i < Draws && failures < 5; ++i) {
        const long double a = operands.Next(), b = operands.Next();
        // A zero divisor is skipped here; division by zero is checked among the edge cases.
        if (c.name == std::string("divide") && b == 0)
            continue;
        const auto result = Same(c.native(a, b), c.soft(Soft(a), Soft(b)));
        if (!result) {
            ++failures;
            ADD_FAILURE() << c.name << " of " << static_cast<double>(a) << " and "
                          << static_cast<double>(b) << ": " << result.message();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Random, BinaryOperation,
    ::testing::Values(BinaryCase{"add", [](long double a, long double b) { return a + b; },
                                 [](SoftExtended a, SoftExtended b) { return a + b; }},
                      BinaryCase{"subtract", [](long double a, long double b) { return a - b; },
                                 [](SoftExtended a, SoftExtended b) { return a - b; }},
                      BinaryCase{"multiply", [](long double a, long double b) { return a * b; },
                                 [](SoftExtended a, SoftExtended b) { return a * b; }},
                      BinaryCase{"divide", [](long double a, long double b) { return a / b; },
                                 [](SoftExtended a, SoftExtended b) { return a / b; }},
                      // The rotation's own expression: two products and two sums in one breath.
                      BinaryCase{
                          "turn",
                          [](long double a, long double b) {
                              const auto& t = ViewRotation::TheViewTurns().Third;
                              return (b + t.Cos * (a - b)) + t.Sin * (a * 3 - b);
                          },
                          [](SoftExtended a, SoftExtended b) {
                              // Soft converts the long double constants exactly, so both sides
                              // start from the same turn.
                              const SoftExtended c = Soft(ViewRotation::TheViewTurns().Third.Cos),
                                                 s = Soft(ViewRotation::TheViewTurns().Third.Sin);
                              return (b + c * (a - b)) + s * (a * 3 - b);
                          }}),
    [](const auto& info) { return std::string(info.param.name); });

// Every draw is checked against the processor for rounding to integers, sign changes, scaling,
// exponent extraction, narrowing to double and int64, and widening from double.
TEST(SoftExtendedUnary, RoundsAndTruncatesAsTheProcessorDoes) {
    Operands operands(77);
    for (int i = 0; i < Draws; ++i) {
        const long double a = operands.Next();
        const SoftExtended s = Soft(a);
        ASSERT_TRUE(Same(std::trunc(a), SoftExtended::Trunc(s))) << "trunc";
        ASSERT_TRUE(Same(std::nearbyint(a), SoftExtended::NearbyInt(s))) << "nearbyint";
        ASSERT_TRUE(Same(std::ceil(a), SoftExtended::Ceil(s))) << "ceil";
        ASSERT_TRUE(Same(std::floor(a), SoftExtended::Floor(s))) << "floor";
        ASSERT_TRUE(Same(std::fabs(a), SoftExtended::Fabs(s))) << "fabs";
        ASSERT_TRUE(Same(-a, -s)) << "negate";
        ASSERT_TRUE(Same(std::ldexp(a, -53), SoftExtended::Ldexp(s, -53))) << "ldexp";
        // ilogb of zero is a domain error with no ordinary exponent, so zero is left out.
        if (a != 0) {
            ASSERT_EQ(std::ilogb(a), SoftExtended::Ilogb(s));
        }
        // Stored: one rounding from 64 bits to 53, which two roundings could miss.
        const double stored = static_cast<double>(a), soft = static_cast<double>(s);
        ASSERT_TRUE(stored == soft && std::signbit(stored) == std::signbit(soft))
            << "stored " << stored << " against " << soft;
        // 9e18 stays below the int64 limit of about 9.22e18, where the conversion is defined.
        if (std::fabs(a) < 9e18) {
            ASSERT_EQ(static_cast<std::int64_t>(a), static_cast<std::int64_t>(s));
        }
        // From a double and from a whole number, exactly.
        ASSERT_TRUE(Same(static_cast<long double>(stored), SoftExtended(stored)));
    }
}

TEST(SoftExtendedUnary, ComparesAsTheProcessorDoes) {
    Operands operands(78);
    for (int i = 0; i < Draws; ++i) {
        // When i is a multiple of 3, b equals a, so one pair in three tests equality and the
        // non-strict comparisons on equal values.
        const long double a = operands.Next(), b = i % 3 ? operands.Next() : a;
        const SoftExtended x = Soft(a), y = Soft(b);
        ASSERT_EQ(a < b, x < y);
        ASSERT_EQ(a <= b, x <= y);
        ASSERT_EQ(a == b, x == y);
        ASSERT_EQ(a >= b, x >= y);
        ASSERT_EQ(a > b, x > y);
    }
}

struct KnownCase {
    const char* name;
    long double expected;
    SoftExtended actual;
};

// Edges the random draw may miss: exact ties to even in each direction, a carry through every
// bit, cancellation to zero and its sign, the faults, and doubles at the ends of their range.
TEST(SoftExtendedEdges, MatchTheProcessor) {
    // All 64 significand bits set with exponent 0 is 2^64 − 1, the same value as topNative. Adding
    // 1 carries through every bit into a new exponent.
    const SoftExtended top = SoftExtended::Exact(false, ~0ull, 0);
    const long double topNative = 18446744073709551615.0L;
    const long double tiny = std::ldexp(1.0L, -1070);
    // At 2^64 one unit of the last place is 2. So 2^64 + 1 lies halfway to 2^64 + 2 and goes to
    // the even 2^64, while 2^64 + 3 lies halfway and goes to 2^64 + 4. nearbyint rounds halves to
    // even: 0.5 gives 0, 1.5 gives 2, and -2.5 gives -2.
    const KnownCase cases[] = {
        {"tie rounds to even, down", std::ldexp(1.0L, 64) + 0,
         SoftExtended(std::ldexp(1.0, 64)) + 1},
        {"tie rounds to even, up", std::ldexp(1.0L, 64) + 4, SoftExtended(std::ldexp(1.0, 64)) + 3},
        {"carry through every bit", topNative + 1, top + 1},
        {"cancellation is +0", 0.0L, SoftExtended(5) - SoftExtended(5)},
        {"-0 plus -0", -0.0L, -SoftExtended(0) + -SoftExtended(0)},
        {"0 / 0", NAN, SoftExtended(0) / SoftExtended(0)},
        {"1 / 0", HUGE_VALL, SoftExtended(1) / SoftExtended(0)},
        {"-1 / 0", -HUGE_VALL, SoftExtended(-1) / SoftExtended(0)},
        {"a third", 1.0L / 3, SoftExtended(1) / 3},
        {"subnormal double in", static_cast<long double>(5e-324), SoftExtended(5e-324)},
        {"tiny product", tiny * tiny,
         SoftExtended(std::ldexp(1.0, -1070)) * std::ldexp(1.0, -1070)},
        {"nearbyint of a half", 0.0L, SoftExtended::NearbyInt(0.5)},
        {"nearbyint of one and a half", 2.0L, SoftExtended::NearbyInt(1.5)},
        {"nearbyint of -2.5", -2.0L, SoftExtended::NearbyInt(-2.5)},
        {"trunc of -0.5", -0.0L, SoftExtended::Trunc(-0.5)},
        {"most negative int64", static_cast<long double>(INT64_MIN), SoftExtended(INT64_MIN)},
    };
    for (const KnownCase& c : cases)
        EXPECT_TRUE(Same(c.expected, c.actual)) << c.name;
}

// Narrowing to double must round once, straight from 64 bits, near DBL_MAX and in the subnormals.
// 2^-1075 is half the smallest subnormal and ties to zero, while a hair more rounds up to 2^-1074.
TEST(SoftExtendedEdges, StoresAtTheEndsOfDouble) {
    const long double values[] = {
        DBL_MAX,
        static_cast<long double>(DBL_MAX) * 1.0000000000000001L, // rounds down to DBL_MAX
        static_cast<long double>(DBL_MAX) * 2,                   // overflows
        std::ldexp(1.0L, -1074),
        std::ldexp(3.0L, -1076), // between subnormals, a tie
        std::ldexp(1.0L, -1075), // half the smallest subnormal: to even, zero
        std::ldexp(1.0L, -1075) * 1.0000000000000000001L,
        std::ldexp(0x1FFFFFFFFFFFFFull, -1075),
    };
    for (long double value : values) {
        const double expected = static_cast<double>(value);
        const double actual = static_cast<double>(Soft(value));
        EXPECT_TRUE(expected == actual || (std::isnan(expected) && std::isnan(actual)))
            << static_cast<double>(value) << ": " << expected << " against " << actual;
    }
}

// The view's turns written by their bits are what the processor works out from Pi.
TEST(ViewTurns, ConstantsAreTheProcessorsTurns) {
    using namespace ViewRotation;
    // Each angle in degrees becomes radians through Pi. The long double cos and sin must equal the
    // stored turn exactly, and the cosine must convert to the soft type without loss.
    const std::pair<double, Turn> turns[] = {
        {90, QuarterTurn}, {45, EighthTurn}, {-30, TwelfthTurnBack}};
    for (const auto& [angle, turn] : turns) {
        const long double theta = static_cast<long double>(angle) / 180.0L * Pi;
        EXPECT_EQ(std::cos(theta), turn.Cos) << angle;
        EXPECT_EQ(std::sin(theta), turn.Sin) << angle;
        EXPECT_TRUE(Same(turn.Cos, Soft(turn.Cos)));
    }
}

// Each constant of the drawing written by its bits equals its literal.
TEST(ExtendedConstants, BitsEqualTheLiterals) {
    // Each pair compares a long double literal with the same value written as significand and
    // exponent, bit for bit.
    const std::pair<long double, SoftExtended> constants[] = {
        {3.14159265358979323851L, SoftExtended::Exact(false, 0xC90FDAA22168C235ull, -62)},
        {0.2L, SoftExtended::Exact(false, 0xCCCCCCCCCCCCCCCDull, -66)},
        {0.8L, SoftExtended::Exact(false, 0xCCCCCCCCCCCCCCCDull, -64)},
        {1.3L, SoftExtended::Exact(false, 0xA666666666666666ull, -63)},
        {0.70710678118654752L, SoftExtended::Exact(false, 0xB504F333F9DE6433ull, -64)},
        {0.86602540378443865L, SoftExtended::Exact(false, 0xDDB3D742C26553D9ull, -64)},
    };
    for (const auto& [literal, bits] : constants)
        EXPECT_TRUE(Same(literal, bits));
}

} // namespace
