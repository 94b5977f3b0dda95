#include "orders/orderlist.h"
#include "shell/calculation.h"

#include <gtest/gtest.h>

#include <map>

namespace {

Product BoxProduct() {
    Product p;
    p.Code = "A-1507";
    p.BoxLength = "400";
    p.BoxWidth = "300";
    p.BoxHeight = "200";
    p.FluteProfile = "C - 3.7";
    p.BoxesPerBundle = "10";
    p.PalletName = "EUR2";
    p.PalletLength = "1200";
    p.PalletWidth = "1000";
    p.TareKg = "33";
    p.MaxHeight = "1800";
    p.LengthOverhang = "30";
    p.WidthOverhang = "0";
    return p;
}

Product BundleProduct() {
    Product p;
    p.Code = "B-2";
    p.BundleLength = "410";
    p.BundleWidth = "310";
    p.BundleHeight = "100";
    p.BundleKg = "12.5";
    p.PalletLength = "1200";
    p.PalletWidth = "800";
    p.MaxHeight = "2000";
    return p;
}

const ProductLookup Lookup = [](const std::string& code) -> std::optional<Product> {
    static const std::map<std::string, Product> products = {{"A-1507", BoxProduct()},
                                                            {"B-2", BundleProduct()}};
    const auto found = products.find(code);
    if (found == products.end())
        return std::nullopt;
    return found->second;
};

OrderRead ReadRow(const std::string& csv, std::size_t row = 0,
                  const InputsOverlay& overlay = nullptr) {
    const OrderList list(ReadCsvTable(csv));
    return list.Read(row, CalculationInputs{}, Lookup, overlay, '.');
}

// The request a planner gets by typing the inputs into the window: the list must give the same.
CalculationRequest Typed(CalculationInputs inputs) {
    DeriveBundleFromBox(inputs, '.');
    RequestRead read = ReadRequest(inputs, '.');
    return std::get<CalculationRequest>(read);
}

void ExpectSameLoad(const CalculationRequest& got, const CalculationRequest& expected) {
    const LoadRequest &a = got.Load, &b = expected.Load;
    EXPECT_EQ(a.BundleLength, b.BundleLength);
    EXPECT_EQ(a.BundleWidth, b.BundleWidth);
    EXPECT_EQ(a.BundleHeight, b.BundleHeight);
    EXPECT_EQ(a.PalletLength, b.PalletLength);
    EXPECT_EQ(a.PalletWidth, b.PalletWidth);
    EXPECT_EQ(a.MaxHeight, b.MaxHeight);
    EXPECT_EQ(a.LengthOverhang, b.LengthOverhang);
    EXPECT_EQ(a.WidthOverhang, b.WidthOverhang);
    EXPECT_EQ(a.HeightIncludesPallet, b.HeightIncludesPallet);
    EXPECT_EQ(got.BundlesInOrder, expected.BundlesInOrder);
    EXPECT_EQ(got.Weights.BundleKg, expected.Weights.BundleKg);
    EXPECT_EQ(got.Weights.TareKg, expected.Weights.TareKg);
}

// Headers in either language, in any order, with the unit in its own column or in the
// quantity's header: all find the same order.
TEST(OrderList, FindsItsColumnsByTheirRussianOrEnglishNames) {
    struct Case {
        const char* Csv;
        bool Boxes;
    };
    const Case cases[] = {
        {"код;количество\nA-1507;1000\n", false},
        {"Quantity;Code\n1000;A-1507\n", false},
        {"Заказчик;Кол-во;Ед. изм.;Артикул\nООО;1000;ящики;A-1507\n", true},
        {"unit,qty,code\nboxes,1000,A-1507\n", true},
        {"КОЛИЧЕСТВО, ЯЩИКИ;код\n1000;A-1507\n", true},
        {"quantity (bundles);code\n1000;A-1507\n", false},
        {"Количество пачек;Код изделия;Дата;№ заказа\n1000;A-1507;14.12.2026;77\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Csv);
        const OrderRead read = ReadRow(c.Csv);
        ASSERT_TRUE(std::holds_alternative<OrderRequest>(read))
            << std::get<OrderRefusal>(read).Problem;
        const OrderRequest& order = std::get<OrderRequest>(read);
        EXPECT_EQ(order.Row.Code, "A-1507");
        EXPECT_EQ(order.Row.Boxes, c.Boxes);
        CalculationInputs typed;
        ApplyProduct(BoxProduct(), typed, '.');
        (c.Boxes ? typed.BoxesInOrder : typed.BundlesInOrder) = "1000";
        ExpectSameLoad(order.Request, Typed(typed));
    }
}

TEST(OrderList, AHeaderThatNamesNoProductOrNoQuantityIsNoOrderList) {
    for (const char* csv : {"name;price\nx;1\n", "код;заказчик\nA;B\n", "quantity\n5\n",
                            "600x400x300;1000\n600x400x300;5\n"}) {
        EXPECT_THROW(OrderList(ReadCsvTable(csv)), TableError) << csv;
    }
}

// A row may give its product itself: the sizes, the box with its profile and count, the
// pallet by name or sizes; and its cells override the product it names.
TEST(OrderList, RowsGiveSizesAndPalletsOfTheirOwn) {
    const char* csv = "bundle;box;profile;per bundle;pallet;quantity;code\n"
                      "600x400x300;;;;EUR2;50;\n"
                      ";400х300х200;C;10;1100x1100;1001;\n"
                      "500*300*100;;;;;20;B-2\n";
    const OrderList list(ReadCsvTable(csv));
    CalculationInputs first;
    first.BundleLength = "600";
    first.BundleWidth = "400";
    first.BundleHeight = "300";
    first.PalletWidth = "1000";
    first.Weights.TareKg = "33";
    first.BundlesInOrder = "50";
    CalculationInputs second;
    second.BoxLength = "400";
    second.BoxWidth = "300";
    second.BoxHeight = "200";
    second.FluteProfile = "C - 3.7";
    second.BoxesPerBundle = "10";
    second.PalletLength = second.PalletWidth = "1100";
    second.BundlesInOrder = "1001";
    CalculationInputs third;
    ApplyProduct(BundleProduct(), third, '.');
    third.BundleLength = "500";
    third.BundleWidth = "300";
    third.BundleHeight = "100";
    third.BundlesInOrder = "20";
    const CalculationInputs expected[] = {first, second, third};
    for (std::size_t row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        const OrderRead read = list.Read(row, CalculationInputs{}, Lookup, nullptr, '.');
        ASSERT_TRUE(std::holds_alternative<OrderRequest>(read))
            << std::get<OrderRefusal>(read).Problem;
        ExpectSameLoad(std::get<OrderRequest>(read).Request, Typed(expected[row]));
    }
}

// The front end's options lie over the product, and the row's own cells over both.
TEST(OrderList, TheOverlayLiesBetweenTheProductAndTheRow) {
    const InputsOverlay overlay = [](CalculationInputs& inputs) {
        inputs.MaxHeight = "1500";
        inputs.PalletLength = "999";
    };
    const OrderRead read = ReadRow("code;quantity;pallet\nB-2;10;1200x1000\n", 0, overlay);
    ASSERT_TRUE(std::holds_alternative<OrderRequest>(read));
    const LoadRequest& load = std::get<OrderRequest>(read).Request.Load;
    EXPECT_EQ(load.MaxHeight, 1500);
    EXPECT_EQ(load.PalletLength, 1200);
    EXPECT_EQ(load.PalletWidth, 1000);
}

// Every bad row says its line, its column and its text.
TEST(OrderList, EachBadRowIsRefusedWithItsLineColumnAndText) {
    const char* csv = "Код;Количество;Единица;Пачка;Поддон\n"
                      "X-9;10;;;\n"           // 2: unknown code
                      "B-2;;;;\n"             // 3: no quantity
                      "B-2;десять;;;\n"       // 4: not a number
                      "B-2;-5;;;\n"           // 5: negative
                      "B-2;10;штуки;;\n"      // 6: unknown unit
                      "B-2;10;ящики;;\n"      // 7: boxes of a bundle product
                      ";10;;600x400;\n"       // 8: two sizes
                      ";10;;600xabcx300;\n"   // 9: the reader refuses a size
                      "B-2;10;;;ABC\n"        // 10: unknown pallet
                      "B-2;10\n"              // 11: narrower than the header
                      "B-2;10;;;;;\n"         // 12: wider
                      ";10;;;\n"              // 13: no product at all
                      ";10;;0x0x0;\n"         // 14: no bundle size
                      ";10;;2000x2000x100;\n" // 15: calculated: nothing fits, but no error
                      "B-2;7;пачки;;EUR\n";   // 16: good
    const OrderList list(ReadCsvTable(csv));
    const std::vector<std::string> problems = {
        "line 2, column Код: 'X-9': no such product",
        "line 3, column Количество: '': no quantity",
        "line 4, column Количество: 'десять': not a whole number",
        "line 5, column Количество: '-5': not a whole number",
        "line 6, column Единица: 'штуки': the unit is",
        "line 7, column Количество: '10': a quantity in boxes needs a product with a box",
        "line 8, column Пачка: '600x400': give length x width x height",
        "line 9, column Пачка: 'abc': ",
        "line 10, column Поддон: 'ABC': no such pallet",
        "line 11: 2 cells where the header has 5",
        "line 12: 7 cells where the header has 5",
        "line 13: neither a product code nor",
        "line 14: no bundle size",
    };
    ASSERT_EQ(list.Size(), problems.size() + 2);
    for (std::size_t row = 0; row < problems.size(); ++row) {
        const OrderRead read = list.Read(row, CalculationInputs{}, Lookup, nullptr, '.');
        ASSERT_TRUE(std::holds_alternative<OrderRefusal>(read)) << problems[row];
        const OrderRefusal& refusal = std::get<OrderRefusal>(read);
        EXPECT_EQ(refusal.Problem.rfind(problems[row], 0), 0u) << refusal.Problem;
        EXPECT_EQ(refusal.Row.Line, static_cast<std::int64_t>(row) + 2);
    }
    for (const std::size_t row : {problems.size(), problems.size() + 1})
        EXPECT_TRUE(std::holds_alternative<OrderRequest>(
            list.Read(row, CalculationInputs{}, Lookup, nullptr, '.')))
            << row;
}

// A product's own text the reader refuses is the code's fault: the row has no such cell.
TEST(OrderList, AProductsBadTextIsTheCodesFault) {
    const ProductLookup broken = [](const std::string& code) -> std::optional<Product> {
        Product p = BundleProduct();
        p.Code = code;
        p.MaxHeight = "высоко";
        return p;
    };
    const OrderList list(ReadCsvTable("code;quantity\nB-2;10\n"));
    const OrderRead read = list.Read(0, CalculationInputs{}, broken, nullptr, '.');
    ASSERT_TRUE(std::holds_alternative<OrderRefusal>(read));
    EXPECT_EQ(std::get<OrderRefusal>(read).Problem.rfind("line 2, column code: 'высоко': ", 0), 0u)
        << std::get<OrderRefusal>(read).Problem;
}

} // namespace
