/*
 * Writes products as ";"-separated CSV rows in the order of ProductTextFields, followed by the
 * pallet-height flag and the colour, and reads such a file back into accepted products and refused
 * rows. Reading maps each header name to its column and starts every row from the product of
 * default inputs. It then overwrites the members whose columns exist and parses the flag and the
 * colour. Last come ProductProblem and the duplicate-code check, in that order. ReadProductsFile
 * adds the size limit and I/O errors, and rewraps every TableError so that it names the file.
 */
#include "catalogue/productcsv.h"

#include "files/readfile.h"
#include "shell/calculationinputs.h"
#include "shell/texts.h"
#include "tables/table.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <set>

namespace {

// Eight bytes hold "#RRGGBB" and the terminator; %02X gives upper-case pairs, so red 255, green
// 128, blue 0 becomes "#FF8000".
std::string ColourText(Colour colour) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", RedOf(colour), GreenOf(colour),
                  BlueOf(colour));
    return text;
}

// Only "#" followed by exactly six hex digits, in either case, is accepted; "#FF8000" accumulates
// to 0xFF8000 before being split by shifts.
std::optional<Colour> ColourOf(const std::string& text) {
    if (text.size() != 7 || text[0] != '#')
        return std::nullopt;
    unsigned value = 0;
    for (std::size_t i = 1; i < text.size(); ++i) {
        const char c = text[i];
        const int digit = c >= '0' && c <= '9'   ? c - '0'
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                                 : -1;
        if (digit < 0)
            return std::nullopt;
        value = value * 16 + static_cast<unsigned>(digit);
    }
    return MakeColour(static_cast<int>(value >> 16), static_cast<int>(value >> 8),
                      static_cast<int>(value));
}

// Matches exactly, case included, so "Yes" or " 1" gives no flag; the caller skips empty cells
// before asking.
std::optional<bool> FlagOf(const std::string& text) {
    if (text == "1" || text == "да" || text == "yes" || text == "true")
        return true;
    if (text == "0" || text == "нет" || text == "no" || text == "false")
        return false;
    return std::nullopt;
}

} // namespace

std::string ProductsCsvHeader() {
    std::vector<std::string> header;
    for (const ProductTextField& field : ProductTextFields)
        header.push_back(field.Name);
    header.push_back(HeightIncludesPalletField);
    header.push_back(ColourField);
    // Only the header carries the byte-order mark, so an export written a row at a time still has
    // it once, at the start.
    return "\xEF\xBB\xBF" + CsvRecord(header, ';');
}

std::string ProductsCsvRow(const Product& product) {
    std::vector<std::string> cells;
    for (const ProductTextField& field : ProductTextFields)
        cells.push_back(CsvTextCell(product.*field.Member));
    // The flag and the colour go out without CsvTextCell; only the text members get its formula
    // guard.
    cells.push_back(product.HeightIncludesPallet ? "1" : "0");
    cells.push_back(ColourText(product.DrawingColour));
    return CsvRecord(cells, ';');
}

std::string ProductsCsv(const std::vector<Product>& products) {
    std::string csv = ProductsCsvHeader();
    for (const Product& product : products)
        csv += ProductsCsvRow(product);
    return csv;
}

ProductsRead ReadProductsCsv(const std::string& bytes, char separator) {
    const Table table = ReadCsvTable(bytes);
    std::map<std::string, std::size_t> columns;
    for (std::size_t k = 0; k < table.Header.size(); ++k)
        if (const auto [found, added] = columns.emplace(table.Header[k], k);
            !added && !table.Header[k].empty())
            throw TableError(Texts::Orders::SameColumnTwice(table.Header[found->second],
                                                            found->second, table.Header[k], k));
    if (!columns.contains("code"))
        throw TableError(Texts::Catalogue::ImportNoCode);
    ProductsRead read;
    std::set<std::string> codes;
    // Built once and reused for every row as the base product.
    const CalculationInputs defaults;
    for (const TableRow& row : table.Rows) {
        const auto refuse = [&](std::string column, std::optional<std::string> text,
                                std::string what) {
            read.Problems.push_back(
                RowProblem{row.Line, std::move(column), std::move(text), std::move(what)});
        };
        if (row.Fault) {
            const CellFault& fault = *row.Fault;
            // A CSV row's only fault is a quote left open.
            refuse(fault.Column < table.Header.size() ? table.Header[fault.Column] : "", fault.Text,
                   Texts::Catalogue::UnclosedQuote);
            continue;
        }
        if (row.Cells.size() != table.Header.size()) {
            refuse({}, std::nullopt,
                   Texts::Catalogue::WrongWidth(row.Cells.size(), table.Header.size()));
            continue;
        }
        // Gives nothing for a column the file lacks, so that member keeps its default; present
        // cells pass through CsvTextCellRead.
        const auto cell = [&](const char* name) -> std::optional<std::string> {
            const auto found = columns.find(name);
            if (found == columns.end())
                return std::nullopt;
            return CsvTextCellRead(row.Cells[found->second]);
        };
        // Written with a point, so defaults and file cells share the stored form before
        // ProductWithSeparator normalises them.
        Product product = ProductOf(defaults, "", '.');
        for (const ProductTextField& field : ProductTextFields)
            if (const auto text = cell(field.Name))
                product.*field.Member = *text;
        // An empty cell keeps the default; an unreadable one refuses the whole row.
        if (const auto text = cell(HeightIncludesPalletField); text && !text->empty()) {
            const std::optional<bool> flag = FlagOf(*text);
            if (!flag) {
                refuse(HeightIncludesPalletField, *text, Texts::Catalogue::NotAFlag);
                continue;
            }
            product.HeightIncludesPallet = *flag;
        }
        if (const auto text = cell(ColourField); text && !text->empty()) {
            const std::optional<Colour> colour = ColourOf(*text);
            if (!colour) {
                refuse(ColourField, *text, Texts::Catalogue::NotAColour);
                continue;
            }
            product.DrawingColour = *colour;
        }
        // Checked with the caller's separator and no own pallets, so a pallet name passes only
        // when it names a standard pallet.
        if (const auto fault = ProductProblem(product, separator)) {
            refuse(fault->Member ? ColumnOf(fault->Member) : "", fault->Text, fault->What);
            continue;
        }
        // Tested after validity, so a refused row reserves no code; the first valid row with a
        // code wins and later ones are refused.
        if (!codes.insert(product.Code).second) {
            refuse(ColumnOf(&Product::Code), product.Code, Texts::Catalogue::CodeTwice);
            continue;
        }
        read.Products.push_back(ProductWithSeparator(product, '.'));
    }
    return read;
}

ProductsRead ReadProductsFile(const std::string& path, char decimalSeparator) {
    std::string bytes;
    const auto problem = [&path](const std::string& what) {
        return TableError(Texts::Orders::FileProblem(path, what));
    };
    switch (ReadWholeFile(path, MostProductsFileBytes, bytes)) {
    case FileRead::Read:
        break;
    case FileRead::NoFile:
        throw problem(Texts::Orders::CannotRead(std::strerror(ENOENT)));
    case FileRead::TooLarge:
        // 256 << 20 shifted back by 20 reports 256, the limit in MiB.
        throw problem(Texts::Catalogue::FileTooLarge(MostProductsFileBytes >> 20));
    case FileRead::Failed:
        throw problem(Texts::Orders::CannotRead(std::strerror(errno)));
    }
    // Table errors are rethrown with the path, so the message says which file failed.
    try {
        return ReadProductsCsv(bytes, decimalSeparator);
    } catch (const TableError& error) {
        throw problem(error.what());
    }
}
