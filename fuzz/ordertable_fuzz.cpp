// The order lists as they arrive: any CSV bytes and any workbook parts give a table or one
// TableError, never a crash, a hang or undefined behaviour. A CSV table written again as CSV
// reads back as the same cells, and every row of an order list becomes a request or a refusal
// that says why, naming its own line.
//
// The last byte of the input chooses CSV (even) or XLSX (odd). For CSV the rest is the file.
// For XLSX the input holds the sheet's XML, the shared strings', the styles' and, when the
// flags at the end ask for them, the workbook's and its relationships' (otherwise well-formed
// ones naming the three parts), each ended by a backslash and another character as libFuzzer's
// FuzzedDataProvider reads strings; the package is written to a file, as the reader opens one.
#include "catalogue/product.h"
#include "fuzz/fuzzcheck.h"
#include "orders/orderlist.h"
#include "shell/calculationinputs.h"
#include "tables/table.h"
#include "tables/xlsxtable.h"

#include <fuzzer/FuzzedDataProvider.h>
#include <unistd.h>
#include <zip.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace {

constexpr const char* Workbook =
    R"(<?xml version="1.0" encoding="UTF-8"?>)"
    R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
    R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
    R"(<sheets><sheet name="Orders" sheetId="1" r:id="rId1"/></sheets></workbook>)";
constexpr const char* Relationships =
    R"(<?xml version="1.0" encoding="UTF-8"?>)"
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Target="worksheets/sheet1.xml" Type="http://schemas.)"
    R"(openxmlformats.org/officeDocument/2006/relationships/worksheet"/>)"
    R"(<Relationship Id="rId2" Target="sharedStrings.xml" Type="http://schemas.)"
    R"(openxmlformats.org/officeDocument/2006/relationships/sharedStrings"/>)"
    R"(<Relationship Id="rId3" Target="styles.xml" Type="http://schemas.)"
    R"(openxmlformats.org/officeDocument/2006/relationships/styles"/>)"
    R"(</Relationships>)";

// The one file this process writes its packages to, removed when it ends.
struct PackageFile {
    std::string path = "/tmp/stowly-ordertable-fuzz-" + std::to_string(getpid()) + ".xlsx";
    ~PackageFile() { std::remove(path.c_str()); }
};

std::optional<std::string>
WritePackage(const std::vector<std::pair<std::string, std::string>>& parts) {
    static const PackageFile file;
    const std::string& path = file.path;
    int error = 0;
    zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!zip)
        return std::nullopt;
    for (const auto& [name, bytes] : parts) {
        zip_source_t* source = zip_source_buffer(zip, bytes.data(), bytes.size(), 0);
        if (!source || zip_file_add(zip, name.c_str(), source, ZIP_FL_OVERWRITE) < 0) {
            zip_source_free(source);
            zip_discard(zip);
            return std::nullopt;
        }
    }
    if (zip_close(zip) != 0) {
        zip_discard(zip);
        return std::nullopt;
    }
    return path;
}

std::optional<Table> ReadXlsx(FuzzedDataProvider& input) {
    const bool ownWorkbook = input.ConsumeBool(), ownRelationships = input.ConsumeBool();
    std::vector<std::pair<std::string, std::string>> parts = {
        {"xl/worksheets/sheet1.xml", input.ConsumeRandomLengthString()},
        {"xl/sharedStrings.xml", input.ConsumeRandomLengthString()},
        {"xl/styles.xml", input.ConsumeRandomLengthString()},
        {"xl/workbook.xml", ownWorkbook ? input.ConsumeRandomLengthString() : Workbook},
        {"xl/_rels/workbook.xml.rels",
         ownRelationships ? input.ConsumeRandomLengthString() : Relationships},
    };
    const std::optional<std::string> path = WritePackage(parts);
    if (!path)
        return std::nullopt;
    try {
        return ReadXlsxTable(*path);
    } catch (const TableError&) {
        return std::nullopt;
    }
}

bool HasAnyOf(const std::vector<std::string>& cells, const char* characters) {
    for (const std::string& cell : cells)
        if (cell.find_first_of(characters) != std::string::npos)
            return true;
    return false;
}

// Written again with semicolons, the table reads back as the same cells. The reader finds the
// separator by counting it on the header line, so a header whose cells hold tabs or commas (or
// that starts with a byte order mark) would be read another way, and is not tried.
void CheckRoundTrip(const Table& table) {
    // A row refused for a quote never closed holds only the cells before it.
    for (const TableRow& row : table.Rows)
        if (row.Fault)
            return;
    if (HasAnyOf(table.Header, "\t,") ||
        (!table.Header.empty() && table.Header.front().rfind("\xEF\xBB\xBF", 0) == 0))
        return;
    std::string csv = CsvRecord(table.Header, ';');
    for (const TableRow& row : table.Rows)
        csv += CsvRecord(row.Cells, ';');
    const Table again = ReadCsvTable(csv);
    FuzzCheck(again.Header == table.Header, "the header reads back as written");
    FuzzCheck(again.Rows.size() == table.Rows.size(), "every row reads back");
    for (std::size_t k = 0; k < table.Rows.size(); ++k)
        FuzzCheck(again.Rows[k].Cells == table.Rows[k].Cells, "a row reads back as written");
}

void CheckOrders(const Table& table) {
    std::optional<OrderList> list;
    try {
        list.emplace(table);
    } catch (const TableError&) {
        return;
    }
    Product known;
    known.Code = "A-1";
    known.BundleLength = "600";
    known.BundleWidth = "400";
    known.BundleHeight = "300";
    const ProductLookup lookup = [&](const std::string& code) -> std::optional<Product> {
        return code == known.Code ? std::optional<Product>(known) : std::nullopt;
    };
    const CalculationInputs base;
    for (std::size_t k = 0; k < list->Size() && k < 64; ++k) {
        const OrderRead read = list->Read(k, base, lookup, {}, '.');
        if (const auto* refusal = std::get_if<OrderRefusal>(&read)) {
            FuzzCheck(!refusal->Problem.What.empty(), "a refused row says why");
            FuzzCheck(refusal->Problem.Line == refusal->Row.Line, "a problem names its row's line");
            FuzzCheck(refusal->Row.Line == table.Rows[k].Line, "a refusal names its row's line");
        } else {
            FuzzCheck(std::get<OrderRequest>(read).Row.Line == table.Rows[k].Line,
                      "a request names its row's line");
        }
    }
}

// Each row names the line it starts on: after the header's and after the row before's.
void CheckLines(const Table& table) {
    std::int64_t previous = table.HeaderLine;
    for (const TableRow& row : table.Rows) {
        FuzzCheck(row.Line > previous, "rows name their lines in order, after the header's");
        previous = row.Line;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const bool xlsx = input.ConsumeIntegral<std::uint8_t>() & 1;
    std::optional<Table> table;
    if (xlsx) {
        table = ReadXlsx(input);
        if (table)
            for (const TableRow& row : table->Rows)
                FuzzCheck(row.Cells.size() >= table->Header.size(),
                          "a sheet's row is padded to the header");
    } else {
        try {
            table = ReadCsvTable(input.ConsumeRemainingBytesAsString());
        } catch (const TableError&) {
        }
        if (table) {
            CheckLines(*table);
            CheckRoundTrip(*table);
        }
    }
    if (table)
        CheckOrders(*table);
    return 0;
}
