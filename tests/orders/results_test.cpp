#include "files/replacefile.h"
#include "orders/ordersheets.h"
#include "orders/resultstable.h"
#include "tables/xlsxtable.h"
#include "tests/report/pdftools.h"

#include <QTemporaryDir>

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
    EXPECT_NE(at(third, "Отказ").find("line 4, column пачка: '600x400'"), std::string::npos);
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
            EXPECT_EQ(fromCsv.Rows[i].Cells[k], rows[i][k].Text) << i << "," << k;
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
                refusals.push_back(r.Problem);
        }
        return sheets.Finish(summary, refusals);
    }));
    EXPECT_NE(PdfInfo(pdf).find("Pages:           3"), std::string::npos) << PdfInfo(pdf);
    const std::string text = PdfText(pdf);
    const std::size_t first = text.find("A-77"), second = text.find("A-78");
    EXPECT_NE(first, std::string::npos) << text;
    EXPECT_LT(first, second);
    EXPECT_NE(text.find("строк 3, рассчитано 2, отказов 1"), std::string::npos) << text;
    EXPECT_NE(text.find("600x400"), std::string::npos) << "the refusal on the summary";
}

} // namespace
