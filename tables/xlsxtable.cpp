#include "tables/xlsxtable.h"

#include "numbers/numbertext.h"
#include "shell/texts.h"

#include <QDate>
#include <QIODevice>
#include <QString>
#include <QXmlStreamReader>

#include <zip.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace {

// A sheet or its shared strings inflated past this is not a list of orders but a zip bomb.
constexpr zip_uint64_t LargestPart = 256u << 20;
// The workbook, its relationships and its styles: kilobytes in any real workbook, read with
// the same care as the sheet all the same.
constexpr zip_uint64_t LargestSmallPart = 16u << 20;

// The bytes between one '<' and the next: a tag with its attributes, or the text of one
// element. The XML reader holds one such piece whole before it hands it over, so a text of
// hundreds of megabytes would be held whole however the part is streamed; a cell's longest
// text, escaped character by character, is a third of this.
constexpr std::uint64_t LongestXmlPiece = 1u << 20;

// A cell holds at most this many characters (the spreadsheets' own limit); a longer text is
// no cell's.
constexpr qsizetype LongestCellText = 32767;

// The most cells a sheet may fill, a quarter of a gigabyte: hundreds of thousands of orders of
// a few dozen columns. A sheet that writes a value far to the right on every row would
// otherwise hold thousands of empty cells in each, gigabytes for a file of a few megabytes.
constexpr std::size_t LargestSheetCells = 8u << 20;

// A sheet holds at most this many rows; a file of more, even empty ones, is no sheet but an
// attack on the reader's memory.
constexpr std::int64_t LargestSheetRows = 1048576;

// The distinct texts a list of orders may hold: two for each row a sheet can have (an order
// number and a customer of its own on every row) is more than any real list needs.
constexpr std::size_t LargestSharedStrings = 2 * static_cast<std::size_t>(LargestSheetRows);
// And their bytes together: an order number and a customer of their own, some thirty letters
// between them, on every row.
constexpr std::size_t LargestSharedBytes = 64u << 20;

using Zip = std::unique_ptr<zip_t, decltype(&zip_discard)>;

// One part of the package read as it is inflated, a piece at a time: the XML reader pulls what
// it needs, so a part of hundreds of megabytes never stands in memory at once. The read fails,
// saying why, past `largest` inflated bytes (whatever the part's header claims), and at a piece
// of XML longer than LongestXmlPiece.
class ZipPartDevice : public QIODevice {
  public:
    ZipPartDevice(zip_file_t* file, zip_uint64_t largest) : file(file), largest(largest) {
        open(QIODevice::ReadOnly);
    }
    bool isSequential() const override { return true; }
    // Why the part stopped being read, when this device stopped it.
    const char* Refusal() const { return refusal; }

  protected:
    qint64 readData(char* data, qint64 size) override {
        if (refusal != nullptr)
            return -1;
        // Pieces no larger than the longest XML piece, so that counting from the last '<' of
        // each is enough to find the longest.
        const auto asked = static_cast<zip_uint64_t>(std::min<qint64>(size, 64 << 10));
        const zip_int64_t n = zip_fread(file, data, asked);
        if (n < 0)
            return -1;
        const auto read = static_cast<zip_uint64_t>(n);
        inflated += read;
        if (inflated > largest)
            return Refuse(Texts::Orders::PartTooLarge);
        const char* first = static_cast<const char*>(std::memchr(data, '<', read));
        if (sinceTag + static_cast<zip_uint64_t>(first ? first - data : n) > LongestXmlPiece)
            return Refuse(Texts::Orders::CellTooLong);
        const char* last = static_cast<const char*>(memrchr(data, '<', read));
        sinceTag = last ? static_cast<zip_uint64_t>(data + n - last - 1) : sinceTag + read;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

  private:
    qint64 Refuse(const char* why) {
        refusal = why;
        return -1;
    }
    zip_file_t* file;
    const zip_uint64_t largest;
    zip_uint64_t inflated = 0, sinceTag = 0;
    const char* refusal = nullptr;
};

// A part opened for streaming: the zip entry and the device the XML reader reads.
struct StreamedPart {
    std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file{nullptr, &zip_fclose};
    std::unique_ptr<ZipPartDevice> device;
};

std::optional<StreamedPart> OpenPart(zip_t* zip, const std::string& name, zip_uint64_t largest) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat(zip, name.c_str(), 0, &stat) != 0)
        return std::nullopt;
    if ((stat.valid & ZIP_STAT_SIZE) && stat.size > largest)
        throw TableError(Texts::Orders::PartTooLarge);
    StreamedPart part;
    part.file.reset(zip_fopen(zip, name.c_str(), 0));
    if (!part.file)
        throw TableError(Texts::Orders::BadSheet);
    part.device = std::make_unique<ZipPartDevice>(part.file.get(), largest);
    return part;
}

// A target of the workbook's relationships as a name inside the package.
std::string PartName(const QString& target) {
    if (target.startsWith('/'))
        return target.mid(1).toStdString();
    return "xl/" + target.toStdString();
}

// The first sheet's part, and the shared strings' and the styles' (empty where the workbook
// has none).
struct WorkbookParts {
    std::string Sheet, SharedStrings, Styles;
    bool Date1904 = false;
};

// A part read to its end: what stopped its device, else any fault of its XML.
void Check(const QXmlStreamReader& xml, const StreamedPart& part) {
    if (part.device->Refusal() != nullptr)
        throw TableError(part.device->Refusal());
    if (xml.hasError())
        throw TableError(Texts::Orders::BadSheet);
}

WorkbookParts FindParts(zip_t* zip) {
    const std::optional<StreamedPart> workbook = OpenPart(zip, "xl/workbook.xml", LargestSmallPart);
    const std::optional<StreamedPart> relations =
        OpenPart(zip, "xl/_rels/workbook.xml.rels", LargestSmallPart);
    if (!workbook || !relations)
        throw TableError(Texts::Orders::NotZip);
    WorkbookParts parts;
    QString firstSheet;
    QXmlStreamReader xml(workbook->device.get());
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"workbookPr") {
            const QStringView value = xml.attributes().value("date1904");
            parts.Date1904 = value == u"1" || value == u"true";
        } else if (xml.name() == u"sheet" && firstSheet.isEmpty()) {
            for (const QXmlStreamAttribute& attribute : xml.attributes())
                if (attribute.name() == u"id")
                    firstSheet = attribute.value().toString();
        }
    }
    Check(xml, *workbook);
    if (firstSheet.isEmpty())
        throw TableError(Texts::Orders::NoSheet);
    QXmlStreamReader rels(relations->device.get());
    while (!rels.atEnd()) {
        rels.readNext();
        if (!rels.isStartElement() || rels.name() != u"Relationship")
            continue;
        const QXmlStreamAttributes a = rels.attributes();
        const QString type = a.value("Type").toString(), target = a.value("Target").toString();
        if (a.value("Id") == firstSheet)
            parts.Sheet = PartName(target);
        else if (type.endsWith("/sharedStrings"))
            parts.SharedStrings = PartName(target);
        else if (type.endsWith("/styles"))
            parts.Styles = PartName(target);
    }
    Check(rels, *relations);
    if (parts.Sheet.empty())
        throw TableError(Texts::Orders::NoSheet);
    return parts;
}

// The text of the element the reader stands on, its <t> parts joined and its phonetic runs
// left out.
QString TextOf(QXmlStreamReader& xml) {
    const QString end = xml.name().toString();
    QString text;
    int phonetic = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"rPh")
            ++phonetic;
        else if (xml.isEndElement() && xml.name() == u"rPh")
            --phonetic;
        else if (xml.isStartElement() && xml.name() == u"t" && phonetic == 0)
            text += xml.readElementText();
        else if (xml.isEndElement() && xml.name() == end)
            break;
        if (text.size() > LongestCellText)
            throw TableError(Texts::Orders::CellTooLong);
    }
    return text;
}

std::vector<std::string> SharedStrings(zip_t* zip, const std::string& name) {
    std::vector<std::string> strings;
    if (name.empty())
        return strings;
    const std::optional<StreamedPart> part = OpenPart(zip, name, LargestPart);
    if (!part)
        return strings;
    QXmlStreamReader xml(part->device.get());
    std::size_t bytes = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"si") {
            if (strings.size() >= LargestSharedStrings)
                throw TableError(Texts::Orders::TooManyStrings);
            strings.push_back(TextOf(xml).toStdString());
            bytes += strings.back().size();
            if (bytes > LargestSharedBytes)
                throw TableError(Texts::Orders::StringsTooLarge);
        }
    }
    Check(xml, *part);
    return strings;
}

// Whether a number format shows a date: the built-in date formats, or a format of its own
// with a day, month or year outside quotes and brackets.
bool DateFormat(int id, const QString& code) {
    if ((id >= 14 && id <= 22) || (id >= 45 && id <= 47))
        return true;
    bool quoted = false, bracket = false;
    for (const QChar c : code) {
        if (c == '"')
            quoted = !quoted;
        else if (c == '[')
            bracket = true;
        else if (c == ']')
            bracket = false;
        else if (!quoted && !bracket && QString("dDyY").contains(c))
            return true;
    }
    return false;
}

// For each cell style, whether its number format shows a date.
std::vector<bool> DateStyles(zip_t* zip, const std::string& name) {
    std::vector<bool> dates;
    if (name.empty())
        return dates;
    const std::optional<StreamedPart> part = OpenPart(zip, name, LargestSmallPart);
    if (!part)
        return dates;
    std::map<int, QString> formats;
    bool inCellFormats = false;
    QXmlStreamReader xml(part->device.get());
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"numFmt")
            formats[xml.attributes().value("numFmtId").toInt()] =
                xml.attributes().value("formatCode").toString();
        else if (xml.isStartElement() && xml.name() == u"cellXfs")
            inCellFormats = true;
        else if (xml.isEndElement() && xml.name() == u"cellXfs")
            inCellFormats = false;
        else if (inCellFormats && xml.isStartElement() && xml.name() == u"xf") {
            const int id = xml.attributes().value("numFmtId").toInt();
            dates.push_back(DateFormat(id, formats.count(id) ? formats[id] : QString()));
        }
    }
    Check(xml, *part);
    return dates;
}

// "C12" into its column from 0 and its row; none for a reference that is not one.
std::optional<std::pair<std::size_t, std::int64_t>> CellReference(QStringView reference) {
    std::size_t column = 0;
    qsizetype i = 0;
    for (; i < reference.size() && reference[i] >= 'A' && reference[i] <= 'Z'; ++i)
        column = column * 26 + static_cast<std::size_t>(reference[i].unicode() - 'A' + 1);
    if (i == 0 || column > 16384)
        return std::nullopt;
    bool ok = false;
    const std::int64_t row = reference.mid(i).toLongLong(&ok);
    if (!ok || row < 1)
        return std::nullopt;
    return std::pair{column - 1, row};
}

// A number as the fields would hold it, or a date as YYYY-MM-DD; none for a date no
// spreadsheet shows (before its epoch, after 9999-12-31), which would otherwise be an empty
// cell.
std::optional<std::string> NumberText(const QString& value, bool date, bool date1904) {
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok || !std::isfinite(number))
        return value.toStdString();
    if (date) {
        const QDate epoch = date1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30);
        const QDate first = date1904 ? epoch : QDate(1900, 1, 1);
        const QDate last(9999, 12, 31);
        // Checked as a double first: a day count past the calendar does not fit an integer.
        if (number < 0 || number >= static_cast<double>(epoch.daysTo(last) + 1))
            return std::nullopt;
        const QDate day = epoch.addDays(static_cast<qint64>(std::floor(number)));
        if (!day.isValid() || day < first)
            return std::nullopt;
        return day.toString(Qt::ISODate).toStdString();
    }
    return FormatGeneral(number, '.');
}

[[noreturn]] void ZipRefused(int error) {
    if (error == ZIP_ER_NOZIP || error == ZIP_ER_INCONS)
        throw TableError(Texts::Orders::NotZip);
    zip_error_t reason;
    zip_error_init_with_code(&reason, error);
    const std::string text = zip_error_strerror(&reason);
    zip_error_fini(&reason);
    throw TableError(Texts::Orders::CannotRead(text));
}

Table ReadPackage(Zip zip);

} // namespace

Table ReadXlsxTable(const std::string& path) {
    int error = 0;
    Zip zip(zip_open(path.c_str(), ZIP_RDONLY, &error), &zip_discard);
    if (!zip)
        ZipRefused(error);
    return ReadPackage(std::move(zip));
}

Table ReadXlsxBytes(const std::string& bytes) {
    zip_error_t error;
    zip_error_init(&error);
    // The source reads the caller's bytes in place and is freed with the archive.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (source == nullptr) {
        const int code = zip_error_code_zip(&error);
        zip_error_fini(&error);
        ZipRefused(code);
    }
    Zip zip(zip_open_from_source(source, ZIP_RDONLY, &error), &zip_discard);
    if (!zip) {
        zip_source_free(source);
        const int code = zip_error_code_zip(&error);
        zip_error_fini(&error);
        ZipRefused(code);
    }
    zip_error_fini(&error);
    return ReadPackage(std::move(zip));
}

namespace {

Table ReadPackage(Zip zip) {
    const WorkbookParts parts = FindParts(zip.get());
    const std::vector<std::string> strings = SharedStrings(zip.get(), parts.SharedStrings);
    const std::vector<bool> dateStyles = DateStyles(zip.get(), parts.Styles);
    const std::optional<StreamedPart> sheet = OpenPart(zip.get(), parts.Sheet, LargestPart);
    if (!sheet)
        throw TableError(Texts::Orders::NoSheet);

    std::vector<TableRow> rows;
    QXmlStreamReader xml(sheet->device.get());
    std::int64_t rowNumber = 0;
    std::size_t cellsHeld = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"row") {
            bool ok = false;
            const std::int64_t given = xml.attributes().value("r").toLongLong(&ok);
            rowNumber = ok ? given : rowNumber + 1;
            if (rowNumber > LargestSheetRows ||
                static_cast<std::int64_t>(rows.size()) >= LargestSheetRows)
                throw TableError(Texts::Orders::TooManyRows);
            rows.push_back({rowNumber, {}, nullptr});
            continue;
        }
        if (xml.name() != u"c" || rows.empty())
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        const QString type = a.value("t").toString();
        const int style = a.value("s").toInt();
        std::size_t column = rows.back().Cells.size();
        if (const auto reference = CellReference(a.value("r")))
            column = reference->first;
        QString value, inlineText;
        bool haveInline = false;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == u"v")
                value = xml.readElementText();
            else if (xml.isStartElement() && xml.name() == u"is") {
                inlineText = TextOf(xml);
                haveInline = true;
            } else if (xml.isEndElement() && xml.name() == u"c")
                break;
        }
        std::string text;
        if (type == u"s") {
            bool ok = false;
            const qulonglong index = value.toULongLong(&ok);
            if (!ok || index >= strings.size())
                throw TableError(Texts::Orders::BadSheet);
            text = strings[index];
        } else if (type == u"inlineStr" || haveInline) {
            text = inlineText.toStdString();
        } else if (type == u"str" || type == u"e") {
            text = value.toStdString();
        } else if (type == u"b") {
            text = value == u"1" ? "TRUE" : "FALSE";
        } else {
            const bool date = style >= 0 && static_cast<std::size_t>(style) < dateStyles.size() &&
                              dateStyles[static_cast<std::size_t>(style)];
            const std::optional<std::string> number = NumberText(value, date, parts.Date1904);
            if (!number) {
                if (!rows.back().Fault)
                    rows.back().Fault = std::make_shared<CellFault>(
                        CellFault{column, value.toStdString(), Texts::Orders::DateOutOfRange});
                continue;
            }
            text = *number;
        }
        const std::size_t first = text.find_first_not_of(" \t");
        // An empty cell adds nothing: the cells before a value are padded when it comes, and
        // a sheet keeps formatted empty cells as readily as written ones, often to its last
        // column.
        if (first == std::string::npos)
            continue;
        std::vector<std::string>& cells = rows.back().Cells;
        if (cells.size() <= column) {
            cellsHeld += column + 1 - cells.size();
            if (cellsHeld > LargestSheetCells)
                throw TableError(Texts::Orders::SheetTooLarge);
            cells.resize(column + 1);
        }
        cells[column] = text.substr(first, text.find_last_not_of(" \t") - first + 1);
    }
    Check(xml, *sheet);

    Table table;
    bool haveHeader = false;
    for (TableRow& row : rows) {
        if (row.Cells.empty() && (!row.Fault || !haveHeader))
            continue;
        if (!haveHeader) {
            table.Header = std::move(row.Cells);
            table.HeaderLine = row.Line;
            haveHeader = true;
            continue;
        }
        if (row.Cells.size() < table.Header.size())
            row.Cells.resize(table.Header.size());
        table.Rows.push_back(std::move(row));
    }
    if (!haveHeader)
        throw TableError(Texts::Orders::EmptyFile);
    return table;
}

} // namespace

bool XlsxFileName(const std::string& path) {
    std::string extension = std::filesystem::path(path).extension().string();
    for (char& c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension == ".xlsx" || extension == ".xlsm";
}

Table ReadTableFile(const std::string& path) {
    return XlsxFileName(path) ? ReadXlsxTable(path) : ReadCsvTable(ReadWholeFile(path));
}
