#include "orders/consolidatedtable.h"
#include "orders/consolidation.h"
#include "orders/orderlabels.h"
#include "orders/orderlist.h"
#include "orders/ordersheets.h"
#include "shell/vehiclechoice.h"
#include "tables/table.h"
#include "tests/report/pdftools.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

std::vector<OrderResult> Calculated(const std::string& csv,
                                    const CalculationInputs& base = CalculationInputs{},
                                    const ListCalculation& how = {}) {
    const OrderList list(ReadCsvTable(csv));
    std::vector<OrderResult> results;
    CalculateOrders(
        list.Size(), [&](std::size_t row) { return list.Read(row, base, nullptr, nullptr, '.'); },
        how, 1, [&](OrderResult&& r) { results.push_back(std::move(r)); });
    return results;
}

// An order's remainder is what its last pallet carries: its full layers, its part layer, the
// extent of a full layer in the frame the pallet was given in (a plan that turned the pallet
// turns its layer back), and nothing for a full last pallet or an order without a customer.
TEST(OrderRemainders, AreWhatTheLastPalletCarries) {
    const std::vector<OrderResult> results =
        Calculated("заказ;заказчик;пачка;количество;поддон\n"
                   "A-1;ООО Ромашка;600x400x150;54;\n" // 4 a layer, 48 a pallet: 6 left
                   "A-2;ООО Ромашка;600x400x150;96;\n" // two full pallets
                   "A-3;;600x400x150;10;\n");          // nobody to ride with
    ASSERT_EQ(results.size(), 3u);
    const std::optional<OrderPallets> a1 = PalletsOf(results[0]);
    ASSERT_TRUE(a1 && a1->Remainder);
    EXPECT_EQ(a1->Pallets, 2);
    EXPECT_EQ(a1->Remainder->Bundles, 6);
    EXPECT_EQ(a1->Remainder->FullLayers, 1);
    EXPECT_EQ(a1->Remainder->PartialBundles, 2);
    EXPECT_EQ(a1->Remainder->Stack.HeightMm, 300);
    EXPECT_TRUE(a1->Remainder->Stack.PartLayer);
    EXPECT_EQ(a1->Remainder->Stack.LayerLength, 1200);
    EXPECT_EQ(a1->Remainder->Stack.LayerWidth, 800);

    const std::optional<OrderPallets> a2 = PalletsOf(results[1]);
    ASSERT_TRUE(a2);
    EXPECT_EQ(a2->Pallets, 2);
    EXPECT_FALSE(a2->Remainder);
    const std::optional<OrderPallets> a3 = PalletsOf(results[2]);
    ASSERT_TRUE(a3);
    EXPECT_FALSE(a3->Remainder);

    // 410x300 on 800x1200 with 50 mm over the width: the plan turns the pallet and lays a
    // layer 1230 mm along its length and 710 mm across, which is 710 along the typed length.
    const CalculationInputs overhang = [] {
        CalculationInputs inputs;
        inputs.WidthOverhang = std::to_string(50);
        return inputs;
    }();
    const std::vector<OrderResult> turned = Calculated("заказ;заказчик;пачка;количество;поддон\n"
                                                       "A-4;ООО Ромашка;410x300x100;7;800x1200\n",
                                                       overhang);
    ASSERT_EQ(turned.size(), 1u);
    ASSERT_TRUE(turned[0].Result && turned[0].Result->Plan.Turned);
    const std::optional<OrderPallets> a4 = PalletsOf(turned[0]);
    ASSERT_TRUE(a4 && a4->Remainder);
    EXPECT_EQ(a4->Remainder->Stack.LayerLength, 710);
    EXPECT_EQ(a4->Remainder->Stack.LayerWidth, 1230);
    EXPECT_FALSE(a4->Remainder->Stack.PartLayer);
}

// The day's count: a group's remainders that stack take one pallet, a remainder alone keeps
// its own, and the other days and customers are groups of their own.
TEST(DayConsolidator, CountsThePalletsBeforeAndAfter) {
    DayConsolidator day;
    for (const OrderResult& r :
         Calculated("заказ;заказчик;дата;пачка;количество\n"
                    "A-1;ООО Ромашка;14.12.2026;600x400x150;52\n" // one full layer left
                    "A-2;ООО Ромашка;14.12.2026;600x400x150;60\n" // three full layers left
                    "A-3;ООО Ромашка;14.12.2026;590x390x100;6\n"  // a part layer, on top
                    "A-4;ООО Ромашка;15.12.2026;600x400x150;52\n" // another day
                    "B-1;АО Север;14.12.2026;600x400x150;52\n"))  // another customer
        day.Add(r);
    const DayConsolidation answer = day.Consolidate();
    EXPECT_EQ(answer.PalletsSeparate, 2 + 2 + 1 + 2 + 2);
    EXPECT_EQ(answer.PalletsConsolidated, answer.PalletsSeparate - 2);
    EXPECT_EQ(answer.PalletOfLine(),
              (std::map<std::int64_t, std::int64_t>{{2, 1}, {3, 1}, {4, 1}}));
    ASSERT_EQ(answer.Shared.size(), 1u);
    // Bottom to top: the larger layers, the part layer last.
    EXPECT_EQ(answer.PalletOf(answer.Shared[0]).Segments.back(), 2u);
    ASSERT_EQ(answer.Groups.size(), 3u);
    EXPECT_TRUE(answer.Groups[0].Answer.Proven);
}

const char* DayList = "заказ;заказчик;дата;пачка;количество\n"
                      "A-1;ООО Ромашка;14.12.2026;600x400x150;52\n"
                      "A-2;ООО Ромашка;14.12.2026;600x400x150;60\n"
                      "A-3;ООО Ромашка;14.12.2026;590x390x100;6\n"
                      "A-4;ООО Ромашка;15.12.2026;600x400x150;52\n"
                      "A-5;ООО Ромашка;14.12.2026;600x400;5\n" // refused
                      "B-1;АО Север;14.12.2026;600x400x150;52\n";

// What a sink was given, in order.
struct RecordingSink : ResultsSink {
    std::vector<ResultRow> rows;
    std::vector<std::size_t> sharedPallets; // the size of each day handed over
    void Add(const ResultRow& row) override { rows.push_back(row); }
    void AddConsolidated(const DayConsolidation& day) override {
        sharedPallets.push_back(day.Shared.size());
    }
    bool Finish() override { return true; }
};

std::vector<std::string> Texts(const ResultRow& row) {
    std::vector<std::string> texts;
    for (const ResultCell& cell : row)
        texts.push_back(cell.Text);
    return texts;
}

// A consolidated table has the column of the consolidated pallet before the refusal (after the
// vehicles'), and each row names the pallet its order's remainder rides on: the rows wait for
// the whole list, then reach every sink with the pallets' sheet after them.
TEST(ConsolidatedTable, EachRowNamesThePalletItsRemainderRidesOn) {
    const std::vector<std::string> plain = ResultsHeader(), vehicles = ResultsHeader(true);
    const std::vector<std::string> consolidated = ResultsHeader({false, true}),
                                   both = ResultsHeader({true, true});
    ASSERT_EQ(consolidated.size(), plain.size() + 1);
    EXPECT_EQ(std::vector(consolidated.end() - 2, consolidated.end()),
              (std::vector<std::string>{"Сборный поддон", "Отказ"}));
    ASSERT_EQ(both.size(), vehicles.size() + 1);
    EXPECT_EQ(std::vector(both.end() - 4, both.end()),
              (std::vector<std::string>{"Машин", "Поддонов в последней машине", "Сборный поддон",
                                        "Отказ"}));

    ListConsolidation list({false, true});
    RecordingSink first, second;
    const std::vector<OrderResult> results = Calculated(DayList);
    ASSERT_EQ(results.size(), 6u);
    for (const OrderResult& r : results)
        list.Add(r, true);
    const DayConsolidation day = list.Finish({&first, &second});
    EXPECT_EQ(day.Shared.size(), 1u);
    ASSERT_EQ(first.rows.size(), results.size());
    EXPECT_EQ(first.sharedPallets, std::vector<std::size_t>{1});
    const std::size_t column = consolidated.size() - 2;
    std::vector<std::string> pallets;
    for (const ResultRow& row : first.rows) {
        EXPECT_EQ(row.size(), consolidated.size()) << Texts(row).back();
        pallets.push_back(row[column].Text);
    }
    EXPECT_EQ(pallets, (std::vector<std::string>{"1", "1", "1", "", "", ""}));
    EXPECT_EQ(first.rows[0][column].Number, 1.0) << "a figure in the workbook";
    EXPECT_NE(first.rows[4].back().Text.find("600x400"), std::string::npos) << "the refusal";
    ASSERT_EQ(second.rows.size(), first.rows.size());
    for (std::size_t k = 0; k < first.rows.size(); ++k)
        EXPECT_EQ(Texts(second.rows[k]), Texts(first.rows[k]));
}

// Each sheet of a workbook as openpyxl reads it: its title, then a line per row, cells
// between "|", empty cells empty.
std::string WorkbookText(const std::string& path) {
    QProcess python;
    python.start("/usr/bin/python3",
                 {"-c",
                  "import sys, openpyxl\n"
                  "wb = openpyxl.load_workbook(sys.argv[1], read_only=True)\n"
                  "for ws in wb.worksheets:\n"
                  "    print('#', ws.title)\n"
                  "    for row in ws.iter_rows(values_only=True):\n"
                  "        print('|'.join('' if v is None else str(v) for v in row))\n",
                  QString::fromStdString(path)});
    if (!python.waitForFinished(60000))
        return "python did not finish";
    return python.readAllStandardOutput().toStdString();
}

// The workbook of a consolidated list: the orders' sheet with the pallet of each, then the
// sheet of the consolidated pallets, a row for each order on one, bottom to top.
TEST(ConsolidatedTable, TheWorkbookListsThePalletsBottomToTop) {
    const std::vector<OrderResult> results = Calculated(DayList, [] {
        CalculationInputs inputs;
        inputs.Weights.BundleKg = "10";
        inputs.Weights.MaxGrossKg = "2000";
        return inputs;
    }());
    DayConsolidator consolidator;
    std::vector<ResultRow> rows;
    for (const OrderResult& r : results) {
        consolidator.Add(r);
        rows.push_back(ResultsRow(r, {false, true}));
    }
    const DayConsolidation day = consolidator.Consolidate();
    SetConsolidatedPallets(rows, day);
    QTemporaryDir dir;
    const std::string path = dir.filePath("results.xlsx").toStdString();
    ASSERT_TRUE(WriteResultsXlsx(path, rows, {false, true}, MostRowsPerSheet, &day));
    const std::string text = WorkbookText(path);
    // The orders' sheet: A-1 on pallet 1, A-4 (another day) on none, each before the refusal.
    EXPECT_NE(text.find("|Сборный поддон|Отказ\n2|"), std::string::npos) << text;
    EXPECT_NE(text.find("|1|\n3|"), std::string::npos) << text;
    EXPECT_NE(text.find("|\n6|"), std::string::npos) << text;
    // Bottom to top: the two full-layer remainders of 600x400x150 (4 bundles, one layer of
    // 150 mm; 12 bundles, three), then 590x390x100's part layer (6 bundles, a full layer of 4
    // and 2 over it); 800 mm, the 25 kg pallet and 220 kg of bundles.
    const std::size_t sheet = text.find("# Сборные поддоны\n");
    ASSERT_NE(sheet, std::string::npos) << text;
    const std::string pallets = text.substr(sheet);
    EXPECT_EQ(pallets,
              "# Сборные поддоны\n"
              "Сборный поддон|Заказчик|Дата|Снизу|Строка|Заказ|Код|Пачек|Слоев|Пачек в неполном "
              "слое|Высота груза, мм|Брутто, кг|Число поддонов\n"
              "1|ООО Ромашка|14.12.2026|1|2|A-1||4|1||800|245|наименьшее, доказано\n"
              "1|ООО Ромашка|14.12.2026|2|3|A-2||12|3||800|245|наименьшее, доказано\n"
              "1|ООО Ромашка|14.12.2026|3|4|A-3||6|2|2|800|245|наименьшее, доказано\n");
}

// With a vehicle for the list, a consolidated day counts the vehicles of each customer's date
// by its full pallets and consolidated ones together, where every order alone fills its own;
// an order outside every group keeps its own. Without a vehicle there is no count.
TEST(DayConsolidator, CountsTheVehiclesOfTheConsolidatedPallets) {
    std::string csv = "заказ;заказчик;дата;пачка;количество\n";
    // Ten orders of a full pallet and one 150 mm layer over: ten vehicles on their own, eleven
    // pallets together.
    for (int k = 1; k <= 10; ++k)
        csv += "A-" + std::to_string(k) + ";ООО Ромашка;14.12.2026;600x400x150;52\n";
    csv += "B-1;;14.12.2026;600x400x150;52\n";
    const ShippingChoice trailer = ReadShipping({"Полуприцеп 13,6 м", 1, false}, {}, '.');
    ASSERT_TRUE(trailer.Vehicle) << trailer.Error.value_or("");
    const std::vector<OrderResult> results =
        Calculated(csv, {}, ListCalculation(AdviceWanted::No, trailer.Vehicle));
    ASSERT_EQ(results.size(), 11u);
    ASSERT_TRUE(results[0].Result && results[0].Result->Vehicles);
    const std::int64_t perVehicle = results[0].Result->Vehicles->Capacity.PalletsPerVehicle;
    ASSERT_GE(perVehicle, 11);
    DayConsolidator day;
    for (const OrderResult& r : results)
        day.Add(r);
    const DayConsolidation answer = day.Consolidate();
    EXPECT_EQ(answer.PalletsSeparate, 22);
    EXPECT_EQ(answer.PalletsConsolidated, 10 + 1 + 2);
    EXPECT_EQ(answer.VehiclesSeparate, 11);
    EXPECT_EQ(answer.VehiclesConsolidated, 1 + 1);

    DayConsolidator none;
    for (const OrderResult& r : Calculated(csv))
        none.Add(r);
    const DayConsolidation without = none.Consolidate();
    EXPECT_FALSE(without.VehiclesSeparate);
    EXPECT_FALSE(without.VehiclesConsolidated);
}

// The labels of a consolidated list: a label a pallet that goes, so the last pallet of an
// order on a consolidated pallet gives its label up to that pallet's, which comes after the
// orders' and lists them all; an order whose only pallet is consolidated keeps no label.
TEST(ConsolidatedLabels, ALabelForEveryPalletThatGoes) {
    OrderListLabels labels("");
    DayConsolidator consolidator;
    for (const OrderResult& r : Calculated(DayList)) {
        labels.Add(r);
        consolidator.Add(r);
    }
    const DayConsolidation day = consolidator.Consolidate();
    EXPECT_TRUE(labels.Consolidated(day).empty());
    const std::vector<LabelSheet> sheets = labels.Sheets(nullptr);
    // Each label's title and the order line it carries, if any.
    std::vector<std::string> titles;
    for (const LabelSheet& sheet : sheets) {
        std::string title = sheet.Label.Title;
        for (const std::string& line : sheet.Label.Lines)
            if (line.rfind("Заказ: ", 0) == 0)
                title += ", " + line;
        titles.push_back(title);
    }
    ASSERT_EQ(static_cast<std::int64_t>(sheets.size()), day.PalletsConsolidated);
    EXPECT_EQ(titles,
              (std::vector<std::string>{"Поддон 1 из 2, Заказ: A-1", "Поддон 1 из 2, Заказ: A-2",
                                        "Поддон 1 из 2, Заказ: A-4", "Поддон 2 из 2, Заказ: A-4",
                                        "Поддон 1 из 2, Заказ: B-1", "Поддон 2 из 2, Заказ: B-1",
                                        "Сборный поддон 1"}));
    const PalletLabel& shared = sheets.back().Label;
    EXPECT_EQ(shared.Title, "Сборный поддон 1");
    for (const char* order : {"Заказ A-1", "Заказ A-2", "Заказ A-3"})
        EXPECT_NE(shared.QrText.find(order), std::string::npos) << shared.QrText;
    for (std::size_t k = 0; k + 1 < sheets.size(); ++k)
        EXPECT_EQ(sheets[k].Label.QrText.find("A-3"), std::string::npos)
            << "A-3's one pallet is the consolidated one";
}

// The consolidated pallet's sheet: each order's bundles and its layers in words that agree with
// their numbers, the height from the floor as every label gives it, and whether the count of
// pallets is the least there can be.
TEST(ConsolidatedSheet, SaysEachOrdersLayersTheHeightAndTheCount) {
    DayConsolidator consolidator;
    for (const OrderResult& r : Calculated(DayList))
        consolidator.Add(r);
    const DayConsolidation day = consolidator.Consolidate();
    ASSERT_EQ(day.Shared.size(), 1u);
    QTemporaryDir dir;
    const std::string pdf = dir.filePath("sheets.pdf").toStdString();
    ASSERT_TRUE(WriteOrderSheets(pdf, Alternation::Off,
                                 [&](OrderSheets& sheets) {
                                     sheets.AddConsolidated(day);
                                     return true;
                                 },
                                 {}, {}));
    const std::vector<std::string> pages = PdfPageTexts(pdf);
    ASSERT_FALSE(pages.empty());
    std::string page = pages.front();
    for (char& c : page)
        if (c == '\n')
            c = ' ';
    // A-2's three layers of 4 under A-1's one, A-3's layer of 4 and 2 more on top: 450 + 150 +
    // 200 mm of load on the 150 mm pallet.
    for (const char* words :
         {"Заказ A-2: пачек 12 (поддон 2 из 2), 3 слоя по 4 пачки",
          "Заказ A-1: пачек 4 (поддон 2 из 2), 1 слой по 4 пачки",
          "Заказ A-3: пачек 6 (поддон 1 из 1), 1 слой по 4 пачки и 2 пачки сверху",
          "Высота с поддоном: 950 мм", "наименьшее число поддонов (доказано)"})
        EXPECT_NE(page.find(words), std::string::npos) << words << "\n" << page;
    EXPECT_EQ(page.find("Высота груза"), std::string::npos) << page;
}

} // namespace
