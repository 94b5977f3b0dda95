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

// The form and the import refuse a product that would not calculate, or would calculate
// something else than it says, with the reader's reason.
TEST(Product, WhatWouldNotCalculateIsRefusedWithItsReason) {
    const auto bundle = [](auto change) {
        Product p;
        p.Code = "P";
        p.BundleLength = "600";
        p.BundleWidth = "400";
        p.BundleHeight = "300";
        p.PalletLength = "1200";
        p.PalletWidth = "800";
        p.MaxHeight = "1800";
        change(p);
        return p;
    };
    struct Case {
        const char* Name;
        Product Refused;
        const char* Says;
    };
    const Case cases[] = {
        {"negative height", bundle([](Product& p) { p.MaxHeight = "-1800"; }),
         "column max_height: '-1800': must not be negative"},
        {"negative pallet side", bundle([](Product& p) { p.PalletWidth = "-800"; }),
         "column pallet_width: '-800': must not be negative"},
        {"negative overhang", bundle([](Product& p) { p.LengthOverhang = "-50"; }),
         "column length_overhang: '-50': must not be negative"},
        {"unknown pallet name", bundle([](Product& p) { p.PalletName = "ЕВРО"; }),
         "column pallet_name: 'ЕВРО': no such pallet"},
        {"bundle wider than the pallet", bundle([](Product& p) {
             p.BundleLength = "2010";
             p.BundleWidth = "1414";
         }),
         "Пачка не помещается на поддон."},
        {"box without a profile", bundle([](Product& p) {
             p.BundleLength = p.BundleWidth = p.BundleHeight = "";
             p.BoxLength = "400";
             p.BoxWidth = "300";
             p.BoxHeight = "200";
             p.BoxesPerBundle = "10";
         }),
         "column flute_profile: '': a product with a box needs its flute profile"},
    };
    EXPECT_EQ(ProductProblem(bundle([](Product&) {}), '.'), "");
    EXPECT_EQ(ProductProblem(bundle([](Product& p) { p.PalletName = "EUR"; }), '.'), "");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(ProductProblem(c.Refused, '.').rfind(c.Says, 0), 0u)
            << ProductProblem(c.Refused, '.');
        // The import reads each row by the same reader.
        const ProductsRead read = ReadProductsCsv(ProductsCsv({c.Refused}), '.');
        EXPECT_TRUE(read.Products.empty());
        ASSERT_EQ(read.Problems.size(), 1u);
        EXPECT_EQ(read.Problems[0], "line 2: " + ProductProblem(c.Refused, '.'));
    }
    // A pallet of the user's own is known by its name.
    PalletPreset own;
    own.Name = "ЕВРО";
    own.Length = 1200;
    own.Width = 800;
    EXPECT_EQ(ProductProblem(bundle([](Product& p) { p.PalletName = "ЕВРО"; }), '.', {own}), "");
}

// Saving the window's inputs as a product keeps the weight that belongs to it: a box's weight
// goes with a box, not into a product of the bundle alone.
TEST(Product, ABundleProductKeepsNoBoxWeight) {
    CalculationInputs inputs;
    inputs.BundleLength = "600";
    inputs.BundleWidth = "400";
    inputs.BundleHeight = "300";
    inputs.Weights.BoxGrams = "350";
    EXPECT_EQ(ProductOf(inputs, "", '.').BoxGrams, "");
    inputs.BoxLength = "400";
    inputs.BoxWidth = "300";
    inputs.BoxHeight = "200";
    EXPECT_EQ(ProductOf(inputs, "", '.').BoxGrams, "350");
}

// Texts a spreadsheet would run as formulas go out behind an apostrophe and come back as they
// were, as does a text that starts with an apostrophe itself.
TEST(ProductsCsv, FormulasAreNeutralisedAndReadBackUnchanged) {
    std::vector<Product> products;
    const char* texts[] = {"=HYPERLINK(\"http://x\",\"y\")",
                           "=cmd|' /C calc'!A0",
                           "+7 495",
                           "-A",
                           "@SUM(1)",
                           "\tтаб",
                           "'=уже",
                           "'просто",
                           "обычный"};
    int n = 0;
    for (const char* text : texts) {
        Product p;
        p.Code = "C" + std::to_string(++n);
        p.Name = text;
        p.Customer = text;
        p.BundleLength = "600";
        p.BundleWidth = "400";
        p.BundleHeight = "300";
        products.push_back(p);
    }
    products.front().Code = "=1+1";
    const std::string csv = ProductsCsv(products);
    const Table table = ReadCsvTable(csv);
    for (const TableRow& row : table.Rows)
        for (const std::string& cell : row.Cells)
            EXPECT_FALSE(!cell.empty() && (cell[0] == '=' || cell[0] == '+' || cell[0] == '-' ||
                                           cell[0] == '@' || cell[0] == '\t'))
                << cell;
    const ProductsRead read = ReadProductsCsv(csv, '.');
    EXPECT_TRUE(read.Problems.empty()) << read.Problems.front();
    ASSERT_EQ(read.Products.size(), products.size());
    for (std::size_t i = 0; i < products.size(); ++i) {
        EXPECT_EQ(read.Products[i].Code, products[i].Code);
        EXPECT_EQ(read.Products[i].Name, products[i].Name);
        EXPECT_EQ(read.Products[i].Customer, products[i].Customer);
    }
}

// Two columns of one name would leave one unread in silence.
TEST(ProductsCsv, AHeaderWithAColumnTwiceIsRefused) {
    try {
        ReadProductsCsv("code;max_height;code\nA;1800;B\n", '.');
        ADD_FAILURE() << "read";
    } catch (const TableError& error) {
        EXPECT_NE(std::string(error.what()).find("column 1 'code' and column 3 'code'"),
                  std::string::npos)
            << error.what();
    }
}

TEST(ProductsCsv, AFileWithoutACodeColumnIsNoProductList) {
    EXPECT_THROW(ReadProductsCsv("name;bundle_length\nx;1\n", '.'), TableError);
    EXPECT_THROW(ReadProductsCsv("", '.'), TableError);
}

} // namespace
