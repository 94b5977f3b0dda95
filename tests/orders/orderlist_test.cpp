/*
 * Tests reading an order list from a CSV table, where each data row becomes either an OrderRequest
 * or an OrderRefusal. Codes resolve through a two-product catalogue: one product is given by its
 * box, the other by its bundle. A request read from the list must match the one got by typing the
 * same inputs: Typed runs them through DeriveBundleFromBox and ReadRequest, and ExpectSameLoad
 * compares the two. A header that cannot be an order list throws TableError when the OrderList is
 * built. A bad row is refused only when Read reaches it, naming its line, column and text, and
 * rows after it still read.
 */
#include "orders/orderlist.h"
#include "shell/calculation.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// A product given by its box rather than its bundle, so reading it has to derive the bundle from
// box sizes, profile and boxes per bundle; it names its pallet and also gives sizes, tare and a 30
// mm length overhang.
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

// A product given by its bundle directly, with a weight per bundle; it has no pallet name and no
// tare, so the bundle path needs no box derivation.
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

// Resolves only the two codes above; any other code gives nullopt, which Read turns into the
// unknown-code refusal. The map is a function-local static, built on the first call.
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
    // The box must become a bundle before ReadRequest, or a box product would have no bundle
    // sizes. If ReadRequest refuses, std::get throws and the test fails.
    DeriveBundleFromBox(inputs, '.');
    RequestRead read = ReadRequest(inputs, '.');
    return std::get<CalculationRequest>(read);
}

// Only the load geometry, the bundle count and the two weights are compared; other request fields
// may differ without failing.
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
    // Boxes marks a quantity in boxes, whether a unit column says so or the quantity header
    // carries the unit itself; "quantity (bundles)" stays in bundles.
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
            << std::get<OrderRefusal>(read).Problem.Worded();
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
    // Each header lacks a product or a quantity column. In the last case the first line is data,
    // not names, so it has neither.
    for (const char* csv : {"name;price\nx;1\n", "код;заказчик\nA;B\n", "quantity\n5\n",
                            "600x400x300;1000\n600x400x300;5\n"}) {
        EXPECT_THROW(OrderList(ReadCsvTable(csv)), TableError) << csv;
    }
}

// A row may give its product itself: the sizes, the box with its profile and count, the
// pallet by name or sizes; and its cells override the product it names.
TEST(OrderList, RowsGiveSizesAndPalletsOfTheirOwn) {
    // Row 1 gives sizes and a pallet name; row 2 gives a box with a Cyrillic "х" separator, a bare
    // profile letter and a square pallet; row 3 gives "*"-separated sizes that override B-2's
    // bundle.
    const char* csv = "bundle;box;profile;per bundle;pallet;quantity;code\n"
                      "600x400x300;;;;EUR2;50;\n"
                      ";400х300х200;C;10;1100x1100;1001;\n"
                      "500*300*100;;;;;20;B-2\n";
    const OrderList list(ReadCsvTable(csv));
    // The pallet name is expected to set the width 1000 and tare 33; PalletLength is left as
    // CalculationInputs has it by default.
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
    // The bare "C" in the cell must read the same as the catalogue's "C - 3.7".
    second.FluteProfile = "C - 3.7";
    second.BoxesPerBundle = "10";
    second.PalletLength = second.PalletWidth = "1100";
    second.BundlesInOrder = "1001";
    CalculationInputs third;
    // B-2's catalogue values go in first, then the row's own sizes and quantity replace them, as
    // the row lies over its product.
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
            << std::get<OrderRefusal>(read).Problem.Worded();
        ExpectSameLoad(std::get<OrderRequest>(read).Request, Typed(expected[row]));
    }
}

// The front end's options lie over the product, and the row's own cells over both.
TEST(OrderList, TheOverlayLiesBetweenTheProductAndTheRow) {
    // The overlay lifts MaxHeight over B-2's 2000, but its PalletLength of 999 loses to the row's
    // 1200x1000 cell, so the load shows 1500, 1200 and 1000.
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
        "строка 2, столбец Код: 'X-9': такого изделия нет в каталоге",
        "строка 3, столбец Количество: не указано количество",
        "строка 4, столбец Количество: 'десять': количество — целое число",
        "строка 5, столбец Количество: '-5': количество — целое число",
        "строка 6, столбец Единица: 'штуки': единица — пачки или ящики",
        "строка 7, столбец Количество: '10': количество в ящиках требует изделия с размерами ящика",
        "строка 8, столбец Пачка: '600x400': нужны длина x ширина x высота",
        "строка 9, столбец Пачка: 'abc': нужно целое число",
        "строка 10, столбец Поддон: 'ABC': такого поддона нет",
        "строка 11: в строке 2 ячейки, а в заголовке 5",
        "строка 12: в строке 7 ячеек, а в заголовке 5",
        "строка 13: не указаны ни код изделия, ни размеры",
        "строка 14: нет размера пачки",
    };
    // 13 refused rows plus the two that read: the list holds 15 data rows, header excluded.
    ASSERT_EQ(list.Size(), problems.size() + 2);
    for (std::size_t row = 0; row < problems.size(); ++row) {
        const OrderRead read = list.Read(row, CalculationInputs{}, Lookup, nullptr, '.');
        ASSERT_TRUE(std::holds_alternative<OrderRefusal>(read)) << problems[row];
        const OrderRefusal& refusal = std::get<OrderRefusal>(read);
        // rfind with position 0 is a prefix test, so the worded problem may carry more text after
        // the expected start.
        EXPECT_EQ(refusal.Problem.Worded().rfind(problems[row], 0), 0u) << refusal.Problem.Worded();
        EXPECT_EQ(refusal.Problem.Line, refusal.Row.Line);
        // Line is the file line: data row index plus 2, for the header and 1-based counting.
        EXPECT_EQ(refusal.Row.Line, static_cast<std::int64_t>(row) + 2);
    }
    for (const std::size_t row : {problems.size(), problems.size() + 1})
        EXPECT_TRUE(std::holds_alternative<OrderRequest>(
            list.Read(row, CalculationInputs{}, Lookup, nullptr, '.')))
            << row;
}

// A row with nothing to ship, a quantity signed negative however it reads, a quote that never
// closes and a product with sizes the options refuse: each is refused with its line and
// column, and the rows after it are read as the file has them.
TEST(OrderList, RowsThatWouldCalculateNothingOrTheWrongThingAreRefused) {
    struct Case {
        const char* Name;
        const char* Csv;
        // One entry per data row, so its size is also the expected row count.
        std::vector<std::string> Problems; // per row: the start of its refusal, or "" if read
    };
    const Case cases[] = {
        {"zero",
         "code;quantity\nB-2;0\nB-2; 0 \nB-2;1\n",
         {"строка 2, столбец quantity: '0': отгружать нечего",
          "строка 3, столбец quantity: '0': отгружать нечего", ""}},
        {"negative zero",
         "code;quantity;unit\nB-2;-0;\nA-1507;-0;ящики\nB-2;-3;\n",
         {"строка 2, столбец quantity: '-0': количество — целое число не меньше 1",
          "строка 3, столбец quantity: '-0': количество — целое число не меньше 1",
          "строка 4, столбец quantity: '-3': количество — целое число не меньше 1"}},
        {"a bundle made from the box too high to read",
         "box;per bundle;quantity\n400x300x200;2147483647;10\n400x300x200;10;10\n",
         {"строка 2, столбец per bundle: '2147483647': пачка из ящика получается размером "
          "13314398611 мм — слишком большой для расчета",
          ""}},
        {"counts as spreadsheets write them",
         "code;quantity\nB-2;1 200\nB-2;1500,0\nB-2;1\xC2\xA0"
         "200\nB-2;1,5\n",
         {"", "", "", "строка 5, столбец quantity: '1,5': количество — целое число не меньше 1"}},
        {"a quote never closed",
         "code;customer;quantity\nB-2;\"ООО \"\"Ромашка\"\";5\nB-2;x;6\nB-2;y;7\n",
         {"строка 2, столбец customer: кавычка, открытая здесь, не закрыта", "", ""}},
        {"a quote never closed, lines on",
         "code;quantity;customer\r\nB-2;5;\"one\r\nB-2;6;two\r\n\r\nB-2;zz;\n",
         {"строка 2, столбец customer: кавычка, открытая здесь, не закрыта", "",
          "строка 5, столбец quantity: 'zz'"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const OrderList list(ReadCsvTable(c.Csv));
        // The row count proves an unclosed quote does not swallow the lines after it.
        ASSERT_EQ(list.Size(), c.Problems.size());
        for (std::size_t row = 0; row < c.Problems.size(); ++row) {
            const OrderRead read = list.Read(row, CalculationInputs{}, Lookup, nullptr, '.');
            if (c.Problems[row].empty()) {
                EXPECT_TRUE(std::holds_alternative<OrderRequest>(read)) << row;
                continue;
            }
            ASSERT_TRUE(std::holds_alternative<OrderRefusal>(read)) << c.Problems[row];
            const std::string problem = std::get<OrderRefusal>(read).Problem.Worded();
            EXPECT_EQ(problem.rfind(c.Problems[row], 0), 0u) << problem;
        }
    }
}

// A product stored with a negative height, pallet side or overhang (before the catalogue
// refused them) is refused by its code's row, as the options refuse such values.
TEST(OrderList, AProductsNegativeSizesAreRefusedAsTheOptionsRefuseThem) {
    // Pointers to members let one lookup set each field negative in turn, with everything else
    // from B-2.
    const std::pair<std::string Product::*, const char*> cases[] = {
        {&Product::MaxHeight, "-100"},
        {&Product::PalletLength, "-1200"},
        {&Product::LengthOverhang, "-50"},
        {&Product::WidthOverhang, "-1"},
    };
    for (const auto& [member, text] : cases) {
        SCOPED_TRACE(text);
        // The code is copied from the request so the lookup answers whatever code the row names.
        const ProductLookup negative = [&](const std::string& code) -> std::optional<Product> {
            Product p = BundleProduct();
            p.Code = code;
            p.*member = text;
            return p;
        };
        const OrderList list(ReadCsvTable("code;quantity\nB-2;10\n"));
        const OrderRead read = list.Read(0, CalculationInputs{}, negative, nullptr, '.');
        ASSERT_TRUE(std::holds_alternative<OrderRefusal>(read));
        EXPECT_EQ(std::get<OrderRefusal>(read).Problem,
                  (RowProblem{2, "code", text, "значение не может быть меньше 0"}));
    }
}

// Two columns of one meaning would leave one of them unread in silence: the list is refused,
// naming both.
TEST(OrderList, AHeaderThatNamesAColumnTwiceIsRefusedNamingBoth) {
    // The same header twice, a Russian and an English synonym, and two product-code columns.
    // Columns are numbered from 1 in the message.
    const std::pair<const char*, const char*> cases[] = {
        {"code;quantity;quantity\nB-2;1;2\n", "столбец 2 'quantity' и столбец 3 'quantity'"},
        {"Количество;code;qty\n1;B-2;2\n", "столбец 1 'Количество' и столбец 3 'qty'"},
        {"code;Код;quantity\nB-2;A-1507;1\n", "столбец 1 'code' и столбец 2 'Код'"},
    };
    for (const auto& [csv, named] : cases) {
        // Building the list must throw; reaching ADD_FAILURE means the duplicate went unnoticed.
        try {
            const OrderList list(ReadCsvTable(csv));
            ADD_FAILURE() << "read: " << csv;
        } catch (const TableError& error) {
            EXPECT_NE(std::string(error.what()).find(named), std::string::npos) << error.what();
        }
    }
}

// A product's own text the reader refuses is the code's fault: the row has no such cell.
TEST(OrderList, AProductsBadTextIsTheCodesFault) {
    // MaxHeight is text no number reader accepts, unlike the negative numbers above.
    const ProductLookup broken = [](const std::string& code) -> std::optional<Product> {
        Product p = BundleProduct();
        p.Code = code;
        p.MaxHeight = "высоко";
        return p;
    };
    const OrderList list(ReadCsvTable("code;quantity\nB-2;10\n"));
    const OrderRead read = list.Read(0, CalculationInputs{}, broken, nullptr, '.');
    ASSERT_TRUE(std::holds_alternative<OrderRefusal>(read));
    // The refusal carries the product's own text but the "code" column, the cell that brought that
    // product in.
    EXPECT_EQ(std::get<OrderRefusal>(read).Problem,
              (RowProblem{2, "code", "высоко", "нужно число"}));
}

} // namespace
