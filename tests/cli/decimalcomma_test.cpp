#include "runreport.h"

#include "tests/support/commalocale.h"

#include <gtest/gtest.h>

#include <string>

namespace {

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// What a Russian desktop writes, read the same in the C locale and in a comma locale: a comma
// between digits beside x is a decimal mark, and so is the comma of a pallet side or a weight.
void ExpectCommasRead() {
    const Outcome pallet = Report({"600x400x300", "--pallet", "1200,5x800", "--json"});
    ASSERT_EQ(pallet.status, 0) << pallet.err;
    EXPECT_TRUE(Has(pallet.out, R"("pallet": {"lengthMm": 1200.5, "widthMm": 800})")) << pallet.out;

    const Outcome weight = Report({"600x400x300", "--bundle-weight", "8,5", "--json"});
    ASSERT_EQ(weight.status, 0) << weight.err;
    EXPECT_TRUE(Has(weight.out, R"("bundleKg": 8.5)")) << weight.out;

    // A bundle of 600.5 mm is no whole number: said so, never read as 600 x 5 x 400.
    const Outcome bundle = Report({"600,5x400x300"});
    EXPECT_EQ(bundle.status, 2);
    EXPECT_TRUE(Has(bundle.err, "is not a valid integer value")) << bundle.err;
    EXPECT_TRUE(Has(bundle.err, "600")) << bundle.err;
    EXPECT_TRUE(Has(bundle.err, "5'")) << bundle.err;
}

TEST(DecimalComma, ReadInTheCLocale) {
    ExpectCommasRead();
}

TEST_F(CommaLocaleTest, DecimalCommaReadInACommaLocale) {
    ExpectCommasRead();
    // Where commas are the only separators they still separate the sizes.
    const Outcome listed = Report({"600,400,300", "--json"});
    ASSERT_EQ(listed.status, 2) << listed.out;
    EXPECT_TRUE(Has(listed.err, "'600,4' is not a valid integer value")) << listed.err;
}

} // namespace
