#include "catalogue/productcsv.h"
#include "tables/table.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

void PrintTo(const RowProblem& problem, std::ostream* out) {
    *out << problem.Worded();
}

void PrintTo(const ProductFault& fault, std::ostream* out) {
    *out << (fault.Member ? ColumnOf(fault.Member) : "(product)") << ": "
         << fault.Text.value_or("(none)") << ": " << fault.What;
}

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
    EXPECT_FALSE(ProductProblem(p, ','));
    EXPECT_FALSE(ProductProblem(p, '.'));
}

// The reader takes either decimal mark, so a number typed or imported with the other one is the
// same number: it is kept with a point and shown with the window's mark, never half and half.
TEST(Product, ANumberWithTheOtherMarkIsKeptWithAPointAndShownWithTheWindows) {
    Product typed = Typical();
    typed.BundleKg = "9,5";
    typed.PalletLength = "1200.5";
    EXPECT_EQ(SummaryOf(typed, '.').Weight, "пачка 9.5 кг");
    EXPECT_EQ(SummaryOf(typed, ',').Pallet, "EUR, 1200,5×800");
    CalculationInputs point;
    ApplyProduct(typed, point, '.');
    EXPECT_EQ(point.Weights.BundleKg, "9.5");
    const ProductsRead read =
        ReadProductsCsv("code;bundle_length;bundle_width;bundle_height;bundle_kg;tare_kg\n"
                        "A;600;400;300;9,5;25.5\n",
                        '.');
    ASSERT_EQ(read.Products.size(), 1u) << read.Problems.front().Worded();
    EXPECT_EQ(read.Products[0].BundleKg, "9.5");
    EXPECT_EQ(read.Products[0].TareKg, "25.5");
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
    EXPECT_TRUE(read.Problems.empty()) << read.Problems.front().Worded();
    ASSERT_EQ(read.Products.size(), 2u);
    EXPECT_EQ(read.Products[0], products[0]);
    EXPECT_EQ(read.Products[1], products[1]);
}

// Each refused row is named by its line and the column at fault, in Russian; the good rows
// around it are read.
TEST(ProductsCsv, RefusesEachBadRowByItsLineAndColumn) {
    namespace T = Texts::Catalogue;
    const std::string csv = "code,bundle_length,bundle_width,bundle_height,colour\n"
                            "A,600,400,300,#112233\n"
                            "B,600,abc,300,\n"
                            ",600,400,300,\n"
                            "A,610,400,300,\n"
                            "C,600,400,300\n"
                            "D,600,400,300,red\n"
                            "E,0,0,0,\n"
                            "\"F\n2\",600,400,300,\n"
                            "G,600,400,300,\n"
                            "H,600,400,300,\"#11\n";
    const ProductsRead read = ReadProductsCsv(csv, '.');
    std::vector<std::string> codes;
    for (const Product& p : read.Products)
        codes.push_back(p.Code);
    EXPECT_EQ(codes, (std::vector<std::string>{"A", "F\n2", "G"}));
    const std::vector<RowProblem> problems = {
        {3, "bundle_width", "abc", T::NotWhole},
        {4, "code", std::nullopt, T::NeedsCode},
        {5, "code", "A", T::CodeTwice},
        {6, "", std::nullopt, T::WrongWidth(4, 5)},
        {7, "colour", "red", T::NotAColour},
        {8, "bundle_length", "0", T::NotAbove0},
        {12, "colour", std::nullopt, T::UnclosedQuote},
    };
    EXPECT_EQ(read.Problems, problems);
    ASSERT_FALSE(read.Problems.empty());
    EXPECT_EQ(read.Problems[0].Worded(), "строка 3, столбец bundle_width: 'abc': не целое число");
    EXPECT_EQ(read.Products[0].DrawingColour, MakeColour(0x11, 0x22, 0x33));
}

// The form and the import refuse a product that would not calculate, or would calculate
// something else than it says, with the reason and the member at fault.
struct NotCalculated {
    const char* Name;
    std::function<void(Product&)> Change;
    ProductFault Fault;
};

Product BundleOnEur(const std::function<void(Product&)>& change) {
    Product p;
    p.Code = "P";
    p.BundleLength = "600";
    p.BundleWidth = "400";
    p.BundleHeight = "300";
    p.PalletLength = "1200";
    p.PalletWidth = "800";
    p.MaxHeight = "1800";
    p.LengthOverhang = p.WidthOverhang = "0";
    change(p);
    return p;
}

void MakeBox(Product& p) {
    p.BundleLength = p.BundleWidth = p.BundleHeight = "";
    p.BoxLength = "400";
    p.BoxWidth = "300";
    p.BoxHeight = "200";
    p.FluteProfile = "B - 3.1";
    p.BoxesPerBundle = "10";
}

TEST(Product, WhatWouldNotCalculateIsRefusedByItsMember) {
    namespace T = Texts::Catalogue;
    using P = Product;
    const NotCalculated cases[] = {
        {"no code", [](P& p) { p.Code = ""; }, {&P::Code, std::nullopt, T::NeedsCode}},
        {"no bundle size",
         [](P& p) { p.BundleHeight = ""; },
         {&P::BundleHeight, std::nullopt, T::NeedsSizes}},
        {"a zero stack height",
         [](P& p) { p.MaxHeight = "0"; },
         {&P::MaxHeight, "0", T::NotAbove0}},
        {"a negative height",
         [](P& p) { p.MaxHeight = "-1800"; },
         {&P::MaxHeight, "-1800", T::NotAbove0}},
        {"a negative pallet side",
         [](P& p) { p.PalletWidth = "-800"; },
         {&P::PalletWidth, "-800", T::NotAbove0}},
        {"a pallet side that is no number",
         [](P& p) { p.PalletLength = "12OO"; },
         {&P::PalletLength, "12OO", T::NotANumber}},
        {"a negative overhang",
         [](P& p) { p.LengthOverhang = "-50"; },
         {&P::LengthOverhang, "-50", T::Negative}},
        {"an overhang that is no whole number",
         [](P& p) { p.WidthOverhang = "7.5"; },
         {&P::WidthOverhang, "7.5", T::NotWhole}},
        {"a tare below 0", [](P& p) { p.TareKg = "-3"; }, {&P::TareKg, "-3", T::NotAWeight}},
        {"an unknown pallet name",
         [](P& p) { p.PalletName = "ЕВРО"; },
         {&P::PalletName, "ЕВРО", T::UnknownPallet}},
        {"a bundle wider than the pallet",
         [](P& p) {
             p.BundleLength = "2010";
             p.BundleWidth = "1414";
         },
         {&P::BundleLength, std::nullopt, T::OffPallet}},
        // Overhangs of 50 mm let a 1250 x 850 bundle lie on a 1200 x 800 pallet; 7 mm more in
        // width fits neither way round.
        {"a bundle 7 mm wider than the overhangs allow",
         [](P& p) {
             p.LengthOverhang = p.WidthOverhang = "50";
             p.BundleLength = "1250";
             p.BundleWidth = "857";
         },
         {&P::BundleLength, std::nullopt, T::OffPallet}},
        {"a box weight without a box",
         [](P& p) { p.BoxGrams = "350"; },
         {&P::BoxGrams, std::nullopt, T::BoxWeightWithoutBox}},
        {"a box size that is no whole number",
         [](P& p) {
             MakeBox(p);
             p.BoxLength = "40a0";
         },
         {&P::BoxLength, "40a0", T::NotWhole}},
        {"a box without its height",
         [](P& p) {
             MakeBox(p);
             p.BoxHeight = "";
         },
         {&P::BoxHeight, std::nullopt, T::NeedsBoxSizes}},
        {"a box without a profile",
         [](P& p) {
             MakeBox(p);
             p.FluteProfile = "";
         },
         {&P::FluteProfile, std::nullopt, T::NeedsProfile}},
        {"a profile without a thickness",
         [](P& p) {
             MakeBox(p);
             p.FluteProfile = "B";
         },
         {&P::FluteProfile, "B", T::NoThickness}},
        {"a box without the boxes per bundle",
         [](P& p) {
             MakeBox(p);
             p.BoxesPerBundle = "";
         },
         {&P::BoxesPerBundle, std::nullopt, T::NeedsPerBundle}},
        {"no boxes in a bundle",
         [](P& p) {
             MakeBox(p);
             p.BoxesPerBundle = "0";
         },
         {&P::BoxesPerBundle, "0", T::NotAbove0}},
    };
    EXPECT_FALSE(ProductProblem(BundleOnEur([](P&) {}), '.'));
    EXPECT_FALSE(ProductProblem(BundleOnEur([](P& p) { p.PalletName = "EUR"; }), '.'));
    EXPECT_FALSE(ProductProblem(BundleOnEur(MakeBox), '.'));
    EXPECT_FALSE(ProductProblem(BundleOnEur([](P& p) {
                                    p.LengthOverhang = p.WidthOverhang = "50";
                                    p.BundleLength = "1250";
                                    p.BundleWidth = "850";
                                }),
                                '.'))
        << "the largest bundle the overhangs allow";
    for (const NotCalculated& c : cases) {
        SCOPED_TRACE(c.Name);
        const Product refused = BundleOnEur(c.Change);
        EXPECT_EQ(ProductProblem(refused, '.'), c.Fault);
        // The import reads each row by the same rules and names the member's column.
        const ProductsRead read = ReadProductsCsv(ProductsCsv({refused}), '.');
        EXPECT_TRUE(read.Products.empty());
        EXPECT_EQ(read.Problems, (std::vector<RowProblem>{
                                     {2, ColumnOf(c.Fault.Member), c.Fault.Text, c.Fault.What}}));
    }
    // A pallet of the user's own is known by its name.
    PalletPreset own;
    own.Name = "ЕВРО";
    own.Length = 1200;
    own.Width = 800;
    EXPECT_FALSE(ProductProblem(BundleOnEur([](P& p) { p.PalletName = "ЕВРО"; }), '.', {own}));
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
    EXPECT_TRUE(read.Problems.empty()) << read.Problems.front().Worded();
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
