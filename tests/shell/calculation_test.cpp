/*
 * Checks the shell's path from typed texts to a result. ReadRequest turns CalculationInputs into a
 * CalculationRequest, an InputError naming a field, or NoBundleSize. Calculate turns a request
 * into a Calculation or a CalculationFailure, and DeriveBundleFromBox fills the bundle and order
 * fields from box fields. Tests cover a turned pallet shown turned while the request keeps the
 * typed text, agreement between labels, text block and advice, which field an error names in
 * reading order, and the bundle sizes derived from a box.
 */
#include "shell/calculation.h"

#include "shell/fieldnumbers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <variant>

namespace {

// Sets only the bundle sizes; the rest keep their defaults, e.g. an unset pallet width prints as
// 800 below.
CalculationInputs Bundle(const char* length, const char* width, const char* height) {
    CalculationInputs inputs;
    inputs.BundleLength = length;
    inputs.BundleWidth = width;
    inputs.BundleHeight = height;
    return inputs;
}

bool Holds(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The reader's answer for inputs that read: the request.
CalculationRequest Read(const CalculationInputs& inputs) {
    // ADD_FAILURE records the error but goes on, so std::get then throws std::bad_variant_access
    // and the test ends there.
    RequestRead read = ReadRequest(inputs, '.');
    if (const auto* error = std::get_if<InputError>(&read))
        ADD_FAILURE() << error->Message;
    return std::get<CalculationRequest>(read);
}

// Same pattern as Read: a failure is recorded and the std::get on the wrong alternative throws.
Calculation RunOn(const CalculationInputs& inputs, AdviceWanted advice) {
    CalculationOutcome outcome = Calculate(Read(inputs), advice);
    if (const auto* failure = std::get_if<CalculationFailure>(&outcome))
        ADD_FAILURE() << failure->Report;
    return std::get<Calculation>(std::move(outcome));
}

// A pallet typed 800 x 1200 with a 50 mm width overhang is turned by the plan. It is shown as 1200
// x 800 with the typed overhang moved to the length, while the text block quotes the plan's
// overhang of 30 mm rather than the typed 50.
TEST(Calculate, TurnedPalletIsShownTurnedOnceAndTypedAsTyped) {
    CalculationInputs inputs = Bundle("410", "300", "100");
    inputs.PalletLength = "800";
    inputs.PalletWidth = "1200";
    inputs.LengthOverhang = "0";
    inputs.WidthOverhang = "50";
    const Calculation result = RunOn(inputs, AdviceWanted::No);
    ASSERT_TRUE(result.Plan.Turned);
    EXPECT_EQ(result.Pallet.Length, "1200");
    EXPECT_EQ(result.Pallet.Width, "800");
    EXPECT_EQ(result.Pallet.LengthOverhang, "50");
    EXPECT_EQ(result.Pallet.WidthOverhang, "0");
    // The request keeps what was typed: the sheets list the inputs as the user gave them.
    EXPECT_EQ(result.Request.Typed.PalletLength, "800");
    EXPECT_EQ(result.Request.Load.PalletLength, 800);
    EXPECT_TRUE(Holds(result.TextBlock, "Размер поддона: 1200 x 800"));
    EXPECT_TRUE(Holds(result.TextBlock, "Свесы: 30 мм. по длине, 0 мм. по ширине"));
}

// When not turned, the typed "1200.0" is shown exactly as typed, not reformatted.
TEST(Calculate, UnturnedPalletIsShownAsTyped) {
    CalculationInputs inputs = Bundle("410", "300", "100");
    inputs.PalletLength = "1200.0";
    inputs.LengthOverhang = "50";
    const Calculation result = RunOn(inputs, AdviceWanted::No);
    ASSERT_FALSE(result.Plan.Turned);
    EXPECT_EQ(result.Pallet.Length, "1200.0");
    EXPECT_EQ(result.Pallet.LengthOverhang, "50");
    EXPECT_TRUE(Holds(result.TextBlock, "Размер поддона: 1200.0 x 800"));
}

// An order of 1000 bundles makes the Pallets label appear. The text block must begin with the four
// labels in this order, and the picture text equals the text block.
TEST(Calculate, LabelsTextBlockAndAdviceTellTheSameLoad) {
    CalculationInputs inputs = Bundle("410", "310", "100");
    inputs.BundlesInOrder = "1000";
    const Calculation result = RunOn(inputs, AdviceWanted::Yes);
    const std::vector<std::string> labels = {result.Lines.Total, result.Lines.Layers,
                                             result.Lines.Overhangs, *result.Lines.Pallets};
    ASSERT_GE(result.TextBlock.size(), labels.size());
    EXPECT_TRUE(std::equal(labels.begin(), labels.end(), result.TextBlock.begin()));
    EXPECT_EQ(result.Lines.Total, "Всего в укладке 90 пачек.");
    EXPECT_EQ(result.Request.BundlesInOrder, 1000);
    EXPECT_EQ(result.PictureText, result.TextBlock);
    ASSERT_TRUE(result.Advice);
    EXPECT_FALSE(result.AdviceLines.empty());
    // The best layer's picture tells the best layer's total, not the two-block one.
    ASSERT_FALSE(result.BestPictureText.empty());
    EXPECT_EQ(result.BestPictureText[0],
              "Всего в укладке " + std::to_string(result.Advice->BestPlan.Total) + " пачек.");
}

// With no advice and no order typed, there is no advice, no advice lines, no best-layer picture
// text and no pallets label.
TEST(Calculate, AdviceOnlyWhenWanted) {
    const Calculation result = RunOn(Bundle("600", "400", "300"), AdviceWanted::No);
    EXPECT_FALSE(result.Advice);
    EXPECT_TRUE(result.AdviceLines.empty());
    EXPECT_TRUE(result.BestPictureText.empty());
    EXPECT_FALSE(result.Lines.Pallets);
}

// The text block is still built; only the text drawn on the pictures is dropped.
TEST(Calculate, TextOptionOffLeavesThePicturesWithoutText) {
    CalculationInputs inputs = Bundle("410", "310", "100");
    inputs.AddText = false;
    const Calculation result = RunOn(inputs, AdviceWanted::Yes);
    EXPECT_FALSE(result.TextBlock.empty());
    EXPECT_TRUE(result.PictureText.empty());
    EXPECT_TRUE(result.BestPictureText.empty());
}

// A 1 mm bundle reads and calculates. Pallet and height sizes of 1E12 still read, but Calculate
// refuses them with a report ending in a period.
TEST(Calculate, SizesThePlannerRefusesAreAFailureWithItsReport) {
    const CalculationOutcome outcome = Calculate(Read(Bundle("1", "1", "1")), AdviceWanted::No);
    ASSERT_TRUE(std::holds_alternative<Calculation>(outcome));
    CalculationInputs huge = Bundle("1", "1", "1");
    huge.PalletLength = huge.PalletWidth = "1E12";
    huge.MaxHeight = "1E12";
    const CalculationOutcome refused = Calculate(Read(huge), AdviceWanted::No);
    ASSERT_TRUE(std::holds_alternative<CalculationFailure>(refused));
    EXPECT_EQ(std::get<CalculationFailure>(refused).Report.back(), '.');
}

// Each input that does not read, with the field it names and the window's exact message.
struct BadInputCase {
    const char* name;
    // Changes the valid 600 x 400 x 300 inputs so that one reading fails.
    void (*Spoil)(CalculationInputs&);
    InputField field;
    const char* message;
};

// Each case fixes part of the reading order: overhangs before the pallet length, the bundle weight
// before the order, and the boxes per bundle read once a box weight is typed.
const BadInputCase badInputs[] = {
    {"pallet_width", [](CalculationInputs& in) { in.PalletWidth = "8OO"; }, InputField::PalletWidth,
     "'8OO' is not a valid floating point value"},
    {"overhang_before_pallet",
     [](CalculationInputs& in) {
         // Both fields are bad, yet the width overhang is named, so it is read before the pallet
         // length.
         in.PalletLength = "x";
         in.WidthOverhang = "5.5";
     },
     InputField::WidthOverhang, "'5.5' is not a valid integer value"},
    {"height", [](CalculationInputs& in) { in.MaxHeight = ""; }, InputField::MaxHeight,
     "'' is not a valid floating point value"},
    {"order_last",
     [](CalculationInputs& in) {
         // The bundle weight is named, so weights are read before the bundle order.
         in.BundlesInOrder = "12a";
         in.Weights.BundleKg = "heavy";
     },
     InputField::BundleKg, "Масса пачки, кг: «heavy» — нужно число не меньше 0"},
    {"order", [](CalculationInputs& in) { in.BundlesInOrder = "12a"; }, InputField::BundlesInOrder,
     "'12a' is not a valid integer value"},
    {"boxes_per_bundle_for_a_box_weight",
     [](CalculationInputs& in) {
         // A box weight makes the boxes per bundle needed, so that field is read and fails.
         in.Weights.BoxGrams = "300";
         in.BoxesPerBundle = "ten";
     },
     InputField::BoxesPerBundle, "'ten' is not a valid integer value"},
};

class BadInput : public ::testing::TestWithParam<BadInputCase> {};

// Each case must fail to read, name the expected field and message, and FailureOf must turn it
// into a report with a period added.
TEST_P(BadInput, NamesTheFirstFieldInTheWindowsOrder) {
    CalculationInputs inputs = Bundle("600", "400", "300");
    GetParam().Spoil(inputs);
    const RequestRead read = ReadRequest(inputs, '.');
    ASSERT_TRUE(std::holds_alternative<InputError>(read));
    const InputError& error = std::get<InputError>(read);
    EXPECT_EQ(error.Field, GetParam().field);
    EXPECT_EQ(error.Message, GetParam().message);
    EXPECT_EQ(FailureOf(error).Report, std::string(GetParam().message) + ".");
}

// Tests are named after each case's name, which must therefore be a valid gtest name.
INSTANTIATE_TEST_SUITE_P(Cases, BadInput, ::testing::ValuesIn(badInputs),
                         [](const auto& info) { return std::string(info.param.name); });

struct ReadyCase {
    const char *length, *width, *height;
    const char* named; // the text the error names, or nullptr when none
    // Whether the bundle sizes let reading go on past the bundle guard.
    bool ready;
};

// An empty or zero width stops at NoBundleSize; a negative length counts as ready; fractional
// sizes are named in the order length, width, height; 65536 on both sides is ready.
const ReadyCase readyCases[] = {
    {"600", "400", "300", nullptr, true}, {"600", "", "300", nullptr, false},
    {"600", "0", "300", nullptr, false},  {"-600", "400", "300", nullptr, true},
    {"1.5", "2.5", "3.5", "1.5", false},  {"1", "2.5", "3.5", "2.5", false},
    {"1", "2", "3.5", "3.5", false},      {"65536", "65536", "1", nullptr, true},
};

// Ready sizes let reading reach the bad pallet length and fail there; a fractional size fails
// first and is named; other unusable sizes give NoBundleSize before the pallet is read.
TEST(ReadRequest, BundleGuardNamesTheFirstSizeThatIsNotWholeInReadingOrder) {
    for (const ReadyCase& c : readyCases) {
        SCOPED_TRACE(std::string(c.length) + "|" + c.width + "|" + c.height);
        CalculationInputs inputs = Bundle(c.length, c.width, c.height);
        // A bad pallet is not reached while the guard decides.
        inputs.PalletLength = "bad";
        const RequestRead read = ReadRequest(inputs, '.');
        if (c.named) {
            ASSERT_TRUE(std::holds_alternative<InputError>(read));
            EXPECT_TRUE(IsBundleSizeField(std::get<InputError>(read).Field));
            EXPECT_EQ(std::get<InputError>(read).Message,
                      "'" + std::string(c.named) + "' is not a valid integer value");
        } else if (c.ready) {
            ASSERT_TRUE(std::holds_alternative<InputError>(read));
            EXPECT_EQ(std::get<InputError>(read).Field, InputField::PalletLength);
        } else {
            EXPECT_TRUE(std::holds_alternative<NoBundleSize>(read));
        }
    }
}

// No box is read until box sizes are typed. The unreadable height "2OO" leaves Height empty rather
// than failing; BoardMm is 3.1 here, the figure the derivation tests below use.
TEST(ReadRequest, BoxFiguresOnlyWhenTheBoxIsTyped) {
    CalculationInputs inputs = Bundle("600", "400", "300");
    EXPECT_FALSE(Read(inputs).Box);
    inputs.BoxLength = "400";
    inputs.BoxWidth = "300";
    inputs.BoxHeight = "2OO";
    inputs.BoxesPerBundle = "10";
    const CalculationRequest request = Read(inputs);
    ASSERT_TRUE(request.Box);
    EXPECT_EQ(request.Box->Length, 400);
    // Never needed by the load, so not an error: just not a figure.
    EXPECT_FALSE(request.Box->Height);
    EXPECT_EQ(request.Box->PerBundle, 10);
    EXPECT_DOUBLE_EQ(request.Box->BoardMm, 3.1);
}

// Box fields only; the bundle fields stay empty for DeriveBundleFromBox to fill.
CalculationInputs Box(const char* perBundle, const char* boxes) {
    CalculationInputs inputs;
    inputs.BoxLength = "400";
    inputs.BoxWidth = "300";
    inputs.BoxHeight = "200";
    inputs.BoxesPerBundle = perBundle;
    inputs.BoxesInOrder = boxes;
    return inputs;
}

TEST(DeriveBundleFromBox, GivesTheBundleAndTheOrderFromTheBoxGroup) {
    CalculationInputs inputs = Box("10", "1001");
    // Sizes come out rounded to whole millimetres: 704.65 gives 705 and 506.2 gives 506.
    DeriveBundleFromBox(inputs, '.');
    // 400 + 300 + 1.5 x 3.1, 300 + 200 + 2 x 3.1, 10 boxes x 2 x 3.1, 1001 / 10 rounded up.
    EXPECT_EQ(inputs.BundleLength, "705");
    EXPECT_EQ(inputs.BundleWidth, "506");
    EXPECT_EQ(inputs.BundleHeight, "62");
    EXPECT_EQ(inputs.BundlesInOrder, "101");
}

TEST(DeriveBundleFromBox, StopsWhereItsInputsEnd) {
    // Without a count per bundle, the length and width still derive, but the height and the bundle
    // order, which need the count, stay empty.
    CalculationInputs noCount = Box("", "1000");
    DeriveBundleFromBox(noCount, '.');
    EXPECT_EQ(noCount.BundleLength, "705");
    EXPECT_EQ(noCount.BundleHeight, "");
    EXPECT_EQ(noCount.BundlesInOrder, "");

    // A zero box width stops the derivation before the bundle length is written.
    CalculationInputs zeroBox = Box("10", "1000");
    zeroBox.BoxWidth = "0";
    DeriveBundleFromBox(zeroBox, '.');
    EXPECT_EQ(zeroBox.BundleLength, "");
}

// The unreadable count throws after the length and width are written, and before the height is.
TEST(DeriveBundleFromBox, CountThatDoesNotConvertKeepsTheSizesDerivedBeforeIt) {
    CalculationInputs inputs = Box("ten", "1000");
    EXPECT_THROW(DeriveBundleFromBox(inputs, '.'), ConversionError);
    EXPECT_EQ(inputs.BundleLength, "705");
    EXPECT_EQ(inputs.BundleWidth, "506");
    EXPECT_EQ(inputs.BundleHeight, "");
}

// Both the length and the width are fractional; the length, read first, is the one named.
TEST(DeriveBundleFromBox, NamesTheFirstBoxFieldThatIsNotWhole) {
    CalculationInputs inputs = Box("10", "");
    inputs.BoxLength = "1.5";
    inputs.BoxWidth = "2.5";
    try {
        DeriveBundleFromBox(inputs, '.');
        ADD_FAILURE() << "no error";
    } catch (const ConversionError& error) {
        EXPECT_STREQ(error.what(), "'1.5' is not a valid integer value");
    }
}

} // namespace
