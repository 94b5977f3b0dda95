#include "tables/xlsxtable.h"
#include "tests/tables/xlsxfixture.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

using Cells = std::vector<std::string>;

std::string Bytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

TEST(XlsxTable, ReadsTheFirstSheetsStringsNumbersAndDatesByRow) {
    QTemporaryDir dir;
    const std::string path = dir.filePath("orders.xlsx").toStdString();
    ASSERT_TRUE(MakeXlsx("orders", path));
    const std::string before = Bytes(path);
    const Table table = ReadXlsxTable(path);
    EXPECT_EQ(table.Header,
              (Cells{"Количество, ящики", "Заказчик", "Код", "Дата", "Заказ", "Цена"}));
    ASSERT_EQ(table.Rows.size(), 4u) << "the empty row 5 is left out";
    EXPECT_EQ(table.Rows[0].Line, 2);
    EXPECT_EQ(table.Rows[0].Cells,
              (Cells{"12000", "ООО «Ромашка»", "A-1507", "2026-12-14", "A-77", "1.5"}));
    EXPECT_EQ(table.Rows[1].Line, 3);
    EXPECT_EQ(table.Rows[1].Cells, (Cells{"1000", "АО Север", "B-2", "2026-12-15", "77", ""}))
        << "a whole number written as 1000.0, a date and time, trailing empty cells";
    EXPECT_EQ(table.Rows[2].Cells, (Cells{"abc", "", "A-1507", "", "", ""}));
    EXPECT_EQ(table.Rows[3].Line, 6);
    EXPECT_EQ(table.Rows[3].Cells.size(), 7u) << "a value beyond the header stays";
    EXPECT_EQ(Bytes(path), before);
}

TEST(XlsxTable, ReadsInlineStringsAndCellsByTheirReferences) {
    QTemporaryDir dir;
    const std::string path = dir.filePath("inline.xlsx").toStdString();
    ASSERT_TRUE(MakeXlsx("inline", path));
    const Table table = ReadXlsxTable(path);
    EXPECT_EQ(table.HeaderLine, 3);
    EXPECT_EQ(table.Header, (Cells{"", "code", "quantity"}));
    ASSERT_EQ(table.Rows.size(), 2u);
    EXPECT_EQ(table.Rows[0].Line, 4);
    EXPECT_EQ(table.Rows[0].Cells, (Cells{"", "A-1507", "40"}));
    EXPECT_EQ(table.Rows[1].Line, 6);
    EXPECT_EQ(table.Rows[1].Cells, (Cells{"", "B-2", "7"})) << "cells out of order, trimmed";
}

// Sheets keep formatted empty cells out to their last column: they add nothing to a row. A
// sheet that fills the last column on thousands of rows would ask for tens of millions of
// cells, and is refused with a message instead of taking the memory.
TEST(XlsxTable, CellsFarToTheRightTakeNoMemoryUnlessTheyHoldValues) {
    QTemporaryDir dir;
    const std::string empty = dir.filePath("far-empty.xlsx").toStdString();
    ASSERT_TRUE(MakeXlsx("far-empty", empty));
    const Table table = ReadXlsxTable(empty);
    ASSERT_EQ(table.Rows.size(), 3000u);
    EXPECT_EQ(table.Rows.back().Cells, (Cells{"A-3001", "3001"}));

    const std::string values = dir.filePath("far-values.xlsx").toStdString();
    ASSERT_TRUE(MakeXlsx("far-values", values));
    try {
        ReadXlsxTable(values);
        ADD_FAILURE() << "a sheet of 3000 x 16384 cells was read";
    } catch (const TableError& error) {
        EXPECT_NE(std::string(error.what()).find("слишком много ячеек"), std::string::npos)
            << error.what();
    }
}

// A date no calendar holds is no empty cell: its row is refused with the cell and the reason.
TEST(XlsxTable, ADateOutOfRangeRefusesItsRow) {
    QTemporaryDir dir;
    const std::string path = dir.filePath("dates.xlsx").toStdString();
    ASSERT_TRUE(MakeXlsx("bad-dates", path));
    const Table table = ReadXlsxTable(path);
    ASSERT_EQ(table.Rows.size(), 5u);
    EXPECT_FALSE(table.Rows[0].Fault);
    EXPECT_EQ(table.Rows[0].Cells[2], "2025-12-09");
    for (const auto& [row, text] : {std::pair{1, "99999999"}, {2, "-5"}, {3, "1e+300"}}) {
        const TableRow& bad = table.Rows[static_cast<std::size_t>(row)];
        ASSERT_TRUE(bad.Fault) << row;
        EXPECT_EQ(FaultRowProblem(bad, table.Header).Worded(),
                  "строка " + std::to_string(row + 2) + ", столбец date: '" + text +
                      "': такую дату таблица не покажет (нужна дата от 1900-01-01 до 9999-12-31)");
    }
    EXPECT_FALSE(table.Rows[4].Fault);
}

// A small file that inflates to millions of empty rows or empty texts is refused for what it
// is as soon as the count passes what a sheet holds, read a piece at a time.
TEST(XlsxTable, MillionsOfEmptyRowsOrTextsAreRefusedByTheirCount) {
    QTemporaryDir dir;
    const std::pair<const char*, const char*> cases[] = {
        {"empty-rows", "больше строк, чем может быть на листе"},
        {"empty-strings", "больше текстов, чем может быть в списке заказов"},
    };
    for (const auto& [kind, says] : cases) {
        SCOPED_TRACE(kind);
        const std::string path = dir.filePath(QString(kind) + ".xlsx").toStdString();
        ASSERT_TRUE(MakeXlsx(kind, path));
        try {
            ReadXlsxTable(path);
            ADD_FAILURE() << "read";
        } catch (const TableError& error) {
            EXPECT_NE(std::string(error.what()).find(says), std::string::npos) << error.what();
        }
    }
}

// A small file that would inflate into one text longer than a cell holds, styles of tens of
// megabytes, or texts past what a list holds is refused for what it is, read a piece at a
// time; the same file without its bomb reads.
TEST(XlsxTable, InflatedTextsAndPartsAreRefusedBeforeTheyAreHeld) {
    QTemporaryDir dir;
    struct Case {
        const char* Kind;
        const char* Says; // none: read
    };
    const Case cases[] = {
        {"bomb-none", nullptr},
        {"bomb-long-string", "длиннее, чем вмещает ячейка"},
        {"bomb-long-inline", "длиннее, чем вмещает ячейка"},
        // Eight megabytes of one text, never held whole before it is refused.
        {"bomb-huge-string", "длиннее, чем вмещает ячейка"},
        {"bomb-huge-styles", "часть книги после распаковки больше"},
        {"bomb-string-bytes", "тексты книги занимают больше места"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Kind);
        const std::string path = dir.filePath(QString(c.Kind) + ".xlsx").toStdString();
        ASSERT_TRUE(MakeXlsx(c.Kind, path));
        try {
            const Table table = ReadXlsxBytes(Bytes(path));
            EXPECT_EQ(c.Says, nullptr) << "read";
            ASSERT_EQ(table.Rows.size(), 1u);
            EXPECT_EQ(table.Rows[0].Cells, (Cells{"A-1", "5", "x"}));
        } catch (const TableError& error) {
            ASSERT_NE(c.Says, nullptr) << error.what();
            EXPECT_NE(std::string(error.what()).find(c.Says), std::string::npos) << error.what();
        }
    }
}

TEST(XlsxTable, WhatIsNoWorkbookIsOneClearMessage) {
    QTemporaryDir dir;
    const std::string text = dir.filePath("text.xlsx").toStdString();
    std::ofstream(text) << "code;quantity\nA;1\n";
    const std::string nobook = dir.filePath("nobook.xlsx").toStdString();
    ASSERT_TRUE(MakeXlsx("nobook", nobook));
    const std::string empty = dir.filePath("empty.xlsx").toStdString();
    ASSERT_TRUE(MakeXlsx("empty", empty));
    const std::pair<std::string, const char*> cases[] = {
        {text, "это не файл XLSX"},
        {nobook, "это не файл XLSX"},
        {empty, "файл пуст"},
        {dir.filePath("none.xlsx").toStdString(), "файл не удается прочитать"},
    };
    for (const auto& [path, says] : cases) {
        try {
            ReadXlsxTable(path);
            ADD_FAILURE() << "read " << path;
        } catch (const TableError& error) {
            EXPECT_NE(std::string(error.what()).find(says), std::string::npos) << error.what();
        }
    }
    // The same bytes sent rather than saved: the same words.
    for (const auto& [path, says] : {cases[0], cases[1], cases[2]}) {
        try {
            ReadXlsxBytes(Bytes(path));
            ADD_FAILURE() << "read the bytes of " << path;
        } catch (const TableError& error) {
            EXPECT_NE(std::string(error.what()).find(says), std::string::npos) << error.what();
        }
    }
}

// A workbook's bytes read in memory are the table its file gives, row numbers and all.
TEST(XlsxTable, BytesReadAsTheFile) {
    QTemporaryDir dir;
    for (const char* fixture : {"orders", "inline"}) {
        SCOPED_TRACE(fixture);
        const std::string path = dir.filePath(QString(fixture) + ".xlsx").toStdString();
        ASSERT_TRUE(MakeXlsx(fixture, path));
        const Table file = ReadXlsxTable(path);
        const Table bytes = ReadXlsxBytes(Bytes(path));
        EXPECT_EQ(bytes.Header, file.Header);
        EXPECT_EQ(bytes.HeaderLine, file.HeaderLine);
        ASSERT_EQ(bytes.Rows.size(), file.Rows.size());
        for (std::size_t k = 0; k < file.Rows.size(); ++k) {
            EXPECT_EQ(bytes.Rows[k].Line, file.Rows[k].Line);
            EXPECT_EQ(bytes.Rows[k].Cells, file.Rows[k].Cells);
        }
    }
}

} // namespace
