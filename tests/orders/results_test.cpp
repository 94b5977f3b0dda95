#include "files/replacefile.h"
#include "numbers/numbertext.h"
#include "orders/ordersheets.h"
#include "orders/resultstable.h"
#include "tables/table.h"
#include "tables/xlsxtable.h"
#include "tests/report/pdftools.h"

#include <QDir>

#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>

#include <gtest/gtest.h>

namespace {

std::vector<OrderResult> Results(const std::string& csv, AdviceWanted advice) {
    const OrderList list(ReadCsvTable(csv));
    std::vector<OrderResult> results;
    CalculateOrders(
        list.Size(),
        [&](std::size_t row) { return list.Read(row, CalculationInputs{}, nullptr, nullptr, '.'); },
        advice, 1, [&](OrderResult&& r) { results.push_back(std::move(r)); });
    return results;
}

const char* List = "заказ;заказчик;пачка;количество;поддон\n"
                   "A-77;ООО «Ромашка»;410x300x100;1000;\n"
                   "A-78;;410x310x100;500;\n"
                   "A-79;;600x400;5;\n";

// Texts a spreadsheet would run as formulas (a customer, an order, a refused quantity) go into
// the CSV behind an apostrophe; the figures stay numbers and the XLSX keeps texts as texts.
TEST(ResultsTable, TheCsvRunsNoFormula) {
    const std::vector<OrderResult> results =
        Results("заказ;заказчик;пачка;количество\n"
                "=HYPERLINK(\"http://x\");=cmd|' /C calc'!A0;410x300x100;1000\n"
                "@SUM(A1);+7 495;410x300x100;-5\n",
                AdviceWanted::No);
    std::vector<ResultRow> rows;
    for (const OrderResult& r : results)
        rows.push_back(ResultsRow(r));
    const Table table = ReadCsvTable(ResultsCsv(rows));
    ASSERT_EQ(table.Rows.size(), 2u);
    const auto at = [&](std::size_t row, const char* column) {
        for (std::size_t k = 0; k < table.Header.size(); ++k)
            if (table.Header[k] == column)
                return table.Rows[row].Cells[k];
        ADD_FAILURE() << "no column " << column;
        return std::string();
    };
    EXPECT_EQ(at(0, "Заказ"), "'=HYPERLINK(\"http://x\")");
    EXPECT_EQ(at(0, "Заказчик"), "'=cmd|' /C calc'!A0");
    EXPECT_EQ(at(0, "Количество"), "1000");
    EXPECT_EQ(at(1, "Заказ"), "'@SUM(A1)");
    EXPECT_EQ(at(1, "Заказчик"), "'+7 495");
    EXPECT_EQ(at(1, "Количество"), "-5") << "a figure is a number, which runs nothing";
    EXPECT_EQ(at(1, "Отказ").rfind("строка 3, столбец количество: '-5'", 0), 0u) << at(1, "Отказ");
}

// The sheets of a results workbook and the rows under each sheet's header, as openpyxl reads
// them: "name rows" a line.
std::string SheetRows(const std::string& path) {
    QProcess python;
    python.start("/usr/bin/python3", {"-c",
                                      "import sys, openpyxl\n"
                                      "wb = openpyxl.load_workbook(sys.argv[1], read_only=True)\n"
                                      "for ws in wb.worksheets:\n"
                                      "    rows = list(ws.iter_rows(values_only=True))\n"
                                      "    print(ws.title, len(rows) - 1, rows[-1][3])\n",
                                      QString::fromStdString(path)});
    if (!python.waitForFinished(60000))
        return "python did not finish";
    return python.readAllStandardOutput().toStdString();
}

// Past a sheet's last row the orders go on further sheets under the same header; a text too
// long for a cell refuses the workbook instead of being left out.
TEST(ResultsTable, TheWorkbookDropsNoRowAndNoCell) {
    std::vector<ResultRow> rows;
    for (int i = 1; i <= 7; ++i)
        rows.push_back(ResultRow{{std::to_string(i), double(i)},
                                 {"B-2", {}},
                                 {"", {}},
                                 {"order " + std::to_string(i), {}}});
    QTemporaryDir dir;
    const std::string path = dir.filePath("results.xlsx").toStdString();
    ASSERT_TRUE(WriteResultsXlsx(path, rows, false, 3));
    EXPECT_EQ(SheetRows(path), "Заказы 3 order 3\nЗаказы 2 3 order 6\nЗаказы 3 1 order 7\n");

    rows[4][2].Text = std::string(40000, 'x');
    EXPECT_FALSE(WriteResultsXlsx(path, rows));
    EXPECT_EQ(errno, EOVERFLOW);
    EXPECT_EQ(SheetRows(path), "Заказы 3 order 3\nЗаказы 2 3 order 6\nЗаказы 3 1 order 7\n")
        << "the old workbook stays";
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

// The table holds the calculation's own figures: the ones the single report prints.
TEST(ResultsTable, HoldsEachOrdersFiguresAndRefusals) {
    std::vector<OrderResult> results = Results(List, AdviceWanted::Yes);
    ASSERT_EQ(results.size(), 3u);
    const std::vector<std::string> header = ResultsHeader();
    const ResultRow first = ResultsRow(results[0]);
    ASSERT_EQ(first.size(), header.size());
    const auto at = [&](const ResultRow& row, const char* column) {
        for (std::size_t k = 0; k < header.size(); ++k)
            if (header[k] == column)
                return row[k].Text;
        ADD_FAILURE() << "no column " << column;
        return std::string();
    };
    // 410x300x100 with the order of 1000: 18 layers of 6, 108 a pallet, 10 pallets, 28 on the
    // last, as the single report's lines say.
    EXPECT_EQ(at(first, "Пачек в слое"), "6");
    EXPECT_EQ(at(first, "Слоев"), "18");
    EXPECT_EQ(at(first, "Пачек на поддоне"), "108");
    EXPECT_EQ(at(first, "Поддонов"), "10");
    EXPECT_EQ(at(first, "Пачек на последнем поддоне"), "28");
    EXPECT_EQ(at(first, "Заказчик"), "ООО «Ромашка»");
    EXPECT_EQ(at(first, "Отказ"), "");
    // 410x310x100: the advisor's layer beats the two blocks.
    const ResultRow second = ResultsRow(results[1]);
    ASSERT_TRUE(results[1].Result && results[1].Result->Advice);
    EXPECT_EQ(at(second, "Лучшая схема: пачек в слое"),
              std::to_string(results[1].Result->Advice->Best.Count));
    EXPECT_GT(std::stoi(at(second, "Лучшая схема: пачек в слое")),
              std::stoi(at(second, "Пачек в слое")));
    const ResultRow third = ResultsRow(results[2]);
    ASSERT_EQ(third.size(), header.size());
    EXPECT_EQ(at(third, "Слоев"), "");
    EXPECT_NE(at(third, "Отказ").find("строка 4, столбец пачка: '600x400'"), std::string::npos);
}

// Where the advisor's layer beats the two blocks, the window shows the pallets that layer would
// take beside the two-block count; the file keeps the figure alone, and every other cell is
// the file's.
TEST(ResultsTable, TheShownPalletsCarryTheBestLayersBesideThem) {
    const std::vector<OrderResult> results = Results(List, AdviceWanted::Yes);
    const std::vector<std::string> header = ResultsHeader();
    const auto column = [&](const char* name) {
        return static_cast<std::size_t>(std::find(header.begin(), header.end(), name) -
                                        header.begin());
    };
    const std::size_t pallets = column("Поддонов"), best = column("Лучшая схема: пачек на поддоне"),
                      quantity = column("Количество");
    int better = 0;
    for (const OrderResult& result : results) {
        const ResultRow file = ResultsRow(result);
        ResultRow shown = ShownResultsRow(result);
        ASSERT_EQ(shown.size(), file.size());
        if (!file[best].Number) {
            EXPECT_EQ(shown[pallets].Text, file[pallets].Text);
            continue;
        }
        ++better;
        const auto order = static_cast<std::int64_t>(*file[quantity].Number);
        const auto perPallet = static_cast<std::int64_t>(*file[best].Number);
        EXPECT_EQ(shown[pallets].Text,
                  file[pallets].Text +
                      " (лучшая: " + std::to_string((order + perPallet - 1) / perPallet) + ")");
        EXPECT_EQ(shown[pallets].Number, file[pallets].Number) << "still a figure";
        shown[pallets].Text = file[pallets].Text;
        for (std::size_t k = 0; k < file.size(); ++k)
            EXPECT_EQ(shown[k].Text, file[k].Text) << header[k];
    }
    EXPECT_GE(better, 1) << "410x310x100 has a better layer";
}

// The CSV opens in a Russian spreadsheet with its figures as numbers: a decimal comma between
// the semicolons, never a point a Russian spreadsheet takes for a date or a text.
TEST(ResultsTable, TheCsvWritesFiguresWithADecimalComma) {
    const ResultRow row = {
        {"8", 8.0}, {"A-1", std::nullopt}, {"162.5", 162.5}, {"1234.25", 1234.25}};
    const std::string csv = ResultsCsv({row});
    EXPECT_NE(csv.find("\n8;A-1;162,5;1234,25"), std::string::npos) << csv;
    EXPECT_EQ(csv.find("162.5"), std::string::npos) << csv;
}

// What the CSV and the XLSX hold reads back as the same table.
TEST(ResultsTable, CsvAndXlsxReadBackAsTheTable) {
    std::vector<ResultRow> rows;
    for (const OrderResult& r : Results(List, AdviceWanted::No))
        rows.push_back(ResultsRow(r));
    QTemporaryDir dir;
    const std::string xlsx = dir.filePath("results.xlsx").toStdString();
    ASSERT_TRUE(WriteResultsXlsx(xlsx, rows));
    const Table fromCsv = ReadCsvTable(ResultsCsv(rows)), fromXlsx = ReadXlsxTable(xlsx);
    EXPECT_EQ(fromCsv.Header, ResultsHeader());
    EXPECT_EQ(fromXlsx.Header, ResultsHeader());
    ASSERT_EQ(fromCsv.Rows.size(), rows.size());
    ASSERT_EQ(fromXlsx.Rows.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        for (std::size_t k = 0; k < rows[i].size(); ++k) {
            // The CSV's figures carry the decimal comma a Russian spreadsheet reads as a number.
            const ResultCell& cell = rows[i][k];
            EXPECT_EQ(fromCsv.Rows[i].Cells[k],
                      cell.Number ? FormatGeneral(*cell.Number, ',') : cell.Text)
                << i << "," << k;
            EXPECT_EQ(fromXlsx.Rows[i].Cells[k], rows[i][k].Text) << i << "," << k;
        }
    }
    EXPECT_FALSE(WriteResultsXlsx(dir.filePath("no/such/dir.xlsx").toStdString(), rows));
}

// A sheet per calculated order, then the summary, each carrying its order.
TEST(OrderSheets, APagePerCalculatedOrderThenTheSummary) {
    std::vector<OrderResult> results = Results(List, AdviceWanted::No);
    QTemporaryDir dir;
    const std::string pdf = dir.filePath("orders.pdf").toStdString();
    OrderSummary summary;
    ASSERT_TRUE(WriteFileStreamed(pdf, [&](int fd) {
        OrderSheets sheets(fd, "Укладон: заказы", Alternation::Off);
        std::vector<std::string> refusals;
        for (const OrderResult& r : results) {
            summary.Count(r);
            sheets.Add(r);
            if (!r.Result)
                refusals.push_back(r.Refusal());
        }
        return sheets.Finish(summary, refusals);
    }));
    EXPECT_NE(PdfInfo(pdf).find("Pages:           3"), std::string::npos) << PdfInfo(pdf);
    const std::string text = PdfText(pdf);
    const std::size_t first = text.find("A-77"), second = text.find("A-78");
    EXPECT_NE(first, std::string::npos) << text;
    EXPECT_LT(first, second);
    EXPECT_NE(text.find("строк 3, рассчитано 2, отказов 1"), std::string::npos) << text;
    // 10 pallets of A-77 and 6 of A-78.
    EXPECT_NE(text.find("Итого: 2 заказа, 16 поддонов"), std::string::npos) << text;
    EXPECT_NE(text.find("600x400"), std::string::npos) << "the refusal on the summary";
}

} // namespace
