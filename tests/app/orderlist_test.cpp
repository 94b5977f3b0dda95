#include "app/SDIMAIN.h"
#include "app/ordersdialog.h"
#include "app/productsdialog.h"
#include "catalogue/catalogue.h"
#include "catalogue/productcsv.h"
#include "catalogue/serials.h"
#include "orders/orderbook.h"
#include "orders/orderlist.h"
#include "orders/orderrun.h"
#include "orders/resultstable.h"
#include "shell/texts.h"
#include "tables/xlsxtable.h"
#include "tests/report/pdftools.h"
#include "windowfixture.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Cells = std::vector<std::string>;

const std::string Docs = STOWLY_DOCS;

// A list of bundles with two rows that give no calculation: a quantity that is no number, and
// a pallet nobody knows.
constexpr const char* SmallList = "bundle;quantity;pallet;order\n"
                                  "410x310x100;1000;;A-1\n"
                                  "600x400x150;abc;;A-2\n"
                                  "600x400x300;96;EUR2;A-3\n"
                                  "500x300x200;10;Z-99;A-4\n";

std::string FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

int PdfPages(const QString& path) {
    const std::string info = PdfInfo(path.toStdString());
    const std::size_t at = info.find("Pages:");
    return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + 6);
}

// The catalogue a row's code names is the user's own: here, the test's.
class OrderListWindow : public WindowFixture {
  protected:
    void SetUp() override {
        WindowFixture::SetUp();
        form = Start();
    }
    void TearDown() override {
        form.reset();
        WindowFixture::TearDown();
    }

    // The sample products, so that the sample orders' codes are known.
    static void PutCatalogue() {
        Catalogue catalogue(Catalogue::DefaultPath(), CatalogueAccess::Change);
        catalogue.SaveAll(
            ReadProductsCsv(ReadWholeFile(Docs + "/products.example.csv"), '.').Products);
    }
    QString PutFile(const char* name, const std::string& bytes) {
        QFile file(dir.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
        return file.fileName();
    }

    OrdersDialog& Open() {
        form->N31->trigger();
        return *form->Orders();
    }
    static bool Settled(const OrdersDialog& dialog) {
        return QTest::qWaitFor([&dialog] { return !dialog.Busy(); }, 180000);
    }
    void Import(OrdersDialog& dialog, const QString& path) {
        desktop.openPath = path;
        dialog.OpenButton->click();
        ASSERT_TRUE(Settled(dialog));
    }

    // What stowly-cli --orders makes of `table` with the window's starting inputs: the one
    // reader, the one calculation and the results table's rows.
    static std::vector<OrderResult> Calculated(Table table, AdviceWanted advice,
                                               const std::string& catalogue = {}) {
        const OrderList list(std::move(table));
        const ProductLookup lookup =
            CatalogueLookup(catalogue.empty() ? Catalogue::DefaultPath() : catalogue);
        std::vector<OrderResult> results;
        CalculateOrders(
            list.Size(),
            [&](std::size_t row) {
                return list.Read(row, CalculationInputs{}, lookup, nullptr, '.');
            },
            advice, 1, [&](OrderResult&& result) { results.push_back(std::move(result)); });
        return results;
    }
    static std::vector<Cells> TableOf(const std::vector<OrderResult>& results) {
        std::vector<Cells> rows;
        for (const OrderResult& result : results) {
            Cells cells;
            for (const ResultCell& cell : ShownResultsRow(result))
                cells.push_back(cell.Text);
            rows.push_back(cells);
        }
        return rows;
    }
    static std::vector<Cells> Shown(const OrdersDialog& dialog) {
        std::vector<Cells> rows;
        for (int r = 0; r < dialog.Results->rowCount(); ++r) {
            Cells cells;
            for (int c = 0; c < dialog.Results->columnCount(); ++c)
                cells.push_back(dialog.Results->item(r, c)->text().toStdString());
            rows.push_back(cells);
        }
        return rows;
    }
    static std::string SummaryOf(const std::vector<OrderResult>& results) {
        OrderSummary summary;
        for (const OrderResult& result : results)
            summary.Count(result);
        return Texts::Orders::SummaryLine(summary.Rows, summary.Calculated, summary.Refused);
    }
    std::string Errors() const { return desktop.errors.join('\n').toStdString(); }

    std::unique_ptr<TSDIAppForm> form;
};

// The window's table holds the rows stowly-cli's results table holds, whichever way the list
// came in, and its columns are that table's.
struct Source {
    const char* name;
    AdviceWanted advice;
};

void PrintTo(const Source& source, std::ostream* out) {
    *out << source.name << (source.advice == AdviceWanted::Yes ? " with advice" : "");
}

class OrderSources : public OrderListWindow, public ::testing::WithParamInterface<Source> {};

TEST_P(OrderSources, FillTheTableWithTheFiguresOfTheResultsTable) {
    PutCatalogue();
    OrdersDialog& dialog = Open();
    dialog.AdviceBox->setChecked(GetParam().advice == AdviceWanted::Yes);
    const std::string name = GetParam().name;
    Table table;
    if (name == "paste") {
        // A spreadsheet copies its cells as tab-separated lines, the header first.
        const std::string text = "Код\tКоличество\tЗаказ\nL-0410\t1000\tA-1\n"
                                 "A-1507\t12000 шт\tA-2\n\t500\tA-3\n";
        desktop.clipboardText = QString::fromStdString(text);
        dialog.PasteButton->click();
        ASSERT_TRUE(Settled(dialog));
        table = ReadCsvTable(text);
    } else {
        const QString path = QString::fromStdString(Docs + "/" + name);
        const std::string before = FileBytes(path);
        Import(dialog, path);
        table = ReadTableFile(path.toStdString());
        EXPECT_EQ(FileBytes(path), before) << "the order list was written to";
    }
    ASSERT_TRUE(desktop.errors.isEmpty()) << Errors();
    const std::vector<OrderResult> expected = Calculated(std::move(table), GetParam().advice);
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(Shown(dialog), TableOf(expected));
    Cells header;
    for (int c = 0; c < dialog.Results->columnCount(); ++c)
        header.push_back(dialog.Results->horizontalHeaderItem(c)->text().toStdString());
    EXPECT_EQ(header, ResultsHeader());
    EXPECT_EQ(dialog.Summary->text().toStdString(), SummaryOf(expected));
    EXPECT_EQ(dialog.Progress->value(), dialog.Progress->maximum());
    EXPECT_TRUE(dialog.SaveTableButton->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(OrderListWindow, OrderSources,
                         ::testing::Values(Source{"orders.example.csv", AdviceWanted::No},
                                           Source{"orders.example.xlsx", AdviceWanted::Yes},
                                           Source{"paste", AdviceWanted::No}),
                         [](const auto& info) {
                             const std::string name = info.param.name;
                             return name.substr(name.rfind('.') + 1) +
                                    (info.param.advice == AdviceWanted::Yes ? "WithAdvice" : "");
                         });

// A row that names a product of the catalogue has its labels name the product beside its code,
// as "Этикетки…" of the main window does; a row of sizes alone has no product to name.
TEST_F(OrderListWindow, ListLabelsNameTheProductBesideItsCode) {
    PutCatalogue();
    OrdersDialog& dialog = Open();
    const std::string text = "Код\tКоличество\tЗаказ\tПачка\nL-0410\t100\tA-1\t\n"
                             "\t100\tA-3\t600x400x150\n";
    desktop.clipboardText = QString::fromStdString(text);
    dialog.PasteButton->click();
    ASSERT_TRUE(Settled(dialog));
    desktop.savePath = dir.filePath("list labels.pdf");
    dialog.LabelsButton->click();
    ASSERT_TRUE(desktop.errors.isEmpty()) << Errors();
    std::string labels = PdfText(desktop.savePath->toStdString());
    for (char& c : labels)
        if (c == '\n')
            c = ' ';
    EXPECT_NE(labels.find("Изделие: L-0410 Лоток 410"), std::string::npos) << labels;
    EXPECT_EQ(labels.find("Изделие: A-3"), std::string::npos) << labels;
}

TEST_F(OrderListWindow, RefusedRowsStandWithTheirProblemsAndAreCounted) {
    OrdersDialog& dialog = Open();
    Import(dialog, PutFile("small.csv", SmallList));
    ASSERT_TRUE(desktop.errors.isEmpty()) << Errors();
    const std::vector<OrderResult> expected = Calculated(ReadCsvTable(SmallList), AdviceWanted::No);
    ASSERT_EQ(dialog.Results->rowCount(), 4);
    const int problem = dialog.Results->columnCount() - 1;
    for (int row : {1, 3}) {
        const std::string shown = dialog.Results->item(row, problem)->text().toStdString();
        EXPECT_EQ(shown, expected[static_cast<std::size_t>(row)].Refusal());
        // The planner finds the row by the line the file has it on.
        EXPECT_EQ(shown.rfind("строка " + std::to_string(row + 2) + ", ", 0), 0u) << shown;
    }
    for (int row : {0, 2})
        EXPECT_TRUE(dialog.Results->item(row, problem)->text().isEmpty());
    EXPECT_EQ(dialog.Summary->text().toStdString(), Texts::Orders::SummaryLine(4, 2, 2));
}

// A refused row reads the same wherever the planner meets it: in the window's table and its
// line under the table, in the results table saved as CSV and as XLSX, and in stowly-cli's
// lines for the same file.
TEST_F(OrderListWindow, ARefusedRowsProblemIsWordedAlikeEverywhere) {
    const std::string refused =
        "строка 5, столбец pallet: 'Z-99': такого поддона нет: укажите поддон по названию (EUR, "
        "EUR 2…) или его размеры, например 1200x800";
    OrdersDialog& dialog = Open();
    const QString list = PutFile("small.csv", SmallList);
    Import(dialog, list);
    ASSERT_TRUE(desktop.errors.isEmpty()) << Errors();
    const int problem = dialog.Results->columnCount() - 1;
    EXPECT_EQ(dialog.Results->item(3, problem)->text().toStdString(), refused);
    dialog.Results->setCurrentCell(3, 0);
    EXPECT_EQ(dialog.Problem->text().toStdString(), refused);
    EXPECT_EQ(dialog.Results->item(3, 0)->toolTip().toStdString(), refused);
    // The cell at fault stands out where the table repeats its column: the quantity of line 3;
    // the pallet of line 5 has no column of its own here.
    const auto marked = [&](int row) {
        std::vector<int> columns;
        for (int k = 0; k < dialog.Results->columnCount(); ++k)
            if (dialog.Results->item(row, k)->background().style() != Qt::NoBrush)
                columns.push_back(k);
        return columns;
    };
    EXPECT_EQ(marked(1), std::vector<int>{5});
    EXPECT_EQ(dialog.Results->horizontalHeaderItem(5)->text(), "Количество");
    for (const int row : {0, 2, 3})
        EXPECT_TRUE(marked(row).empty()) << row;

    for (const char* name : {"results.csv", "results.xlsx"}) {
        desktop.savePath = dir.filePath(name);
        dialog.SaveTableButton->click();
        ASSERT_TRUE(desktop.errors.isEmpty()) << Errors();
        const Table saved = ReadTableFile(desktop.savePath->toStdString());
        ASSERT_EQ(saved.Rows.size(), 4u) << name;
        EXPECT_EQ(saved.Header.back(), "Отказ");
        EXPECT_EQ(saved.Rows[3].Cells.back(), refused) << name;
    }

    QProcess cli;
    cli.start(STOWLY_CLI, {"--orders", list});
    ASSERT_TRUE(cli.waitForFinished(60000));
    const QStringList lines = QString::fromUtf8(cli.readAllStandardOutput()).split('\n');
    EXPECT_TRUE(lines.contains(QString::fromStdString(refused))) << lines.join('\n').toStdString();
}

// A list's figures come from its rows: the weights and the maximum gross weight the main window
// holds (kept in stowly.ini from the day before) cut no layer and weigh no row. The figures are
// stowly-cli's for the same file ("stowly-cli --orders list.csv --csv").
TEST_F(OrderListWindow, TheMainWindowsWeightsDoNotReachTheList) {
    WeightFields heavy;
    heavy.BundleKg = "12";
    heavy.MaxGrossKg = "300";
    desktop.editedWeights = heavy;
    form->N20->trigger();
    form->MaskEdit6->setText("1000");
    OrdersDialog& dialog = Open();
    Import(dialog, PutFile("list.csv", "bundle;quantity;order\n"
                                       "600x400x150;100;A-1\n"
                                       "410x310x100;1000;A-2\n"));
    ASSERT_TRUE(desktop.errors.isEmpty()) << Errors();
    const std::vector<Cells> expected{
        {"2", "", "", "A-1", "", "100", "пачки", "4", "12", "48", "3", "4", "", "", "", "", "", "",
         ""},
        {"3", "", "", "A-2", "", "1000", "пачки", "5", "18", "90", "12", "10", "", "", "", "", "",
         "", ""},
    };
    EXPECT_EQ(Shown(dialog), expected);
    // The day under the table: the rows' pallets, no weight where no row has one.
    EXPECT_EQ(dialog.Totals->text().toStdString(), "Итого: 2 заказа, 15 поддонов");

    // Chosen, the row's load is calculated in the main window as the row gives it.
    dialog.Results->setCurrentCell(1, 0);
    ASSERT_TRUE(desktop.errors.isEmpty()) << Errors();
    EXPECT_EQ(form->Label11->text().toStdString(), "18 слоев по 5 пачек.");
}

// The weights and the vehicle given for the whole list reach every row, and the table gains the
// vehicle columns; the figures are stowly-cli's for the same options ("stowly-cli --orders
// list.csv --bundle-weight 12 --max-gross 300 --truck trailer --csv").
TEST_F(OrderListWindow, ListWeightsAndVehicleReachEveryRowAsTheOptionsDo) {
    OrdersDialog& dialog = Open();
    Import(dialog, PutFile("list.csv", "bundle;quantity;order\n"
                                       "600x400x150;100;A-1\n"
                                       "410x310x100;1000;A-2\n"));
    WeightFields heavy;
    heavy.BundleKg = "12";
    heavy.MaxGrossKg = "300";
    desktop.editedWeights = heavy;
    dialog.WeightsButton->click();
    ASSERT_TRUE(Settled(dialog));
    desktop.chosenVehicle = VehicleFields{"Полуприцеп 13,6 м", 1, false};
    dialog.VehicleButton->click();
    ASSERT_TRUE(Settled(dialog));
    ASSERT_TRUE(desktop.errors.isEmpty()) << Errors();
    EXPECT_EQ(dialog.ListOptions->text().toStdString(),
              "Для всего списка: масса пачки 12 кг, макс. брутто 300 кг; транспорт: "
              "Полуприцеп 13,6 м");
    ASSERT_EQ(dialog.Results->columnCount(), 21);
    EXPECT_EQ(dialog.Results->horizontalHeaderItem(18)->text().toStdString(), "Машин");
    const std::vector<Cells> expected{
        {"2",  "",    "",    "A-1",  "",     "100", "пачки", "4", "5", "20", "5",
         "20", "240", "265", "1200", "1325", "",    "",      "1", "5", ""},
        {"3",  "",    "",    "A-2",   "",      "1000", "пачки", "5", "4",  "20", "50",
         "20", "240", "265", "12000", "13250", "",     "",      "2", "17", ""},
    };
    EXPECT_EQ(Shown(dialog), expected);
    // The day's totals are the columns' sums: 5 + 50 pallets, 1200 + 12000 kg net, 1325 + 13250
    // kg gross, 1 + 2 vehicles.
    EXPECT_EQ(dialog.Totals->text().toStdString(),
              "Итого: 2 заказа, 55 поддонов, нетто 13200 кг, брутто 14575 кг, 3 машины");

    // A chosen row shows its load with the list's weights in the main window.
    dialog.Results->setCurrentCell(0, 0);
    EXPECT_EQ(form->Label11->text().toStdString(), "5 слоев по 4 пачек.");
}

// With the advice on, an order whose best layer beats the two blocks shows that layer's pallets
// beside its own count.
TEST_F(OrderListWindow, ThePalletsOfTheBestLayerStandBesideTheCount) {
    OrdersDialog& dialog = Open();
    dialog.AdviceBox->setChecked(true);
    Import(dialog, PutFile("list.csv", "bundle;quantity\n410x310x100;500\n600x400x150;100\n"));
    ASSERT_TRUE(desktop.errors.isEmpty()) << Errors();
    const int pallets = 10;
    ASSERT_EQ(dialog.Results->horizontalHeaderItem(pallets)->text(), "Поддонов");
    const std::vector<OrderResult> expected = Calculated(
        ReadCsvTable("bundle;quantity\n410x310x100;500\n600x400x150;100\n"), AdviceWanted::Yes);
    const ResultRow file = ResultsRow(expected[0]);
    const std::string shown = dialog.Results->item(0, pallets)->text().toStdString();
    EXPECT_EQ(shown.rfind(file[pallets].Text + " (лучшая: ", 0), 0u) << shown;
    EXPECT_EQ(dialog.Results->item(1, pallets)->text(), "3") << "no better layer, no note";
}

// The advice switch and the list's weights and vehicle are kept in the settings file as they
// are changed, in a section of their own, and a window opened the next day starts with them.
TEST_F(OrderListWindow, TheListsOptionsAreKeptForTheNextRun) {
    const QString settings = PutFile("stowly.ini", "[PALLETE]\nL=1200\n");
    {
        OrdersDialog& dialog = Open();
        EXPECT_FALSE(dialog.AdviceBox->isChecked());
        dialog.AdviceBox->setChecked(true);
        WeightFields weights;
        weights.BundleKg = "12";
        weights.MaxGrossKg = "300";
        desktop.editedWeights = weights;
        dialog.WeightsButton->click();
        desktop.chosenVehicle = VehicleFields{"Полуприцеп 13,6 м", 2, true};
        dialog.VehicleButton->click();
        ASSERT_TRUE(desktop.errors.isEmpty()) << Errors();
    }
    const std::string kept = FileBytes(settings);
    EXPECT_NE(kept.find("[ORDERS]\nADVICE=1\nBOXG=\nBUNDLEKG=12\nTAREKG=\nMAXGROSSKG=300\n"
                        "TRUCK=Полуприцеп 13,6 м\nSTACK=2\nSIDE=1"),
              std::string::npos)
        << kept;
    // The main window's own weights and vehicle are not the list's.
    EXPECT_EQ(kept.find("[WEIGHT]"), std::string::npos) << kept;

    form.reset();
    form = Start();
    OrdersDialog& next = Open();
    EXPECT_TRUE(next.AdviceBox->isChecked());
    EXPECT_EQ(next.ListOptions->text().toStdString(),
              "Для всего списка: масса пачки 12 кг, макс. брутто 300 кг; транспорт: "
              "Полуприцеп 13,6 м");
    Import(next, PutFile("list.csv", "bundle;quantity\n600x400x150;100\n"));
    ASSERT_TRUE(desktop.errors.isEmpty()) << Errors();
    EXPECT_EQ(next.Results->columnCount(), 21) << "the vehicle columns";
}

// "Сборные поддоны": once the list is in, each order's consolidated pallet stands in its column,
// the pallets in the view under the table, the pallets before and after under the totals; the
// switch is kept with the list's options, and turned off takes the column and the view away.
TEST_F(OrderListWindow, ConsolidatedPalletsShowInTheTableAndBelowIt) {
    const QString settings = PutFile("stowly.ini", "[PALLETE]\nL=1200\n");
    OrdersDialog& dialog = Open();
    EXPECT_FALSE(dialog.ConsolidateBox->isChecked());
    dialog.ConsolidateBox->setChecked(true);
    EXPECT_NE(FileBytes(settings).find("CONSOLIDATE=1"), std::string::npos) << FileBytes(settings);
    Import(dialog, PutFile("day.csv", "заказ;заказчик;дата;пачка;количество\n"
                                      "A-1;ООО Ромашка;14.12.2026;600x400x150;52\n"
                                      "A-2;ООО Ромашка;14.12.2026;600x400x150;60\n"
                                      "A-3;ООО Ромашка;14.12.2026;590x390x100;6\n"
                                      "A-4;ООО Ромашка;15.12.2026;600x400x150;52\n"));
    ASSERT_TRUE(desktop.errors.isEmpty()) << Errors();
    const int column = dialog.Results->columnCount() - 2;
    EXPECT_EQ(dialog.Results->horizontalHeaderItem(column)->text(), "Сборный поддон");
    std::vector<std::string> pallets;
    for (int r = 0; r < dialog.Results->rowCount(); ++r)
        pallets.push_back(dialog.Results->item(r, column)->text().toStdString());
    EXPECT_EQ(pallets, (std::vector<std::string>{"1", "1", "1", ""}));
    ASSERT_TRUE(dialog.Consolidated->isVisibleTo(&dialog));
    ASSERT_EQ(dialog.Consolidated->rowCount(), 3);
    ASSERT_TRUE(dialog.Book() && dialog.Book()->Consolidation());
    const std::vector<ResultRow> expected = ConsolidatedRows(*dialog.Book()->Consolidation());
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < dialog.Consolidated->columnCount(); ++c)
            EXPECT_EQ(dialog.Consolidated->item(r, c)->text().toStdString(),
                      expected[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)].Text);
    EXPECT_EQ(dialog.Consolidated->item(2, 4)->text(), "4") << "the part layer on top";
    EXPECT_NE(
        dialog.Totals->text().toStdString().find("\nПоддонов: 7 по отдельности, 5 со сборными"),
        std::string::npos)
        << dialog.Totals->text().toStdString();

    desktop.savePath = dir.filePath("day.xlsx");
    dialog.SaveTableButton->click();
    ASSERT_TRUE(desktop.errors.isEmpty()) << Errors();
    const Table xlsx = ReadXlsxTable(desktop.savePath->toStdString());
    EXPECT_EQ(xlsx.Header, ResultsHeader({false, true}));
    ASSERT_EQ(xlsx.Rows.size(), 4u);
    EXPECT_EQ(xlsx.Rows[2].Cells.at(static_cast<std::size_t>(column)), "1");

    // The labels: one a pallet that goes, the consolidated one among them; the sheets: a page an
    // order, one for the consolidated pallet and the summary; the pattern: a row a bundle of
    // the three remainders (4, 12 and 6 bundles) under its header.
    desktop.savePath = dir.filePath("day labels.pdf");
    dialog.LabelsButton->click();
    EXPECT_EQ(PdfPages(*desktop.savePath), 5);
    EXPECT_NE(PdfText(desktop.savePath->toStdString()).find("Сборный поддон 1"), std::string::npos);
    desktop.savePath = dir.filePath("day sheets.pdf");
    dialog.SaveSheetsButton->click();
    ASSERT_TRUE(Settled(dialog));
    EXPECT_EQ(PdfPages(*desktop.savePath), 6);
    ASSERT_TRUE(dialog.PatternButton->isEnabled());
    desktop.savePath = dir.filePath("day pattern.csv");
    dialog.PatternButton->click();
    const std::string pattern = FileBytes(*desktop.savePath);
    EXPECT_EQ(std::count(pattern.begin(), pattern.end(), '\n'), 1 + 4 + 12 + 6) << pattern;
    ASSERT_TRUE(desktop.errors.isEmpty()) << Errors();

    dialog.ConsolidateBox->setChecked(false);
    ASSERT_TRUE(Settled(dialog));
    EXPECT_EQ(dialog.Results->columnCount(), column + 1);
    EXPECT_FALSE(dialog.Consolidated->isVisibleTo(&dialog));
    EXPECT_FALSE(dialog.PatternButton->isVisibleTo(&dialog));
    EXPECT_EQ(dialog.Totals->text().toStdString().find("со сборными"), std::string::npos);
    EXPECT_NE(FileBytes(settings).find("CONSOLIDATE=0"), std::string::npos) << FileBytes(settings);
}

// Another catalogue than the planner's own, kept in the settings file or chosen in "Изделия…",
// is the one every part of the window opens: the products listed, the order list's codes and
// the serials of the list's labels and of the main window's.
TEST_F(OrderListWindow, EveryUserOfTheCatalogueOpensTheOneTheWindowUses) {
    enum class Setting { KeptInTheFile, ChosenInTheDialog };
    for (const Setting how : {Setting::KeptInTheFile, Setting::ChosenInTheDialog}) {
        SCOPED_TRACE(how == Setting::KeptInTheFile ? "kept in the file" : "chosen in the dialog");
        form.reset();
        const std::string plant =
            dir.filePath(how == Setting::KeptInTheFile ? "kept/plant.sqlite"
                                                       : "chosen/plant.sqlite")
                .toStdString();
        std::vector<std::string> codes;
        {
            Catalogue catalogue(plant, CatalogueAccess::Change);
            catalogue.SaveAll(
                ReadProductsCsv(ReadWholeFile(Docs + "/products.example.csv"), '.').Products);
            for (const Product& product : catalogue.List())
                codes.push_back(product.Code);
        }
        std::string settings = "[OVERHANG]\nL=0\nB=0\n[LABELS]\nGS1PREFIX=4006381\n";
        if (how == Setting::KeptInTheFile)
            settings += "[PRODUCTS]\nCATALOGUE=sqlite:" + plant + "\n";
        PutFile("stowly.ini", settings);
        form = Start();

        std::vector<std::string> listed;
        desktop.dialogScripts.push_back([&](QDialog& shown) {
            auto& dialog = dynamic_cast<ProductsDialog&>(shown);
            if (how == Setting::ChosenInTheDialog) {
                dialog.Location->setText(QString::fromStdString(plant));
                dialog.OpenButton->click();
            }
            const QAbstractItemModel& rows = *dialog.Table->model();
            for (int row = 0; row < rows.rowCount(); ++row)
                listed.push_back(rows.index(row, 0).data().toString().toStdString());
            return static_cast<int>(QDialog::Rejected);
        });
        form->N30->trigger();
        ASSERT_TRUE(desktop.errors.isEmpty()) << Errors();
        EXPECT_EQ(listed, codes);
        EXPECT_NE(FileBytes(dir.filePath("stowly.ini")).find(plant), std::string::npos);

        OrdersDialog& dialog = Open();
        const QString path = QString::fromStdString(Docs + "/orders.example.csv");
        Import(dialog, path);
        ASSERT_TRUE(desktop.errors.isEmpty()) << Errors();
        EXPECT_EQ(Shown(dialog),
                  TableOf(Calculated(ReadTableFile(path.toStdString()), AdviceWanted::No, plant)));

        desktop.savePath = dir.filePath("list labels.pdf");
        dialog.LabelsButton->click();
        ASSERT_TRUE(desktop.errors.isEmpty()) << Errors();
        const auto next = [&plant] {
            const std::vector<SerialCounter> counters =
                Catalogue(plant, CatalogueAccess::Read).SerialCounters();
            return counters.size() == 1 && counters[0].Prefix == "4006381" ? counters[0].Next : -1;
        };
        const std::int64_t afterList = next();
        EXPECT_EQ(afterList, PdfPages(*desktop.savePath));

        // A row of the list in the main window, and its labels from there.
        dialog.Results->setCurrentCell(0, 0);
        ASSERT_TRUE(desktop.errors.isEmpty()) << Errors();
        LabelChoice choice;
        choice.Order.Order = "З-1";
        choice.Order.Gs1Prefix = "4006381";
        desktop.chosenLabels = choice;
        desktop.savePath = dir.filePath("window labels.pdf");
        form->N29->trigger();
        ASSERT_TRUE(desktop.errors.isEmpty()) << Errors();
        EXPECT_EQ(next(), afterList + PdfPages(*desktop.savePath));
        EXPECT_FALSE(std::filesystem::exists(Catalogue::DefaultPath()))
            << "the planner's own catalogue was opened";
        desktop.chosenLabels.reset();
        form.reset();
    }
}

// Without a settings file nothing is kept and nothing is made: the options live as long as
// the window.
TEST_F(OrderListWindow, WithoutASettingsFileTheOptionsAreNotKept) {
    Open().AdviceBox->setChecked(true);
    EXPECT_FALSE(QFile::exists(dir.filePath("stowly.ini")));
    form.reset();
    form = Start();
    EXPECT_FALSE(Open().AdviceBox->isChecked());
}

// "Этикетки…" writes the labels of every calculated order in one PDF, a page a pallet, as
// stowly-cli --labels writes them for the same list; the refused rows have none.
TEST_F(OrderListWindow, LabelsOfTheWholeListInOnePdf) {
    OrdersDialog& dialog = Open();
    const QString list = PutFile("small.csv", SmallList);
    Import(dialog, list);
    ASSERT_TRUE(dialog.LabelsButton->isEnabled());
    desktop.savePath = dir.filePath("labels.pdf");
    dialog.LabelsButton->click();
    ASSERT_TRUE(desktop.errors.isEmpty()) << Errors();
    const std::int64_t pallets = dialog.Book()->Summary().Pallets;
    EXPECT_EQ(PdfPages(*desktop.savePath), pallets);
    const std::string text = PdfText(desktop.savePath->toStdString());
    for (const char* order : {"Заказ: A-1", "Заказ: A-3"})
        EXPECT_NE(text.find(order), std::string::npos) << order;
    EXPECT_EQ(text.find("Заказ: A-2"), std::string::npos) << "a refused row has no labels";

    const QString cliLabels = dir.filePath("cli-labels.pdf");
    QProcess cli;
    cli.start(STOWLY_CLI, {"--orders", list, "--labels", cliLabels});
    ASSERT_TRUE(cli.waitForFinished(60000));
    EXPECT_EQ(PdfPages(cliLabels), pallets);
}

// The open and save dialogs start in the folder of the list opened last, where its results
// belong; before any list the open dialog starts at home.
TEST_F(OrderListWindow, DialogsStartInTheListsFolder) {
    OrdersDialog& dialog = Open();
    Import(dialog, PutFile("list.csv", "bundle;quantity\n600x400x150;100\n"));
    desktop.savePath.reset();
    dialog.SaveTableButton->click();
    dialog.SaveSheetsButton->click();
    desktop.openPath.reset();
    dialog.OpenButton->click();
    ASSERT_TRUE(desktop.errors.isEmpty()) << Errors();
    EXPECT_EQ(desktop.openFolders, (QStringList{QString(), dir.path()}));
    ASSERT_EQ(desktop.saveSuggested.size(), 2);
    for (const QString& suggested : desktop.saveSuggested)
        EXPECT_EQ(QFileInfo(suggested).absolutePath(), dir.path()) << suggested.toStdString();
}

// A vehicle for the list that no longer reads is reported once, in the window's words, and no
// row is calculated with it.
TEST_F(OrderListWindow, AListVehicleNotKnownIsReportedInTheWindowsWords) {
    OrdersDialog& dialog = Open();
    desktop.chosenVehicle = VehicleFields{"Фургон", 1, false};
    dialog.VehicleButton->click();
    Import(dialog, PutFile("list.csv", "bundle;quantity\n600x400x150;100\n"));
    ASSERT_EQ(desktop.errors.size(), 1) << Errors();
    EXPECT_EQ(desktop.errors[0].toStdString(),
              "Машины не рассчитаны: машина «Фургон» не найдена среди известных и своих. "
              "Выберите ее заново в «Транспорт…».");
    EXPECT_EQ(dialog.Results->rowCount(), 0);
}

TEST_F(OrderListWindow, ChosenRowShowsItsLoadInTheMainWindow) {
    PutCatalogue();
    OrdersDialog& dialog = Open();
    const QString path = QString::fromStdString(Docs + "/orders.example.csv");
    Import(dialog, path);
    const std::vector<OrderResult> expected =
        Calculated(ReadTableFile(path.toStdString()), AdviceWanted::No);
    // A product of the catalogue in boxes, then a bundle the row gives with its own pallet.
    for (const int row : {0, 3, 2}) {
        const Calculation& load = *expected[static_cast<std::size_t>(row)].Result;
        dialog.Results->setCurrentCell(row, 0);
        ASSERT_TRUE(desktop.errors.isEmpty()) << Errors();
        EXPECT_EQ(form->Label10->text().toStdString(), load.Lines.Total) << "row " << row;
        EXPECT_EQ(form->Label11->text().toStdString(), load.Lines.Layers) << "row " << row;
        ASSERT_TRUE(load.Lines.Pallets);
        EXPECT_EQ(form->Label19->text().toStdString(), *load.Lines.Pallets) << "row " << row;
        EXPECT_FALSE(form->ResultsStale());
        EXPECT_TRUE(dialog.Problem->isHidden());
    }
    // Row 2 gives its bundle itself: the fields hold it.
    EXPECT_EQ(form->MaskEdit1->text(), "600");
    EXPECT_EQ(form->MaskEdit4->text(), "1200");
}

TEST_F(OrderListWindow, ChosenRefusedRowShowsItsProblemAndLeavesTheMainWindowAlone) {
    OrdersDialog& dialog = Open();
    Import(dialog, PutFile("small.csv", SmallList));
    dialog.Results->setCurrentCell(0, 0);
    const QString total = form->Label10->text();
    dialog.Results->setCurrentCell(3, 0);
    EXPECT_FALSE(dialog.Problem->isHidden());
    const std::string problem = Calculated(ReadCsvTable(SmallList), AdviceWanted::No)[3].Refusal();
    EXPECT_EQ(dialog.Problem->text().toStdString(), problem);
    EXPECT_EQ(form->Label10->text(), total);
    EXPECT_EQ(form->MaskEdit1->text(), "410");
    EXPECT_TRUE(desktop.errors.isEmpty()) << Errors();
}

// A list the advisor takes minutes over.
std::string LongList() {
    std::string csv = "bundle;quantity\n";
    for (int i = 0; i < 2000; ++i)
        csv += std::to_string(300 + (i * 37) % 200) + "x" + std::to_string(200 + (i * 53) % 150) +
               "x100;" + std::to_string(100 + i) + "\n";
    return csv;
}

TEST_F(OrderListWindow, CancelStopsALongRunAndTheNextListComesAlone) {
    OrdersDialog& dialog = Open();
    dialog.AdviceBox->setChecked(true);
    desktop.openPath = PutFile("long.csv", LongList());
    dialog.OpenButton->click();
    ASSERT_TRUE(dialog.Busy());
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.Results->rowCount() > 0; }, 180000));
    dialog.CancelButton->click();
    EXPECT_FALSE(dialog.Busy());
    EXPECT_FALSE(dialog.CancelButton->isEnabled());
    EXPECT_FALSE(dialog.SaveTableButton->isEnabled()) << "a table cut short is not the list's";
    EXPECT_LT(dialog.Results->rowCount(), 2000);
    EXPECT_NE(dialog.Summary->text().indexOf("2000"), -1) << dialog.Summary->text().toStdString();

    // Rows of the stopped run still on their way must not land in the next list's table.
    dialog.AdviceBox->setChecked(false);
    Import(dialog, PutFile("small.csv", SmallList));
    EXPECT_EQ(Shown(dialog), TableOf(Calculated(ReadCsvTable(SmallList), AdviceWanted::No)));
    EXPECT_TRUE(desktop.errors.isEmpty()) << Errors();
}

TEST_F(OrderListWindow, ClosingTheWindowsDuringARunEndsItCleanly) {
    OrdersDialog& dialog = Open();
    dialog.AdviceBox->setChecked(true);
    Import(dialog, PutFile("small.csv", SmallList));
    desktop.openPath = PutFile("long.csv", LongList());
    dialog.OpenButton->click();
    ASSERT_TRUE(dialog.Busy());
    dialog.close();
    EXPECT_FALSE(dialog.Busy());
    // Shown again, it answers: the next list runs to its end.
    form->N31->trigger();
    EXPECT_TRUE(dialog.isVisible());
    Import(dialog, PutFile("small.csv", SmallList));
    EXPECT_EQ(dialog.Results->rowCount(), 4);
    // The main window closed with a run under way takes its thread down with it.
    desktop.openPath = dir.filePath("long.csv");
    dialog.OpenButton->click();
    ASSERT_TRUE(dialog.Busy());
    form->close();
    form.reset();
}

TEST_F(OrderListWindow, TableSheetsAndPrintGoWhereTheDesktopSays) {
    OrdersDialog& dialog = Open();
    Import(dialog, PutFile("small.csv", SmallList));
    const std::vector<Cells> expected =
        TableOf(Calculated(ReadCsvTable(SmallList), AdviceWanted::No));

    desktop.savePath = dir.filePath("results.csv");
    dialog.SaveTableButton->click();
    std::vector<ResultRow> rows;
    for (const Cells& cells : expected) {
        ResultRow row;
        for (const std::string& text : cells)
            row.push_back({text, std::nullopt});
        rows.push_back(row);
    }
    EXPECT_EQ(FileBytes(*desktop.savePath), ResultsCsv(rows));

    desktop.savePath = dir.filePath("results.xlsx");
    dialog.SaveTableButton->click();
    const Table xlsx = ReadXlsxTable(desktop.savePath->toStdString());
    EXPECT_EQ(xlsx.Header, ResultsHeader());
    std::vector<Cells> read;
    for (const TableRow& row : xlsx.Rows)
        read.push_back(row.Cells);
    EXPECT_EQ(read, expected);

    desktop.savePath = dir.filePath("sheets.pdf");
    dialog.SaveSheetsButton->click();
    ASSERT_TRUE(Settled(dialog));
    ASSERT_TRUE(desktop.errors.isEmpty()) << Errors();
    // A sheet for each of the two orders calculated, then the summary.
    EXPECT_EQ(PdfPages(*desktop.savePath), 3);
    EXPECT_NE(PdfText(desktop.savePath->toStdString()).find("A-3"), std::string::npos);

    dialog.PrintButton->click();
    EXPECT_EQ(desktop.pagePrints, 1);
    const QString printed = PutFile("printed.pdf", desktop.pagesPrint.toStdString());
    EXPECT_EQ(PdfPages(printed), 3);
    EXPECT_EQ(desktop.saveFilters.size(), 3);
    EXPECT_TRUE(desktop.errors.isEmpty()) << Errors();
}

TEST_F(OrderListWindow, SheetsThatCannotBeWrittenSayWhyAndLeaveNoFile) {
    OrdersDialog& dialog = Open();
    Import(dialog, PutFile("small.csv", SmallList));
    desktop.savePath = dir.filePath("no such folder/sheets.pdf");
    dialog.SaveSheetsButton->click();
    ASSERT_TRUE(Settled(dialog));
    ASSERT_EQ(desktop.errors.size(), 1);
    EXPECT_TRUE(desktop.errors[0].contains(*desktop.savePath)) << Errors();
    EXPECT_FALSE(QFile::exists(*desktop.savePath));
    EXPECT_TRUE(dialog.SaveSheetsButton->isEnabled());
}

TEST_F(OrderListWindow, CancelledSheetsLeaveNoFile) {
    OrdersDialog& dialog = Open();
    std::string csv = "bundle;quantity\n";
    for (int i = 0; i < 200; ++i)
        csv += std::to_string(300 + i) + "x200x100;" + std::to_string(100 + i) + "\n";
    Import(dialog, PutFile("many.csv", csv));
    desktop.savePath = dir.filePath("sheets.pdf");
    dialog.SaveSheetsButton->click();
    ASSERT_TRUE(dialog.Busy());
    EXPECT_FALSE(dialog.SaveTableButton->isEnabled());
    dialog.CancelButton->click();
    EXPECT_FALSE(dialog.Busy());
    EXPECT_TRUE(dialog.SaveSheetsButton->isEnabled());
    // The next list waits for the writer to stop: by then the file would stand if it were
    // written.
    Import(dialog, PutFile("small.csv", SmallList));
    EXPECT_FALSE(QFile::exists(*desktop.savePath));
    EXPECT_TRUE(desktop.errors.isEmpty()) << Errors();
}

struct BadFile {
    const char* name;
    std::string bytes;
    const char* problem;
};

void PrintTo(const BadFile& file, std::ostream* out) {
    *out << file.name;
}

class BadFiles : public OrderListWindow, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadFiles, GiveOneMessageAndLeaveTheListShown) {
    OrdersDialog& dialog = Open();
    Import(dialog, PutFile("small.csv", SmallList));
    const QString path = PutFile(GetParam().name, GetParam().bytes);
    desktop.openPath = path;
    dialog.OpenButton->click();
    EXPECT_FALSE(dialog.Busy());
    ASSERT_EQ(desktop.errors.size(), 1);
    EXPECT_TRUE(desktop.errors[0].contains(QString::fromUtf8(GetParam().problem))) << Errors();
    EXPECT_TRUE(desktop.errors[0].contains(path)) << Errors();
    EXPECT_EQ(FileBytes(path), GetParam().bytes);
    EXPECT_EQ(dialog.Results->rowCount(), 4);
    EXPECT_TRUE(dialog.SaveTableButton->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(
    OrderListWindow, BadFiles,
    ::testing::Values(BadFile{"empty.csv", "", Texts::Orders::EmptyFile},
                      BadFile{"other.csv", "name;size\nbox;12\n", Texts::Orders::NoHeader},
                      BadFile{"binary.csv", std::string("\x89PNG\r\n\x1a\n\0\0\xff\xfe", 12),
                              Texts::Orders::NotText},
                      BadFile{"fake.xlsx", "code;quantity\nL-0410;10\n", Texts::Orders::NotZip}),
    [](const auto& info) {
        const std::string name = info.param.name;
        return name.substr(0, name.find('.'));
    });

TEST_F(OrderListWindow, PastingNoTextSaysWhatToCopy) {
    OrdersDialog& dialog = Open();
    desktop.clipboardText.reset();
    dialog.PasteButton->click();
    ASSERT_EQ(desktop.errors.size(), 1);
    EXPECT_TRUE(desktop.errors[0].startsWith(QString::fromUtf8(Texts::Orders::NothingToPaste)));
    EXPECT_EQ(dialog.Results->rowCount(), 0);
}

} // namespace
