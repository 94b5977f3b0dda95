/*
 * Tests the CSV reader on files saved in different ways, and tests the record writer by reading
 * its output back. Each table case gives the expected header and, for each data row, the file line
 * it starts on and its cells. In this way the cases also fix how line numbers count blank lines
 * and quoted line breaks.
 */
#include "tables/table.h"

#include <gtest/gtest.h>

namespace {

using Cells = std::vector<std::string>;

struct CsvCase {
    const char* Name;
    std::string Bytes;
    Cells Header;
    std::vector<std::pair<std::int64_t, Cells>> Rows;
};

// Spreadsheets save CSV every which way: each of these is the same small list.
TEST(CsvTable, ReadsTheWaysSpreadsheetsWriteIt) {
    const CsvCase cases[] = {
        {"semicolons with a byte-order mark",
         "\xEF\xBB\xBF"
         "код;количество\nA-1;10\nB-2;20\n",
         {"код", "количество"},
         {{2, {"A-1", "10"}}, {3, {"B-2", "20"}}}},
        {"commas, CR LF, no final line break",
         "code,quantity\r\nA-1,10\r\nB-2,20",
         {"code", "quantity"},
         {{2, {"A-1", "10"}}, {3, {"B-2", "20"}}}},
        {"tabs, and semicolons inside a cell",
         "code\tname\nA-1\tбольшой; синий\n",
         {"code", "name"},
         {{2, {"A-1", "большой; синий"}}}},
        {"quoted cells with separators, quotes and a line break",
         "code;name;qty\n\"A;1\";\"Ящик \"\"Люкс\"\"\nдвойной\";5\nB;x;6\n",
         {"code", "name", "qty"},
         {{2, {"A;1", "Ящик \"Люкс\"\nдвойной", "5"}}, {4, {"B", "x", "6"}}}},
        {"blank lines and spaces around cells",
         "\n\n code ; qty \n\n A-1 ;  10\n;\n B ; 2 \n",
         {"code", "qty"},
         {{5, {"A-1", "10"}}, {7, {"B", "2"}}}},
        {"rows of other widths kept as they are",
         "a;b;c\n1;2\n1;2;3;4\n",
         {"a", "b", "c"},
         {{2, {"1", "2"}}, {3, {"1", "2", "3", "4"}}}},
        {"the separator the header uses most, commas in the cells",
         "code;name\nA;1,5\n",
         {"code", "name"},
         {{2, {"A", "1,5"}}}},
    };
    for (const CsvCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const Table table = ReadCsvTable(c.Bytes);
        EXPECT_EQ(table.Header, c.Header);
        ASSERT_EQ(table.Rows.size(), c.Rows.size());
        for (std::size_t i = 0; i < c.Rows.size(); ++i) {
            EXPECT_EQ(table.Rows[i].Line, c.Rows[i].first);
            EXPECT_EQ(table.Rows[i].Cells, c.Rows[i].second);
        }
    }
}

TEST(CsvTable, AFileThatIsNoTextOrEmptyIsOneClearMessage) {
    struct Bad {
        std::string Bytes;
        const char* Says;
    };
    // Only part of each message is checked, using find, and a case that reads without a TableError
    // fails. Empty files include a byte-order mark alone, blank lines only, and rows of nothing
    // but separators or empty quotes.
    const Bad cases[] = {
        {"", "файл пуст"},
        {"\xEF\xBB\xBF", "файл пуст"},
        {" \r\n\t\n", "файл пуст"},
        {";;;\r\n;\n\"\";\"\"\n", "файл пуст"},
        {std::string("PK\x03\x04\x14\0\0\0", 8) + "xl/workbook.xml", "это не файл CSV"},
        {"code;qty\nA;\xC0\xAF\n", "это не файл CSV"},
        {"\x89PNG\r\n\x1A\n\xFF\xFE", "это не файл CSV"},
        {"code;\"qty\nA;1\n", "строка 1: кавычка, открытая в заголовке, не закрыта"},
    };
    for (const Bad& c : cases) {
        try {
            ReadCsvTable(c.Bytes);
            ADD_FAILURE() << "read: " << c.Bytes;
        } catch (const TableError& error) {
            EXPECT_NE(std::string(error.what()).find(c.Says), std::string::npos) << error.what();
        }
    }
}

TEST(CsvTable, RecordsReadBackAsWritten) {
    const Cells cells = {"A;1", "Ящик \"Люкс\"", "две\nстроки", " пробел ",
                         "",    "12.5",          "\tтабуляция", "в конце\t"};
    // Cells holding separators, quotes, line breaks or edge spaces and tabs must come back
    // unchanged, even though plain cells are trimmed when read. Each record must therefore be
    // written in a form the reader keeps, and it ends with CR LF.
    const Table table = ReadCsvTable("h1;h2;h3;h4;h5;h6;h7;h8\r\n" + CsvRecord(cells, ';'));
    ASSERT_EQ(table.Rows.size(), 1u);
    EXPECT_EQ(table.Rows[0].Cells, cells);
    EXPECT_EQ(CsvRecord({"a", "b"}, ','), "a,b\r\n");
}

} // namespace
