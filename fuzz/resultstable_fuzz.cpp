// The results table's writers with any texts in the cells an order list gives (code, customer,
// order, date, quantity, refusal): the CSV reads back as the same texts, none of them starting
// as a formula would, and the XLSX is written whole or refused, never a crash or undefined
// behaviour.
//
// The input is read as texts, each ended by a backslash and another character as libFuzzer's
// FuzzedDataProvider reads strings; every six of them make a row.
#include "fuzz/fuzzcheck.h"
#include "orders/resultstable.h"
#include "tables/table.h"

#include <fuzzer/FuzzedDataProvider.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// The one file this process writes its workbooks to, removed when it ends.
struct WorkbookFile {
    std::string path = "/tmp/stowly-resultstable-fuzz-" + std::to_string(getpid()) + ".xlsx";
    ~WorkbookFile() { std::remove(path.c_str()); }
};

bool RunsAsFormula(const std::string& cell) {
    return !cell.empty() && (cell[0] == '=' || cell[0] == '+' || cell[0] == '-' || cell[0] == '@' ||
                             cell[0] == '\t' || cell[0] == '\r');
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const std::size_t width = ResultsHeader().size();
    // The columns holding the row's own texts, and the refusal last.
    const std::size_t texts[] = {1, 2, 3, 4, 5, width - 1};
    std::vector<ResultRow> rows;
    while (input.remaining_bytes() > 0 && rows.size() < 64) {
        ResultRow row(width);
        row[0] = {std::to_string(rows.size() + 2), static_cast<double>(rows.size() + 2)};
        for (const std::size_t k : texts)
            row[k].Text = input.ConsumeRandomLengthString(256);
        rows.push_back(std::move(row));
    }
    const std::string csv = ResultsCsv(rows);
    Table table;
    try {
        table = ReadCsvTable(csv);
    } catch (const TableError&) {
        return 0; // texts that are not UTF-8: the CSV of them is refused as no text on reading
    }
    FuzzCheck(table.Header == ResultsHeader(), "the header reads back");
    FuzzCheck(table.Rows.size() == rows.size(), "every row reads back");
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const TableRow& back = table.Rows[r];
        FuzzCheck(back.Cells.size() == width, "a row reads back whole");
        for (const std::size_t k : texts) {
            FuzzCheck(!RunsAsFormula(back.Cells[k]), "no text cell starts as a formula");
            FuzzCheck(CsvTextCellRead(back.Cells[k]) == rows[r][k].Text,
                      "a text reads back as written");
        }
    }
    static const WorkbookFile file;
    WriteResultsXlsx(file.path, rows, false, 8);
    return 0;
}
