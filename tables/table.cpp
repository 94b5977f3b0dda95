/*
 * Reads a CSV sheet's bytes into a header and rows, and writes rows back. ReadCsvTable skips a
 * UTF-8 byte order mark and refuses a file with no text, NUL bytes or broken UTF-8. It picks the
 * separator from the header line, then reads records with quoted cells, turning a quote never
 * closed into a row carrying a CellFault. FaultRowProblem and FaultProblem word such a row, and
 * RepeatedColumn finds a header name given twice. CsvTextCell, CsvTextCellRead and CsvRecord write
 * cells so that reading gives them back.
 */
#include "tables/table.h"

#include "numbers/utf8.h"
#include "shell/texts.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <sys/stat.h>

namespace {

std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    // Only spaces and tabs are trimmed, at both ends.
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The separator is the one of ; tab , that the header line uses most, outside quotes; a
// header of a single column has none, and ; serves.
char SeparatorOf(const std::string& text, std::size_t start) {
    std::array<std::size_t, 3> counts{};
    const char candidates[] = {';', '\t', ','};
    bool quoted = false;
    // Counting stops at the first line end outside quotes, so only the header line counts.
    for (std::size_t i = start; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && (c == '\n' || c == '\r'))
            break;
        else if (!quoted)
            for (std::size_t k = 0; k < counts.size(); ++k)
                if (c == candidates[k])
                    ++counts[k];
    }
    // A tie goes to the earlier of ; tab , so a header with none gives ;, and "a,b;c", with one of
    // each, also gives ;.
    std::size_t best = 0;
    for (std::size_t k = 1; k < counts.size(); ++k)
        if (counts[k] > counts[best])
            best = k;
    return candidates[best];
}

// Every character a well-formed UTF-8 sequence (the replacement character itself excepted).
bool ValidUtf8(const std::string& text) {
    for (std::size_t at = 0; at < text.size(); at = NextCharacter(text, at))
        if (CharacterAt(text, at) == U'\uFFFD' && text.compare(at, 3, "\xEF\xBF\xBD") != 0)
            return false;
    return true;
}

bool Blank(const std::vector<std::string>& cells) {
    for (const std::string& cell : cells)
        if (!cell.empty())
            return false;
    return true;
}

} // namespace

Table ReadCsvTable(const std::string& bytes) {
    std::size_t start = 0;
    if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0)
        start = 3;
    // A file of only blanks and line ends counts as empty.
    if (bytes.find_first_not_of(" \t\r\n", start) == std::string::npos)
        throw TableError(Texts::Orders::EmptyFile);
    // A spreadsheet saved as CSV is text; NUL bytes or broken UTF-8 mean a binary file (a
    // spreadsheet given under a .csv name, a picture), read as nothing rather than as rubbish.
    if (bytes.find('\0') != std::string::npos || !ValidUtf8(bytes))
        throw TableError(Texts::Orders::NotText);
    // The separator is looked for on the first line with any text: the header.
    std::size_t headerStart = start;
    while (headerStart < bytes.size() &&
           (bytes[headerStart] == '\n' || bytes[headerStart] == '\r' || bytes[headerStart] == ' ' ||
            bytes[headerStart] == '\t'))
        ++headerStart;
    // headerStart only guides the separator; reading starts at `start`, and blank lines are
    // skipped as records.
    const char separator = SeparatorOf(bytes, headerStart);

    Table table;
    bool haveHeader = false;
    std::int64_t line = 1;
    std::size_t i = start;
    while (i < bytes.size()) {
        // A record's line is where it begins; a line end inside quotes moves `line` on.
        const std::int64_t recordLine = line;
        std::vector<std::string> cells;
        std::string cell;
        bool quoted = false, wasQuoted = false;
        // Where the last quote opened: the line it is on and the byte after that line.
        std::int64_t quoteLine = 0;
        std::size_t quoteStart = 0;
        for (; i < bytes.size(); ++i) {
            const char c = bytes[i];
            if (quoted) {
                if (c == '"') {
                    // Two quotes inside a quoted cell are one quote.
                    if (i + 1 < bytes.size() && bytes[i + 1] == '"') {
                        cell += '"';
                        ++i;
                    } else {
                        quoted = false;
                    }
                } else {
                    if (c == '\n')
                        ++line;
                    cell += c;
                }
            } else if (c == '"' && Trimmed(cell).empty() && !wasQuoted) {
                quoted = wasQuoted = true;
                quoteLine = line;
                quoteStart = i;
                cell.clear();
            } else if (c == separator) {
                // A quoted cell keeps its blanks; an unquoted one is trimmed.
                cells.push_back(wasQuoted ? cell : Trimmed(cell));
                cell.clear();
                wasQuoted = false;
            } else if (c == '\n' || c == '\r') {
                // CR LF and a lone CR each end one line.
                if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
                    ++i;
                ++i;
                ++line;
                break;
            } else if (!wasQuoted) {
                cell += c;
            }
        }
        if (quoted) {
            // The quote runs to the end of the file. Its row is refused, and the lines after
            // the one it opened on are read again as rows of their own.
            if (!haveHeader)
                throw TableError(Texts::Orders::UnclosedQuoteInHeader(quoteLine));
            // The unclosed cell is the next one, so its index is the count of cells read before
            // it.
            const std::size_t column = cells.size();
            table.Rows.push_back({recordLine, std::move(cells),
                                  std::make_shared<CellFault>(CellFault{
                                      column, std::nullopt, Texts::Orders::UnclosedQuote})});
            // Reading goes on after the line end that follows the opening quote, and the line
            // count goes back to the line after that quote's.
            const std::size_t end = bytes.find_first_of("\r\n", quoteStart);
            i = end == std::string::npos ? bytes.size() : end;
            if (i < bytes.size() && bytes[i] == '\r' && i + 1 < bytes.size() &&
                bytes[i + 1] == '\n')
                ++i;
            if (i < bytes.size())
                ++i;
            line = quoteLine + 1;
            continue;
        }
        cells.push_back(wasQuoted ? cell : Trimmed(cell));
        // A row of only empty cells, separators included, is skipped and never becomes the header.
        if (Blank(cells))
            continue;
        // The first row with any text is the header.
        if (!haveHeader) {
            table.Header = std::move(cells);
            table.HeaderLine = recordLine;
            haveHeader = true;
        } else {
            table.Rows.push_back({recordLine, std::move(cells), nullptr});
        }
    }
    // Separators and quotes with nothing between them are no text either.
    if (!haveHeader)
        throw TableError(Texts::Orders::EmptyFile);
    return table;
}

std::optional<std::pair<std::size_t, std::size_t>>
RepeatedColumn(const std::vector<std::string>& header,
               const std::function<std::string(const std::string&)>& key) {
    std::map<std::string, std::size_t> seen;
    for (std::size_t k = 0; k < header.size(); ++k) {
        const std::string name = key(header[k]);
        if (name.empty())
            continue;
        // The first of two matching names keeps its index, and the pair is that index and the
        // later one; names the key maps to empty are left out.
        const auto [found, added] = seen.emplace(name, k);
        if (!added)
            return std::pair{found->second, k};
    }
    return std::nullopt;
}

RowProblem FaultRowProblem(const TableRow& row, const std::vector<std::string>& header) {
    const CellFault& fault = *row.Fault;
    // An empty or missing header name is replaced by the column's number.
    const std::string column = fault.Column < header.size() && !header[fault.Column].empty()
                                   ? header[fault.Column]
                                   : Texts::Orders::ColumnNumber(fault.Column);
    return {row.Line, column, fault.Text, fault.Problem};
}

std::string FaultProblem(const TableRow& row, const std::vector<std::string>& header) {
    const CellFault& fault = *row.Fault;
    // Here only a column past the header gets a number; an empty name stays empty.
    const std::string column = fault.Column < header.size()
                                   ? header[fault.Column]
                                   : Texts::Orders::ColumnNumber(fault.Column);
    // With the cell's text the message repeats it; without it, the problem is worded inside the
    // column.
    if (fault.Text)
        return Texts::Orders::RowProblem(row.Line, column, *fault.Text, fault.Problem);
    return Texts::Orders::RowProblem(row.Line, Texts::Orders::InColumn(column, fault.Problem));
}

std::string ReadWholeFile(const std::string& path) {
    struct stat info {};
    // A directory is refused before opening, with the system's wording for EISDIR.
    if (::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
        throw TableError(Texts::Orders::CannotRead(std::strerror(EISDIR)));
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw TableError(Texts::Orders::CannotRead(std::strerror(errno)));
    try {
        std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        // A read that fails after opening shows as the stream's bad state and is worded from
        // errno.
        if (file.bad())
            throw TableError(Texts::Orders::CannotRead(std::strerror(errno)));
        return bytes;
    } catch (const std::ios_base::failure&) {
        // The library's own wording names its buffer, not the file's trouble.
        throw TableError(Texts::Orders::CannotRead(std::strerror(errno != 0 ? errno : EIO)));
    }
}

namespace {

bool Guarded(char c) {
    // A text starting with one of these characters gets an apostrophe in front when written.
    return c == '=' || c == '+' || c == '-' || c == '@' || c == '\t' || c == '\r' || c == '\'';
}

} // namespace

std::string CsvTextCell(const std::string& text) {
    // "-5" is written as "'-5", and "'x" as "''x", since a leading apostrophe is guarded too.
    return !text.empty() && Guarded(text.front()) ? "'" + text : text;
}

std::string CsvTextCellRead(const std::string& cell) {
    // Takes the apostrophe off only before a guarded character: "'-5" reads as "-5", "''x" as
    // "'x", and "'abc" stays.
    return cell.size() >= 2 && cell.front() == '\'' && Guarded(cell[1]) ? cell.substr(1) : cell;
}

std::string CsvRecord(const std::vector<std::string>& cells, char separator) {
    std::string record;
    for (std::size_t k = 0; k < cells.size(); ++k) {
        if (k > 0)
            record += separator;
        const std::string& cell = cells[k];
        // A cell is quoted where it holds a quote, a line end or the separator, or starts or ends
        // with a blank that reading would trim.
        const bool quote =
            cell.find_first_of(std::string("\"\r\n") + separator) != std::string::npos ||
            (!cell.empty() && (cell.front() == ' ' || cell.front() == '\t' || cell.back() == ' ' ||
                               cell.back() == '\t'));
        if (!quote) {
            record += cell;
            continue;
        }
        record += '"';
        for (const char c : cell) {
            // A quote inside the cell is doubled.
            if (c == '"')
                record += '"';
            record += c;
        }
        record += '"';
    }
    // Each record ends with CR LF.
    return record + "\r\n";
}
