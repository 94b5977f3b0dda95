/*
 * Checks the scene projection. RotatePoint turns a point about a centre on one axis, ViewTransform
 * applies the view's turns, and FitProjection derives a scale and two offsets from a drawing area
 * and a box. MapToScreen then uses that scale and those offsets to place view coordinates on
 * pixels. The cases share one worked example: the box (0,0,0)-(1200,800,1000) in an area 417
 * pixels wide below the top band, and they trace its eight corners through each stage with exact
 * equality. Faults are checked by the FloatingPointError message and by what a failed call leaves
 * in the state.
 */
#include "render/PodNew.h"
#include "render/fperror.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>

namespace {

// The picture of 417 x 564 pixels, fitted to the box (0,0,0)-(1200,800,1000).
constexpr std::int32_t ExampleWidth = 417;
// The area given to FitProjection leaves out the top band, so its rows are 564 minus the band; the
// fault cases below use the same 484 rows.
constexpr std::int32_t ExampleHeight = 564 - SceneTopBand;

// A fresh state fitted to the example; several tests compare against it or start from it, so its
// values are the ones ExampleFitDigitForDigit pins.
SceneState FittedExample() {
    SceneState state;
    FitProjection(state, ExampleWidth, ExampleHeight, 0, 0, 0, 1200, 800, 1000);
    return state;
}

// Exact comparison with no tolerance, because the rotations are expected to give truncated whole
// values.
void ExpectPoint(const ScenePoint& actual, const ScenePoint& expected) {
    EXPECT_EQ(actual.X, expected.X);
    EXPECT_EQ(actual.Y, expected.Y);
    EXPECT_EQ(actual.Z, expected.Z);
}

struct RotationCase {
    const char* name;
    ScenePoint centre;
    ScenePoint source;
    std::uint8_t axis;
    double angle;
    ScenePoint expected;
};

// The quarter turns fix the signs. About X, (3,5,7) becomes (3,7,-5), so Y takes the old Z and Z
// takes the negated old Y. About Y, X takes Z and Z takes -X. About Z, X takes Y and Y takes -X.
const RotationCase RotationCases[] = {
    // Sign convention of the three axes.
    {"AboutXQuarterTurn", {}, {3, 5, 7}, 1, 90, {3, 7, -5}},
    {"AboutYQuarterTurn", {}, {3, 5, 7}, 2, 90, {7, 5, -3}},
    {"AboutZQuarterTurn", {}, {3, 5, 7}, 3, 90, {5, -3, 7}},
    // A quarter turn is exact on whole numbers; a double-precision cosine would leave -49.
    {"QuarterTurnExact", {}, {0, 800, -50}, 1, 90, {0, -50, -800}},
    // 5 - 2.5e-17 is below 5 in extended precision but rounds to 5 when stored as a double,
    // and only then is it truncated.
    {"StoredBeforeTruncated", {}, {0, 1000, 5}, 1, 90, {0, 5, -1000}},
    // 0.7071 and -0.7071 both truncate toward zero.
    {"TruncatedTowardZero", {}, {1, 0, 0}, 2, 45, {0, 0, 0}},
    {"KeptCoordinateTruncated", {}, {1200.7, 0, 0}, 1, 90, {1200, 0, 0}},
    {"KeptNegativeTruncatedTowardZero", {}, {0, 0, -3.9}, 3, 30, {0, 0, -3}},
    // The three steps of the view for the corner (1200, 0, 0).
    {"ViewStepOne", {}, {1200, 0, 0}, 1, 90, {1200, 0, 0}},
    {"ViewStepTwo", {}, {1200, 0, 0}, 2, 45, {848, 0, -848}},
    {"ViewStepThree", {}, {848, 0, -848}, 1, -30, {848, 424, -734}},
    // About a centre away from the origin only the offsets from the centre turn.
    {"AboutOffCentre", {10, 20, 30}, {10, 25, 30}, 1, 90, {10, 20, 25}},
    {"AboutOffCentreZ", {100, 100, 0}, {200, 100, 9}, 3, 90, {100, 0, 9}},
};

// Makes gtest print a parameter by its case name rather than by its bytes.
void PrintTo(const RotationCase& c, std::ostream* os) {
    *os << c.name;
}

class RotatePointTest : public ::testing::TestWithParam<RotationCase> {};

TEST_P(RotatePointTest, IntoSeparateStorage) {
    const RotationCase& c = GetParam();
    // The target starts at -1 so that a coordinate left unwritten shows up as a mismatch.
    ScenePoint target{-1, -1, -1};
    RotatePoint(c.centre, c.source, target, c.axis, c.angle);
    ExpectPoint(target, c.expected);
}

TEST_P(RotatePointTest, InPlaceGivesTheSameResult) {
    const RotationCase& c = GetParam();
    ScenePoint point = c.source;
    // Source and target are the same object, and the result must still match, so every input
    // coordinate has to be read before any output is stored.
    RotatePoint(c.centre, point, point, c.axis, c.angle);
    ExpectPoint(point, c.expected);
}

TEST_P(RotatePointTest, CentreReadBeforeTargetWritten) {
    // The centre may be the very point that receives the result.
    const RotationCase& c = GetParam();
    // Centre and target are one object, and the expected values assume the original centre, so
    // RotatePoint must take the centre's values before writing the target.
    ScenePoint shared = c.centre;
    RotatePoint(shared, c.source, shared, c.axis, c.angle);
    ExpectPoint(shared, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, RotatePointTest, ::testing::ValuesIn(RotationCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Axes other than 1, 2 and 3 neither throw nor write: the target keeps its non-whole starting
// values.
TEST(RotatePoint, UnknownAxisLeavesTargetUnchanged) {
    for (std::uint8_t axis : {0, 4, 255}) {
        ScenePoint target{1.5, 2.5, 3.5};
        RotatePoint({}, {100, 200, 300}, target, axis, 90);
        ExpectPoint(target, {1.5, 2.5, 3.5});
    }
}

TEST(RotatePoint, ResultBeyondDoubleRangeOverflows) {
    ScenePoint target;
    try {
        RotatePoint({}, {DBL_MAX, 0, DBL_MAX}, target, 2, 45);
        FAIL() << "no error";
    } catch (const FloatingPointError& e) {
        EXPECT_EQ(std::string(e.what()), "Floating point overflow");
    }
}

// Each infinity or NaN must throw on every axis, even in the coordinate that axis keeps, so a kept
// value is checked and not just copied.
TEST(RotatePoint, NoInfinityOrNanPassesThroughAnyCoordinate) {
    const double bad[] = {INFINITY, -INFINITY, NAN};
    for (double value : bad)
        for (std::uint8_t axis = 1; axis <= 3; ++axis)
            for (int coordinate = 0; coordinate < 3; ++coordinate) {
                ScenePoint source;
                (coordinate == 0 ? source.X : coordinate == 1 ? source.Y : source.Z) = value;
                ScenePoint target;
                EXPECT_THROW(RotatePoint({}, source, target, axis, 90), FloatingPointError)
                    << value << " axis " << int(axis) << " coordinate " << coordinate;
            }
}

struct CornerCase {
    ScenePoint scene;
    ScenePoint view;
    PixelPoint pixel;
};

// For each box corner: its coordinates after ViewTransform with a default state, and the pixel it
// lands on under the fitted example. The view's X runs from -565 to 848 and its Y from 0 to 1573,
// the spans the fit cases below rely on.
const CornerCase ExampleCorners[] = {
    {{0, 0, 0}, {0, 0, 0}, {176, 143}},
    {{0, 0, 1000}, {0, 866, 500}, {176, 340}},
    {{1200, 0, 1000}, {848, 1290, -234}, {368, 436}},
    {{1200, 0, 0}, {848, 424, -734}, {368, 239}},
    {{0, 800, 0}, {-565, 282, -489}, {48, 207}},
    {{0, 800, 1000}, {-565, 1148, 10}, {48, 404}},
    {{1200, 800, 1000}, {282, 1573, -724}, {240, 500}},
    {{1200, 800, 0}, {282, 707, -1224}, {240, 303}},
};

// A default-constructed state is enough here. (1200,0,0) follows the ViewStep cases: unchanged by
// 90 degrees about X, (848,0,-848) after 45 about Y, and (848,424,-734) after -30 about X.
TEST(ViewTransform, ExampleCornersTurnIntoTheView) {
    const SceneState state;
    for (const CornerCase& c : ExampleCorners) {
        ScenePoint point = c.scene;
        ViewTransform(state, point);
        ExpectPoint(point, c.view);
    }
}

TEST(FitProjection, ExampleFitDigitForDigit) {
    const SceneState state = FittedExample();
    // The width decides: 1413/417 ≈ 3.388 is larger than 1573/484 ≈ 3.250, so Scale = 1413 × 1.3 /
    // 417 ≈ 4.405 view units per pixel. X -565 then maps to 176.378 - 565/4.405 ≈ 48.115, the left
    // edge in TheExample.
    EXPECT_EQ(state.Scale, 4.405035971223021);
    EXPECT_EQ(state.OffsetX, 176.37767434264248);
    // View Y 0 lands on row 143.454, which is this offset plus the top band's rows.
    EXPECT_EQ(state.OffsetY, 63.45435244161356);
}

TEST(MapToScreen, ExampleCornersLandOnTheirPixels) {
    const SceneState state = FittedExample();
    for (const CornerCase& c : ExampleCorners) {
        ScenePoint point = c.view;
        MapToScreen(state, point);
        // Cast to int, so 368.88 counts as pixel 368; Z must pass through unchanged.
        EXPECT_EQ(static_cast<int>(point.X), c.pixel.X) << c.scene.X << "," << c.scene.Y;
        EXPECT_EQ(static_cast<int>(point.Y), c.pixel.Y) << c.scene.X << "," << c.scene.Y;
        EXPECT_EQ(point.Z, c.view.Z);
    }
}

TEST(MapToScreen, KeepsTheRealPixelCoordinates) {
    const SceneState state = FittedExample();
    ScenePoint point{848, 424, -734};
    MapToScreen(state, point);
    // MapToScreen keeps the fractional pixel position and does no rounding of its own.
    EXPECT_NEAR(point.X, 368.88462, 1e-5);
    EXPECT_NEAR(point.Y, 239.70782, 1e-5);
}

TEST(FitProjection, SameStateWhicheverCornersAndOrder) {
    const SceneState expected = FittedExample();
    const double lo[] = {0, 0, 0}, hi[] = {1200, 800, 1000};
    // Each of the mask's three bits swaps one axis's low and high corner, which covers all eight
    // pairings. The state must be bit-identical, so the fit must not depend on which argument
    // holds the lower value.
    for (int mask = 0; mask < 8; ++mask) {
        double a[3], b[3];
        for (int axis = 0; axis < 3; ++axis) {
            const bool swap = (mask >> axis) & 1;
            a[axis] = swap ? hi[axis] : lo[axis];
            b[axis] = swap ? lo[axis] : hi[axis];
        }
        SceneState state;
        FitProjection(state, ExampleWidth, ExampleHeight, a[0], a[1], a[2], b[0], b[1], b[2]);
        EXPECT_EQ(state.Scale, expected.Scale) << "mask " << mask;
        EXPECT_EQ(state.OffsetX, expected.OffsetX) << "mask " << mask;
        EXPECT_EQ(state.OffsetY, expected.OffsetY) << "mask " << mask;
    }
}

TEST(FitProjection, EqualRatiosGiveTheCommonRatioTimesTheMargin) {
    // The example's view spans 1413 x 1573: an area of the same size gives both ratios 1.
    SceneState state;
    // 1413/1413 and 1573/1573 are both 1, so Scale comes out as exactly the 1.3 margin.
    FitProjection(state, 1413, 1573, 0, 0, 0, 1200, 800, 1000);
    EXPECT_EQ(state.Scale, 1.3);
}

// Where the view of the example box lands in areas of other shapes. The view spans 1413 mm
// across (X from -565 to 848) and 1573 mm down (Y from 0 to 1573); the tighter side of the area
// gets 1 / 1.3 of its pixels, the other side the same scale, and both are centred, the rows
// below the top band. Worked out by hand, e.g. 417 x 300: 1573 / 300 > 1413 / 417, so the
// height decides; 300 / 1.3 = 230.769 rows from row 80 + (300 - 230.769) / 2 = 114.615, and
// 1413 mm at 1573 mm per 230.769 rows are 207.296 columns about column 208.5.
struct FitCase {
    const char* name;
    std::int32_t width, height;
    double left, right, top, bottom;
};

// In WidthDecides, 1413/300 ≈ 4.71 is larger than 1573/2000, so Scale ≈ 6.123. That gives
// 1413/6.123 ≈ 230.77 columns, centred in 300 from column 34.615. In TheExample the rows are
// centred the same way: 1573/4.405 ≈ 357.09 rows start (484 - 357.09)/2 + 80 ≈ 143.454.
const FitCase FitCases[] = {
    {"HeightDecides", 417, 300, 104.851900, 312.148100, 114.615385, 345.384615},
    {"WidthDecides", 300, 2000, 34.615385, 265.384615, 951.549894, 1208.450106},
    {"BothDecide", 1413, 1573, 163.038462, 1249.961538, 261.5, 1471.5},
    {"TheExample", ExampleWidth, ExampleHeight, 48.115385, 368.884615, 143.454352, 500.545648},
};

void PrintTo(const FitCase& c, std::ostream* os) {
    *os << c.name;
}

class FitProjectionArea : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitProjectionArea, ViewFillsTheTighterSideAndIsCentred) {
    const FitCase& c = GetParam();
    SceneState state;
    FitProjection(state, c.width, c.height, 0, 0, 0, 1200, 800, 1000);
    // The view's extreme points; their pixels are the left, right, top and bottom edges each case
    // expects.
    ScenePoint topLeft{-565, 0, 0}, bottomRight{848, 1573, 0};
    MapToScreen(state, topLeft);
    MapToScreen(state, bottomRight);
    EXPECT_NEAR(topLeft.X, c.left, 1e-6);
    EXPECT_NEAR(bottomRight.X, c.right, 1e-6);
    EXPECT_NEAR(topLeft.Y, c.top, 1e-6);
    EXPECT_NEAR(bottomRight.Y, c.bottom, 1e-6);
    // Every corner of the box is drawn inside the area.
    for (const CornerCase& corner : ExampleCorners) {
        // Each mapped corner must fall in columns [0, width) and in rows [band, band + height).
        ScenePoint point = corner.view;
        MapToScreen(state, point);
        EXPECT_GE(point.X, 0);
        EXPECT_LT(point.X, c.width);
        EXPECT_GE(point.Y, SceneTopBand);
        EXPECT_LT(point.Y, SceneTopBand + c.height);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FitProjectionArea, ::testing::ValuesIn(FitCases),
                         [](const auto& info) { return std::string(info.param.name); });

// With height -100 the height ratio 1573/-100 is negative, so the width still sets Scale to the
// example's 4.405. The offsets still centre the view on half the height, that is -50 plus the
// band.
TEST(FitProjection, NegativeAreaHeightFollowsTheWidthAndCentresOnHalfOfIt) {
    SceneState state;
    FitProjection(state, ExampleWidth, -100, 0, 0, 0, 1200, 800, 1000);
    EXPECT_EQ(state.Scale, 4.405035971223021);
    ScenePoint top{0, 0, 0}, bottom{0, 1573, 0};
    MapToScreen(state, top);
    MapToScreen(state, bottom);
    EXPECT_NEAR((top.Y + bottom.Y) / 2, -100 / 2.0 + SceneTopBand, 1e-9);
}

struct FitFault {
    const char* name;
    std::int32_t width, height;
    double x2, y2, z2;
    const char* message;
};

// With a zero side, 1413/0 is a division by zero. When the view also has no extent, the result is
// 0/0, which is reported as invalid instead.
const FitFault FitFaults[] = {
    {"ZeroWidth", 0, 484, 1200, 800, 1000, "Floating point division by zero"},
    {"ZeroHeight", 417, 0, 1200, 800, 1000, "Floating point division by zero"},
    {"ZeroArea", 0, 0, 1200, 800, 1000, "Floating point division by zero"},
    {"ZeroWidthFlatView", 0, 484, 0, 0, 0, "Invalid floating point operation"},
    {"ViewWithoutExtent", 417, 484, 0, 0, 0, "Invalid floating point operation"},
    // A box only 1 mm across turns into a single view point after the snapping.
    {"ViewSnapsToAPoint", 417, 484, 1, 0, 0, "Invalid floating point operation"},
};

void PrintTo(const FitFault& f, std::ostream* os) {
    *os << f.name;
}

class FitProjectionFault : public ::testing::TestWithParam<FitFault> {};

TEST_P(FitProjectionFault, ThrowsAndKeepsWhatWasWritten) {
    const FitFault& f = GetParam();
    // Starts from the fitted example so that any field the failing fit overwrites will differ from
    // its earlier value.
    SceneState state = FittedExample();
    const SceneState before = state;
    try {
        FitProjection(state, f.width, f.height, 0, 0, 0, f.x2, f.y2, f.z2);
        FAIL() << "no error";
    } catch (const FloatingPointError& e) {
        EXPECT_EQ(std::string(e.what()), f.message);
    }
    // The offsets of the previous fit stay; the scale is written before the offsets fail.
    EXPECT_EQ(state.OffsetX, before.OffsetX);
    EXPECT_EQ(state.OffsetY, before.OffsetY);
    // With both sides nonzero the ratio is 0 over a side, so a 0 scale is stored before the
    // offsets fail. With a zero side the division fails first and the old scale stays.
    if (f.width != 0 && f.height != 0)
        EXPECT_EQ(state.Scale, 0);
    else
        EXPECT_EQ(state.Scale, before.Scale);
}

INSTANTIATE_TEST_SUITE_P(Cases, FitProjectionFault, ::testing::ValuesIn(FitFaults),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MapToScreen, WithoutAFitDividesByZero) {
    // The default state has Scale 0. Any nonzero X divides by zero, and X 0 gives 0/0. Because
    // {0,7,0} is reported as invalid and not as a division by zero, X is mapped before Y.
    const SceneState unfitted;
    const struct {
        ScenePoint point;
        const char* message;
    } cases[] = {
        {{5, 0, 0}, "Floating point division by zero"},
        {{-5, 7, 0}, "Floating point division by zero"},
        {{0, 7, 0}, "Invalid floating point operation"},
        {{0, 0, 0}, "Invalid floating point operation"},
    };
    for (const auto& c : cases) {
        ScenePoint point = c.point;
        try {
            MapToScreen(unfitted, point);
            ADD_FAILURE() << "no error for " << c.point.X << "," << c.point.Y;
        } catch (const FloatingPointError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

TEST(MapToScreen, PixelBeyondDoubleRangeOverflows) {
    SceneState state;
    state.Scale = 1e-300;
    // 1e10 / 1e-300 = 1e310, which is beyond DBL_MAX.
    ScenePoint point{1e10, 0, 0};
    EXPECT_THROW(MapToScreen(state, point), FloatingPointError);
}

} // namespace
