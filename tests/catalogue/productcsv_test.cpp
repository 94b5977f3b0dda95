#include "catalogue/productcsv.h"
#include "tables/table.h"

#include <gtest/gtest.h>

namespace {

Product Typical() {
    CalculationInputs inputs;
    inputs.BoxLength = "400";
    inputs.BoxWidth = "300";
    inputs.PalletLength = "1200,5";
    inputs.BoxHeight = "200";
    inputs.BoxesPerBundle = "10";
    inputs.FluteProfile = "C - 3.7";
    inputs.Weights.BundleKg = "12,5";
    inputs.MaxHeight = "1800";
    inputs.LengthOverhang = "30";
    inputs.BundlesInOrder = "77";
    Product p = ProductOf(inputs, "EUR", ',');
    p.Code = "A-1";
    p.Name = "Ящик; \"большой\"";
    p.Customer = "ООО «Ромашка»";
    return p;
}

// A product moves between desktops: typed with a decimal comma, kept with a point, typed back
// with whatever the other desktop uses; the order's counts are no part of it.
TEST(Product, KeepsNumbersWithAPointAndGivesThemBackInTheUsersSeparator) {
    const Product p = Typical();
    EXPECT_EQ(p.PalletLength, "1200.5");
    EXPECT_EQ(p.BundleKg, "12.5");
    EXPECT_EQ(p.FluteProfile, "C - 3.7") << "a profile is a name, not a number";
    EXPECT_TRUE(p.BundleLength.empty()) << "the bundle follows from the box";
    CalculationInputs comma, point;
    comma.BundlesInOrder = point.BundlesInOrder = "5";
    ApplyProduct(p, comma, ',');
    ApplyProduct(p, point, '.');
    EXPECT_EQ(comma.PalletLength, "1200,5");
    EXPECT_EQ(point.PalletLength, "1200.5");
    EXPECT_EQ(comma.Weights.BundleKg, "12,5");
    EXPECT_EQ(point.BundlesInOrder, "5") << "the order's count is the order's";
    EXPECT_EQ(point.LengthOverhang, "30");
    EXPECT_EQ(ProductProblem(p, ','), "");
    EXPECT_EQ(ProductProblem(p, '.'), "");
}

TEST(Product, ABundleProductClearsTheBoxGroupItLandsOn) {
    CalculationInputs inputs;
    inputs.BoxLength = inputs.BoxWidth = inputs.BoxHeight = "100";
    inputs.BoxesPerBundle = "4";
    Product p;
    p.Code = "B";
    p.BundleLength = "600";
    p.BundleWidth = "400";
    p.BundleHeight = "300";
    ApplyProduct(p, inputs, '.');
    EXPECT_EQ(inputs.BoxLength, "");
    EXPECT_EQ(inputs.BoxesPerBundle, "");
    EXPECT_EQ(inputs.BundleLength, "600");
}

TEST(ProductsCsv, ExportedProductsReadBackTheSame) {
    Product second;
    second.Code = "B-2";
    second.BundleLength = "410";
    second.BundleWidth = "300";
    second.BundleHeight = "100";
    second.HeightIncludesPallet = false;
    second.DrawingColour = MakeColour(255, 0, 16);
    const std::vector<Product> products = {Typical(), second};
    const std::string csv = ProductsCsv(products);
    EXPECT_EQ(csv.rfind("\xEF\xBB\xBF"
                        "code;name;customer;",
                        0),
              0u)
        << csv;
    const ProductsRead read = ReadProductsCsv(csv, '.');
    EXPECT_TRUE(read.Problems.empty()) << read.Problems.front();
    ASSERT_EQ(read.Products.size(), 2u);
    EXPECT_EQ(read.Products[0], products[0]);
    EXPECT_EQ(read.Products[1], products[1]);
}

// Each refused row is named by its line; the good rows around it are read.
TEST(ProductsCsv, RefusesEachBadRowByItsLine) {
    const std::string csv = "code,bundle_length,bundle_width,bundle_height,colour\n"
                            "A,600,400,300,#112233\n"
                            "B,600,abc,300,\n"
                            ",600,400,300,\n"
                            "A,610,400,300,\n"
                            "C,600,400,300\n"
                            "D,600,400,300,red\n"
                            "E,0,0,0,\n"
                            "\"F\n2\",600,400,300,\n"
                            "G,600,400,300,\n";
    const ProductsRead read = ReadProductsCsv(csv, '.');
    std::vector<std::string> codes;
    for (const Product& p : read.Products)
        codes.push_back(p.Code);
    EXPECT_EQ(codes, (std::vector<std::string>{"A", "F\n2", "G"}));
    const std::vector<std::string> lines = {
        "line 3: ", "line 4: ", "line 5: ", "line 6: ", "line 7: ", "line 8: "};
    ASSERT_EQ(read.Problems.size(), lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(read.Problems[i].rfind(lines[i], 0), 0u) << read.Problems[i];
    EXPECT_NE(read.Problems[0].find("abc"), std::string::npos) << read.Problems[0];
    EXPECT_NE(read.Problems[2].find("twice"), std::string::npos) << read.Problems[2];
    EXPECT_NE(read.Problems[3].find("4 cells where the header has 5"), std::string::npos);
    EXPECT_NE(read.Problems[4].find("'red'"), std::string::npos) << read.Problems[4];
    EXPECT_EQ(read.Products[0].DrawingColour, MakeColour(0x11, 0x22, 0x33));
}

TEST(ProductsCsv, AFileWithoutACodeColumnIsNoProductList) {
    EXPECT_THROW(ReadProductsCsv("name;bundle_length\nx;1\n", '.'), TableError);
    EXPECT_THROW(ReadProductsCsv("", '.'), TableError);
}

} // namespace
