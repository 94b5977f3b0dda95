#include "numbers/numbertext.h"
#include "tables/table.h"
#include "tables/xlsxtable.h"
#include "tests/cli/runreport.h"
#include "tests/report/pdftools.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <set>
#include <sys/stat.h>

namespace {

std::string ReadBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

class OrdersOption : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    std::string catalogue = dir.filePath("catalogue.sqlite").toStdString();
    std::string list = dir.filePath("orders.csv").toStdString();
    void SetUp() override {
        ASSERT_EQ(Run({"410x300x100", "--overhang", "50x0", "--save-product", "L-410"}).status, 0);
        ASSERT_EQ(
            Run({"--box", "400x300x200", "--per-bundle", "10", "--save-product", "A-1507"}).status,
            0);
        std::ofstream(list) << "\xEF\xBB\xBF"
                               "Заказ;Код;Количество;Ед. изм.;Заказчик\n"
                               "77;L-410;1000;пачки;ООО Ромашка\n"
                               "78;X-9;10;;\n"
                               "79;A-1507;1001;ящики;\n"
                               "80;L-410;много;;\n";
    }
    Outcome Run(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), {"--catalogue", catalogue});
        return Report(arguments);
    }
};

// A line per order with the figures the single report gives for that order, the refusals in
// their places, the counts last.
TEST_F(OrdersOption, PrintsALinePerOrderAndTheCounts) {
    const std::string before = ReadBytes(list);
    struct stat old {};
    ASSERT_EQ(::stat(list.c_str(), &old), 0);
    const Outcome r = Run({"--orders", list});
    EXPECT_EQ(r.status, 2) << "rows were refused";
    EXPECT_EQ(r.out, "строка 2: L-410, ООО Ромашка, заказ 77, 1000 пач.: 18 сл. по 7, 126 пач. "
                     "на поддоне, поддонов 8, на последнем 118\n"
                     "строка 3, столбец Код: 'X-9': такого изделия нет в каталоге\n"
                     "строка 4: A-1507, заказ 79, 1001 ящ.: 29 сл. по 2, 58 пач. на поддоне, "
                     "поддонов 2, на последнем 43\n"
                     "строка 5, столбец Количество: 'много': количество — целое число не меньше 1\n"
                     "строк 4, рассчитано 2, отказов 2\n"
                     "Итого: 2 заказа, 10 поддонов\n");
    // The same figures as one load typed by hand.
    const Outcome single = Run({"410x300x100", "--overhang", "50x0", "--bundles", "1000"});
    EXPECT_NE(single.out.find("18 слоев по 7 пачек."), std::string::npos);
    EXPECT_NE(single.out.find("На последнем поддоне: 118 пачек."), std::string::npos);
    const Outcome boxes = Run({"--box", "400x300x200", "--per-bundle", "10", "--boxes", "1001"});
    EXPECT_NE(boxes.out.find("29 слоев по 2 пачек."), std::string::npos) << boxes.out;
    EXPECT_NE(boxes.out.find("На последнем поддоне: 43 пачек."), std::string::npos);
    struct stat after {};
    ASSERT_EQ(::stat(list.c_str(), &after), 0);
    EXPECT_EQ(ReadBytes(list), before);
    EXPECT_EQ(after.st_mtim.tv_sec, old.st_mtim.tv_sec);
    EXPECT_EQ(after.st_mtim.tv_nsec, old.st_mtim.tv_nsec);
}

// The JSON holds the single report's own object for each calculated row.
TEST_F(OrdersOption, JsonHoldsEachRowsReportOrError) {
    const Outcome r = Run({"--orders", list, "--json", "--advice"});
    QJsonParseError error{};
    const QJsonObject json =
        QJsonDocument::fromJson(QByteArray::fromStdString(r.out), &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << r.out;
    const QJsonArray orders = json["orders"].toArray();
    ASSERT_EQ(orders.size(), 4);
    EXPECT_EQ(orders[0]["line"].toInt(), 2);
    const Outcome single =
        Run({"410x300x100", "--overhang", "50x0", "--bundles", "1000", "--json", "--advice"});
    const QJsonObject report =
        QJsonDocument::fromJson(QByteArray::fromStdString(single.out)).object();
    EXPECT_EQ(orders[0]["report"].toObject(), report);
    EXPECT_EQ(orders[1]["error"].toString().toStdString(),
              "строка 3, столбец Код: 'X-9': такого изделия нет в каталоге");
    EXPECT_FALSE(orders[1].toObject().contains("report"));
    // Which order each row is, refused or not, as the list wrote it: a cell left empty and a
    // column the list has not (the date) are no member.
    const auto said = [&orders](int k) {
        QJsonObject object = orders[k].toObject();
        for (const char* member : {"line", "report", "error", "consolidatedPallet"})
            object.remove(member);
        return object;
    };
    EXPECT_EQ(said(0),
              (QJsonObject{{"order", "77"}, {"customer", "ООО Ромашка"}, {"code", "L-410"}}));
    EXPECT_EQ(said(1), (QJsonObject{{"order", "78"}, {"code", "X-9"}}));
    EXPECT_EQ(said(2), (QJsonObject{{"order", "79"}, {"code", "A-1507"}}));
    EXPECT_EQ(json["summary"].toObject(),
              (QJsonObject{{"rows", 4},
                           {"calculated", 2},
                           {"refused", 2},
                           {"pallets", 10},
                           {"weighed", 0},
                           {"netKg", 0},
                           {"grossKg", 0},
                           {"vehicles", QJsonValue::Null},
                           {"palletsSeparate", QJsonValue::Null},
                           {"palletsConsolidated", QJsonValue::Null},
                           {"vehiclesConsolidated", QJsonValue::Null}}));
    EXPECT_TRUE(json["consolidated"].isNull());
    EXPECT_TRUE(orders[0].toObject().contains("consolidatedPallet"));
}

TEST_F(OrdersOption, WritesTheTablesAndASheetPerOrder) {
    const std::string csv = dir.filePath("out.csv").toStdString(),
                      xlsx = dir.filePath("out.xlsx").toStdString(),
                      pdf = dir.filePath("out.pdf").toStdString();
    const Outcome r = Run({"--orders", list, "--csv", csv, "--xlsx", xlsx, "--pdf", pdf});
    EXPECT_EQ(r.status, 2);
    const std::string table = ReadBytes(csv);
    EXPECT_NE(table.find("\r\n2;L-410;ООО Ромашка;77;;1000;пачки;7;18;126;8;118;"),
              std::string::npos)
        << table;
    EXPECT_NE(table.find("\r\n3;X-9;;78;;10;пачки;;;;;;;;;;;;строка 3, столбец Код: 'X-9'"),
              std::string::npos)
        << table;
    EXPECT_EQ(ReadBytes(xlsx).rfind("PK\x03\x04", 0), 0u);
    EXPECT_NE(PdfInfo(pdf).find("Pages:           3"), std::string::npos) << PdfInfo(pdf);
}

TEST_F(OrdersOption, AFileThatIsNoOrderListIsOneMessage) {
    const std::string empty = dir.filePath("empty.csv").toStdString(),
                      binary = dir.filePath("binary.csv").toStdString(),
                      headerless = dir.filePath("headerless.csv").toStdString(),
                      notZip = dir.filePath("list.xlsx").toStdString();
    std::ofstream(empty) << "";
    std::ofstream(binary) << std::string("\x7F"
                                         "ELF\x02\x01\x01\0\0\0",
                                         10);
    std::ofstream(headerless) << "L-410;1000\nA-1507;5\n";
    std::ofstream(notZip) << "Код;Количество\nL-410;5\n";
    const std::pair<std::string, std::string> cases[] = {
        {empty, "файл пуст"},
        {binary, "это не файл CSV"},
        {headerless, "нет строки заголовка"},
        {notZip, "это не файл XLSX"},
        {dir.filePath("none.csv").toStdString(), "файл не удается прочитать"},
    };
    for (const auto& [path, says] : cases) {
        const std::string before = ReadBytes(path);
        const Outcome r = Run({"--orders", path, "--csv", dir.filePath("r.csv").toStdString()});
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err.rfind("stowly-cli: '" + path + "': " + says, 0), 0u) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_EQ(ReadBytes(path), before);
    }
    EXPECT_FALSE(QFile::exists(dir.filePath("r.csv")));
}

// A vehicle chosen for the list: each order's vehicles in its line and in the table's own
// columns, from the same vehicle plan the single report makes.
TEST_F(OrdersOption, AVehicleForTheListCountsEachOrdersVehicles) {
    const std::string csv = dir.filePath("results.csv").toStdString();
    const Outcome r = Run({"--orders", list, "--truck", "trailer", "--csv", csv});
    EXPECT_EQ(r.status, 2) << "rows were refused";
    // 1000 bundles of 410 x 300 x 100 fill 8 pallets: one trailer.
    EXPECT_NE(r.out.find("на последнем 118; Машин: 1 (последняя: 8 поддонов)\n"), std::string::npos)
        << r.out;
    const Outcome single = Run({"--product", "L-410", "--bundles", "1000", "--truck", "trailer"});
    EXPECT_NE(single.out.find("Машин: 1 (последняя: 8 поддонов)"), std::string::npos) << single.out;
    const std::string table = ReadBytes(csv);
    EXPECT_NE(table.find(";Машин;Поддонов в последней машине;Отказ\r\n"), std::string::npos)
        << table;
    EXPECT_NE(table.find(";1;8;\r\n"), std::string::npos) << table;
    // Without a vehicle the table has no vehicle columns.
    ASSERT_EQ(Run({"--orders", list, "--csv", csv}).status, 2);
    EXPECT_EQ(ReadBytes(csv).find("Машин"), std::string::npos);

    // A vehicle no pallet fits refuses each order, naming the line.
    const Outcome tiny = Run({"--orders", list, "--truck", "1000x1000x1000"});
    EXPECT_NE(tiny.out.find("строка 2: "), std::string::npos) << tiny.out;
    EXPECT_NE(tiny.out.find("строк 4, рассчитано 0, отказов 4"), std::string::npos) << tiny.out;
}

// The day's totals are the sums of the orders' own figures in the results table: the pallets,
// the weights and, with a vehicle for the list, the vehicles; the JSON holds the same.
TEST_F(OrdersOption, TheTotalsAreTheSumsOfTheOrdersFigures) {
    const std::string csv = dir.filePath("results.csv").toStdString();
    const std::vector<std::string> arguments = {"--orders", list,      "--bundle-weight",
                                                "12.5",     "--truck", "trailer"};
    std::vector<std::string> withCsv = arguments;
    withCsv.insert(withCsv.end(), {"--csv", csv});
    const Outcome r = Run(withCsv);
    EXPECT_EQ(r.status, 2) << "rows were refused";
    const Table table = ReadCsvTable(ReadBytes(csv));
    const auto sum = [&](const char* column) {
        const std::size_t k =
            std::find(table.Header.begin(), table.Header.end(), column) - table.Header.begin();
        double total = 0;
        for (const TableRow& row : table.Rows)
            if (k < row.Cells.size() && !row.Cells[k].empty()) {
                // Written with the decimal comma a Russian spreadsheet reads.
                EXPECT_EQ(row.Cells[k].find('.'), std::string::npos) << row.Cells[k];
                total += ReadReal(row.Cells[k], ',').value_or(-1e9);
            }
        return total;
    };
    EXPECT_EQ(sum("Поддонов"), 10);
    EXPECT_EQ(sum("Машин"), 2);
    const double net = sum("Нетто заказа, кг"), gross = sum("Брутто заказа, кг");
    EXPECT_GT(gross, net);
    const std::string totals = "Итого: 2 заказа, 10 поддонов, нетто " +
                               FormatGeneral(std::round(net), '.') + " кг, брутто " +
                               FormatGeneral(std::round(gross), '.') + " кг, 2 машины\n";
    EXPECT_NE(r.out.find("строк 4, рассчитано 2, отказов 2\n" + totals), std::string::npos)
        << r.out;

    std::vector<std::string> withJson = arguments;
    withJson.push_back("--json");
    const QJsonObject summary =
        QJsonDocument::fromJson(QByteArray::fromStdString(Run(withJson).out))
            .object()["summary"]
            .toObject();
    EXPECT_EQ(summary["pallets"].toInt(), 10);
    EXPECT_EQ(summary["weighed"].toInt(), 2);
    EXPECT_DOUBLE_EQ(summary["netKg"].toDouble(), net);
    EXPECT_DOUBLE_EQ(summary["grossKg"].toDouble(), gross);
    EXPECT_EQ(summary["vehicles"].toInt(), 2);
}

// A customer's part pallets of one date, and another day's, for --consolidate.
class ConsolidatedList : public OrdersOption {
  protected:
    std::string day = dir.filePath("day.csv").toStdString();
    void SetUp() override {
        OrdersOption::SetUp();
        std::ofstream(day) << "заказ;заказчик;дата;пачка;количество\n"
                              "A-1;ООО Ромашка;14.12.2026;600x400x150;52\n"
                              "A-2;ООО Ромашка;14.12.2026;600x400x150;60\n"
                              "A-3;ООО Ромашка;14.12.2026;590x390x100;6\n"
                              "A-4;ООО Ромашка;15.12.2026;600x400x150;52\n";
    }
};

// With --consolidate the tables carry the consolidated pallet of each order (the CSV as the
// rows' last figure before the refusal, the workbook's first sheet the same), and the lines
// keep their form, the pallets before and after last.
TEST_F(ConsolidatedList, TheTablesNameEachOrdersConsolidatedPallet) {
    const std::string csv = dir.filePath("day out.csv").toStdString(),
                      xlsx = dir.filePath("day out.xlsx").toStdString();
    const Outcome r = Run({"--orders", day, "--consolidate", "--csv", csv, "--xlsx", xlsx});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("сборный поддон 1: ООО Ромашка, 14.12.2026; строки "), std::string::npos)
        << r.out;
    const std::string after = "Поддонов: 7 по отдельности, 5 со сборными\n";
    ASSERT_GE(r.out.size(), after.size());
    EXPECT_EQ(r.out.substr(r.out.size() - after.size()), after) << r.out;
    const Table table = ReadCsvTable(ReadBytes(csv));
    ASSERT_GE(table.Header.size(), 2u);
    EXPECT_EQ(table.Header[table.Header.size() - 2], "Сборный поддон");
    std::vector<std::string> pallets;
    for (const TableRow& row : table.Rows)
        pallets.push_back(row.Cells.at(row.Cells.size() - 2));
    EXPECT_EQ(pallets, (std::vector<std::string>{"1", "1", "1", ""}));
    const Table workbook = ReadXlsxTable(xlsx);
    EXPECT_EQ(workbook.Header, table.Header);
    ASSERT_EQ(workbook.Rows.size(), table.Rows.size());
    for (std::size_t k = 0; k < table.Rows.size(); ++k)
        EXPECT_EQ(workbook.Rows[k].Cells.at(table.Header.size() - 2), pallets[k]);

    // With a vehicle, the day's vehicles before and after: the three orders of 14.12 in one
    // vehicle where each took its own.
    const Outcome shipped = Run({"--orders", day, "--consolidate", "--truck", "trailer"});
    EXPECT_EQ(shipped.status, 0) << shipped.err;
    EXPECT_NE(shipped.out.find("\nПоддонов: 7 по отдельности, 5 со сборными\nМашин: 4 по "
                               "отдельности, 2 со сборными (полные и сборные поддоны заказчика "
                               "на одну дату едут вместе)\n"),
              std::string::npos)
        << shipped.out;

    // The labels: one a pallet that goes, the consolidated one listing its orders.
    const std::string labels = dir.filePath("day labels.pdf").toStdString();
    ASSERT_EQ(Run({"--orders", day, "--consolidate", "--labels", labels}).status, 0);
    EXPECT_NE(PdfInfo(labels).find("Pages:           5"), std::string::npos) << PdfInfo(labels);
    EXPECT_NE(PdfText(labels).find("Сборный поддон 1"), std::string::npos);

    // The floor sheets: a page an order, then a page for the consolidated pallet, then the
    // summary.
    const std::string pdf = dir.filePath("day.pdf").toStdString();
    ASSERT_EQ(Run({"--orders", day, "--consolidate", "--pdf", pdf}).status, 0);
    EXPECT_NE(PdfInfo(pdf).find("Pages:           6"), std::string::npos) << PdfInfo(pdf);
    const std::string sheets = PdfText(pdf);
    EXPECT_NE(sheets.find("Сборный поддон 1"), std::string::npos) << sheets;
    EXPECT_NE(sheets.find("Снизу вверх"), std::string::npos) << sheets;

    // The palletiser's pattern of the consolidated pallet: every bundle of the three orders'
    // remainders (4, 12 and 6 bundles), named by its order.
    const std::string pattern = dir.filePath("day pattern.csv").toStdString();
    ASSERT_EQ(Run({"--orders", day, "--consolidate", "--pattern-csv", pattern}).status, 0);
    const std::string bundles = ReadBytes(pattern);
    EXPECT_EQ(std::count(bundles.begin(), bundles.end(), '\n'), 1 + 4 + 12 + 6) << bundles;
    EXPECT_NE(bundles.find(",A-3,"), std::string::npos) << bundles;
    const Outcome alone = Run({"--orders", day, "--pattern-csv", pattern});
    EXPECT_EQ(alone.status, 2);
    EXPECT_NE(alone.err.find("--pattern-csv"), std::string::npos) << alone.err;

    // Without it the tables have no such column.
    ASSERT_EQ(Run({"--orders", day, "--csv", csv}).status, 0);
    EXPECT_EQ(ReadBytes(csv).find("Сборный поддон"), std::string::npos);
}

// The labels of every order of the list in one PDF: a page a pallet, each order's own.
TEST_F(OrdersOption, LabelsForEveryOrderAtOnce) {
    const std::string pdf = dir.filePath("labels.pdf").toStdString();
    const Outcome r = Run({"--orders", list, "--labels", pdf});
    EXPECT_EQ(r.status, 2) << "rows were refused";
    // 8 pallets for order 77 and 2 for order 79.
    EXPECT_NE(PdfInfo(pdf).find("Pages:           10"), std::string::npos) << PdfInfo(pdf);
    const std::string text = PdfText(pdf);
    for (const char* line :
         {"Поддон 8 из 8", "Заказ: 77", "Поддон 2 из 2", "Заказ: 79", "ООО Ромашка"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
    EXPECT_EQ(text.find("Поддон 3 из 2"), std::string::npos) << "order 79 fills 2 pallets";
}

// A run that fails leaves no temporary file and no new file in place of an old one: labels
// with no pallet to label are not written as a blank page, and labels past their limit stop
// the run with the floor sheets' PDF left as it was.
TEST_F(OrdersOption, AFailedRunLeavesNoFileBehind) {
    const QString folder = dir.filePath("out");
    ASSERT_TRUE(QDir().mkpath(folder));
    const std::string labels = (folder + "/lab.pdf").toStdString();
    const std::string sheets = (folder + "/a.pdf").toStdString();
    std::ofstream(sheets) << "old sheets";
    const auto entries = [&] {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    };

    const std::string refusedList = dir.filePath("refused.csv").toStdString();
    std::ofstream(refusedList) << "Заказ;Код;Количество\n78;X-9;10\n";
    const Outcome none = Run({"--orders", refusedList, "--labels", labels});
    EXPECT_EQ(none.status, 2);
    EXPECT_NE(none.err.find("--labels " + labels + ": no order of the list has a pallet"),
              std::string::npos)
        << none.err;
    EXPECT_EQ(entries(), QStringList{"a.pdf"});

    const std::string hugeList = dir.filePath("huge.csv").toStdString();
    std::ofstream(hugeList) << "Заказ;Код;Количество\n77;L-410;162000\n78;L-410;162000\n";
    const Outcome tooMany = Run({"--orders", hugeList, "--labels", labels, "--pdf", sheets});
    EXPECT_EQ(tooMany.status, 2);
    EXPECT_NE(tooMany.err.find("--labels"), std::string::npos) << tooMany.err;
    EXPECT_EQ(entries(), QStringList{"a.pdf"});
    EXPECT_TRUE(ReadBytes(sheets) == "old sheets") << "the floor sheets were replaced";
}

TEST_F(OrdersOption, OptionsThatTheListGivesAreRefusedBesideIt) {
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--orders", list, "600x400x300"}, "600x400x300: the order list gives"},
        {{"--orders", list, "--bundles", "5"}, "--bundles 5: the order list gives"},
        {{"--orders", list, "--product", "L-410"}, "--product L-410: the order list gives"},
        {{"--orders", list, "--labels", "l.pdf", "--order", "A-1"},
         "--order A-1: the order list gives"},
        {{"--orders", list, "--truck", "trailer", "--truck-plan-svg", "t.svg"},
         "--truck-plan-svg t.svg: is written for one load"},
        {{"--orders", list, "--png", "x.png"}, "--png x.png: is written for one load"},
        {{"600x400x300", "--csv", "x.csv"}, "--csv x.csv: needs --orders"},
        {{"600x400x300", "--xlsx", "x.xlsx"}, "--xlsx x.xlsx: needs --orders"},
    };
    for (const auto& [arguments, says] : cases) {
        const Outcome r = Run(arguments);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(says), std::string::npos) << r.err;
    }
}

} // namespace

namespace {

// The samples shipped in docs/ are what the program reads and writes: the order list in both
// forms calculates whole against the sample catalogue, and gives the sample results table.
TEST(OrderSamples, TheShippedListsCalculateToTheShippedResults) {
    QTemporaryDir dir;
    const std::string docs = STOWLY_DOCS, catalogue = dir.filePath("c.sqlite").toStdString();
    const Outcome imported =
        Report({"--catalogue", catalogue, "--import-products", docs + "/products.example.csv"});
    ASSERT_EQ(imported.status, 0) << imported.err;
    const std::string csv = dir.filePath("results.csv").toStdString();
    const Outcome fromCsv =
        Report({"--catalogue", catalogue, "--orders", docs + "/orders.example.csv", "--advice"});
    const Outcome fromXlsx = Report({"--catalogue", catalogue, "--orders",
                                     docs + "/orders.example.xlsx", "--advice", "--csv", csv});
    EXPECT_EQ(fromCsv.status, 0) << fromCsv.out;
    EXPECT_EQ(fromXlsx.status, 0) << fromXlsx.out;
    EXPECT_EQ(fromXlsx.out, fromCsv.out);
    EXPECT_NE(fromCsv.out.find("строк 5, рассчитано 5, отказов 0"), std::string::npos);
    EXPECT_EQ(ReadBytes(csv), ReadBytes(docs + "/results.example.csv"));
}

} // namespace

namespace {

// Every label of the shipped order list, from the command that makes them: the linear barcode
// reads what is printed under it, the QR code holds the order number as the list gives it (the
// sample's are Cyrillic), with a company prefix as without.
TEST(OrderSamples, EveryLabelOfTheShippedListScansAsItPrints) {
    QTemporaryDir dir;
    const std::string docs = STOWLY_DOCS, catalogue = dir.filePath("c.sqlite").toStdString();
    ASSERT_EQ(
        Report({"--catalogue", catalogue, "--import-products", docs + "/products.example.csv"})
            .status,
        0);
    // The pallets of orders А-1507 to А-1511, as the list's lines report them.
    const std::pair<const char*, int> orders[] = {
        {"А-1507", 24}, {"А-1508", 7}, {"А-1509", 11}, {"А-1510", 3}, {"А-1511", 1}};
    for (const bool gs1 : {false, true}) {
        SCOPED_TRACE(gs1 ? "with a GS1 prefix" : "pallet codes");
        const std::string pdf = dir.filePath(gs1 ? "sscc.pdf" : "labels.pdf").toStdString();
        std::vector<std::string> arguments = {
            "--catalogue", catalogue, "--orders", docs + "/orders.example.csv", "--labels", pdf};
        if (gs1)
            arguments.insert(arguments.end(), {"--gs1-prefix", "4006381"});
        const Outcome r = Report(arguments);
        ASSERT_EQ(r.status, 0) << r.out << r.err;
        const QString folder = dir.filePath(gs1 ? "sscc" : "labels");
        ASSERT_TRUE(QDir().mkpath(folder));
        // 150 dpi puts three pixels or more in every module of both symbols.
        const QStringList pngs = PdfPagePngs(pdf, folder, 150);
        const std::vector<std::string> texts = PdfPageTexts(pdf);
        ASSERT_EQ(pngs.size(), 46);
        ASSERT_EQ(texts.size(), 46u);
        std::set<std::string> codes;
        int page = 0;
        for (const auto& [order, pallets] : orders) {
            for (int n = 1; n <= pallets; ++n, ++page) {
                SCOPED_TRACE(std::string(order) + ", pallet " + std::to_string(n));
                const std::string& text = texts[static_cast<std::size_t>(page)];
                const LabelSymbols read = ScannedLabel(pngs[page]);
                const std::string& code = read.Linear;
                const std::string printed = gs1 ? "(00) " + code.substr(2) : code;
                EXPECT_EQ(code.rfind(gs1 ? "00" : "A-15", 0), 0u) << code;
                EXPECT_NE(text.find(printed), std::string::npos) << code << "\n" << text;
                EXPECT_TRUE(codes.insert(code).second) << code << " twice";
                const std::string& qr = read.Qr;
                EXPECT_NE(qr.find("Поддон " + std::to_string(n) + " из " + std::to_string(pallets) +
                                  "\n"),
                          std::string::npos)
                    << qr;
                EXPECT_NE(qr.find(std::string("\nЗаказ: ") + order + "\n"), std::string::npos)
                    << qr;
                EXPECT_NE(text.find(std::string("Заказ: ") + order), std::string::npos) << text;
            }
        }
    }
}

} // namespace
