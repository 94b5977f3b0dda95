/*
 * Turns an upload request into a checked ListUpload, or into a problem to answer. Gathered takes
 * the file and the options from a multipart form, or from a raw JSON, CSV or xlsx body plus query
 * parameters, writing each option as command-line arguments. ReadListUpload then hashes the bytes,
 * for JSON reads the options from the document, builds the full run options with RunOptions and
 * checks them, reads the table with UploadTable and refuses the first faulty row as a CellProblem.
 * ListRequestError, UsageError and TableError are all caught at its end and turned into 400 or 422
 * problems naming the field when one is known.
 */
#include "server/orderlistupload.h"

#include "server/reportwords.h"

#include "numbers/decimalseparator.h"
#include "numbers/numbertext.h"
#include "orders/orderlist.h"
#include "orders/orderlistrun.h"
#include "reportcore/optioncheck.h"
#include "reportcore/requestdocument.h"
#include "reportcore/truckoptions.h"
#include "shell/texts/orders.h"
#include "shell/texts/server.h"
#include "tables/xlsxtable.h"

#include <QByteArray>
#include <QCryptographicHash>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

namespace {

using Json = nlohmann::ordered_json;
namespace T = Texts::Server;

// Compared against a type already cut at ';', trimmed and lowercased by MediaType.
constexpr const char* XlsxType =
    "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";
// Counted in bytes, so a name in a multibyte script reaches the limit with fewer characters.
constexpr std::size_t MostNameBytes = 255;
// Rows, their cells and the options sit three deep; deeper is no order list.
constexpr int MostJsonDepth = 6;

// The list-wide options as form fields and query parameters: stowly-cli's names without the
// dashes. Everything a row gives, and the files, are the list's or the server's own.
constexpr const char* ValuedOptions[] = {
    "pallet",     "overhang",      "max-height",    "color",     "profile",
    "box-weight", "bundle-weight", "pallet-weight", "max-gross", "truck",
    "stack",      "label-size",    "gs1-prefix"};
constexpr const char* FlagOptions[] = {"height-without-pallet", "no-text",     "advice",
                                       "side-loading",          "consolidate", "alternate"};

// An exact, case-sensitive match: "Pallet" is not "pallet".
template <std::size_t N> bool Listed(const char* const (&names)[N], const std::string& name) {
    return std::any_of(std::begin(names), std::end(names),
                       [&name](const char* listed) { return name == listed; });
}

Problem Refused(int status, const char* type, const char* title, const std::string& detail,
                std::optional<std::string> field = std::nullopt) {
    return Problem{status, type, title, detail, std::move(field)};
}

// "Text/CSV ; charset=utf-8" gives "text/csv"; without a ';' the whole value is used, and an empty
// or all-blank value gives "", since npos + 1 wraps to 0 and erases everything.
std::string MediaType(const std::string& contentType) {
    std::string type = contentType.substr(0, contentType.find(';'));
    type.erase(type.find_last_not_of(" \t") + 1);
    std::transform(type.begin(), type.end(), type.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return type;
}

// Lowercase hex of the SHA-256 of the raw bytes as sent.
std::string Sha256(const std::string& bytes) {
    return QCryptographicHash::hash(
               QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())),
               QCryptographicHash::Sha256)
        .toHex()
        .toStdString();
}

// A form field or query parameter as the option it stands for; a problem for a name no list
// takes or a switch that is neither on nor off.
std::optional<Problem> AddOption(const std::string& name, const std::string& value,
                                 std::vector<std::string>& arguments) {
    // A valued option's value is passed on as it is, even when empty; the checks of the options
    // judge it later.
    if (Listed(ValuedOptions, name)) {
        arguments.push_back("--" + name);
        arguments.push_back(value);
        return std::nullopt;
    }
    if (!Listed(FlagOptions, name))
        return Refused(400, "invalid-request", "Invalid request", T::ListOptionUnknown(name), name);
    // A switch is off for "false" or "0" and on for "true", "1" or an empty value, so "advice="
    // adds --advice; any other value is refused.
    if (value == "false" || value == "0")
        return std::nullopt;
    if (value != "true" && value != "1" && !value.empty())
        return Refused(400, "invalid-request", "Invalid request", T::ListFlagBad(name, value),
                       name);
    arguments.push_back("--" + name);
    return std::nullopt;
}

// The option a refusal of the options names, as the form field or the JSON member it came from.
std::optional<std::string> FieldOf(const std::string& message, bool json) {
    if (message.rfind("--", 0) != 0)
        return std::nullopt;
    if (json)
        return std::string("options");
    const std::size_t end = message.find_first_of(" :", 2);
    return message.substr(2, end == std::string::npos ? std::string::npos : end - 2);
}

// A JSON list refused for one of its members (its path: "rows[3].Код", "options.pallet"), in
// the words the planner reads.
struct ListRequestError {
    std::string Member;
    std::string Detail;
};

// A JSON cell as the table holds a cell: texts as they are, numbers as a file would write them.
std::optional<std::string> CellText(const Json& value) {
    if (value.is_string())
        return value.get<std::string>();
    if (value.is_null())
        return std::string();
    if (value.is_number_integer())
        return value.dump();
    if (value.is_number_float() && std::isfinite(value.get<double>()))
        return FormatGeneral(value.get<double>(), '.');
    return std::nullopt;
}

Json ParsedJson(const std::string& text) {
    // The callback throws ListRequestError, which is not a Json::exception, so it passes the
    // callers' catch blocks and reaches ReadListUpload as a member error.
    return Json::parse(text, [](int depth, Json::parse_event_t, Json&) {
        if (depth > MostJsonDepth)
            throw ListRequestError{"", T::ListTooDeep};
        return true;
    });
}

// The rows of a JSON list as a table: the header the columns named, in the order they first
// come; a row's line is its place in "rows", from 1.
Table JsonTable(const std::string& bytes) {
    Json root;
    try {
        root = ParsedJson(bytes);
    } catch (const Json::exception&) {
        throw ListRequestError{"", T::ListNotJson};
    }
    const auto rows = root.find("rows");
    // find on a non-object root returns end(), so a root array or number is also refused as having
    // no "rows" array.
    if (!root.is_object() || rows == root.end() || !rows->is_array())
        throw ListRequestError{"rows", T::ListRowsNotArray};
    Table table;
    // HeaderLine 0 has no line in the file; the header comes from the members' names.
    table.HeaderLine = 0;
    for (std::size_t k = 0; k < rows->size(); ++k) {
        const Json& row = (*rows)[k];
        const std::string place = "rows[" + std::to_string(k) + "]";
        if (!row.is_object())
            throw ListRequestError{place, T::ListRowsNotArray};
        TableRow read{static_cast<std::int64_t>(k + 1), {}, nullptr};
        // Cells start at the current header width, so columns seen in earlier rows but missing
        // from this one stay empty.
        read.Cells.resize(table.Header.size());
        for (const auto& [column, value] : row.items()) {
            const std::optional<std::string> text = CellText(value);
            if (!text)
                throw ListRequestError{place + "." + column, T::ListCellBad(place + "." + column)};
            // New columns go to the end of the header: rows {a,b} then {c} give a,b,c, and the
            // first row is padded to three cells below.
            auto found = std::find(table.Header.begin(), table.Header.end(), column);
            if (found == table.Header.end()) {
                table.Header.push_back(column);
                found = table.Header.end() - 1;
            }
            const auto index = static_cast<std::size_t>(found - table.Header.begin());
            if (read.Cells.size() <= index)
                read.Cells.resize(index + 1);
            read.Cells[index] = *text;
        }
        table.Rows.push_back(std::move(read));
    }
    for (TableRow& row : table.Rows)
        row.Cells.resize(table.Header.size());
    return table;
}

// The options of a JSON list: the request document's members, and the list's own switches.
std::vector<std::string> JsonOptions(const std::string& bytes) {
    Json root;
    try {
        root = ParsedJson(bytes);
    } catch (const Json::exception&) {
        throw ListRequestError{"", T::ListNotJson};
    }
    const auto found = root.find("options");
    if (found == root.end() || found->is_null())
        return {};
    if (!found->is_object())
        throw ListRequestError{"options", T::ListOptionsNotObject};
    Json options = *found;
    std::vector<std::string> arguments;
    for (const auto& [member, option] :
         {std::pair<const char*, const char*>{"consolidate", "--consolidate"},
          {"alternate", "--alternate"}}) {
        if (const auto flag = options.find(member); flag != options.end()) {
            // consolidate and alternate must be JSON booleans; true adds the switch, false adds
            // nothing.
            if (!flag->is_boolean())
                throw ListRequestError{std::string("options.") + member,
                                       T::ListFlagBad(member, flag->dump())};
            if (flag->get<bool>())
                arguments.push_back(option);
            options.erase(member);
        }
    }
    for (const auto& [member, option] :
         {std::pair<const char*, const char*>{"labelSize", "--label-size"},
          {"gs1Prefix", "--gs1-prefix"}}) {
        if (const auto text = options.find(member); text != options.end()) {
            if (!text->is_string())
                throw ListRequestError{std::string("options.") + member,
                                       T::ListOptionNotText(member)};
            arguments.insert(arguments.end(), {option, text->get<std::string>()});
            options.erase(member);
        }
    }
    try {
        // An error's member is given the "options." prefix, so a refused pallet is reported at
        // "options.pallet".
        const std::vector<std::string> document = RequestArguments(options.dump());
        arguments.insert(arguments.end(), document.begin(), document.end());
    } catch (const RequestError& error) {
        throw ListRequestError{error.Member.empty() ? "options" : "options." + error.Member,
                               DocumentProblem(error).Detail};
    }
    return arguments;
}

// The file and the options of the request as it came, before either is read.
std::variant<ListUpload, Problem> Gathered(const HttpRequest& request) {
    ListUpload upload;
    const std::string type = MediaType(request.get_header_value("Content-Type"));
    // In a form the part named "file" is the list, and every other part is an option.
    if (request.is_multipart_form_data()) {
        if (!request.has_file("file"))
            return Refused(400, "invalid-request", "Invalid request", T::ListNeedsFile, "file");
        for (const auto& [name, part] : request.files) {
            if (name == "file")
                continue;
            if (std::optional<Problem> problem = AddOption(name, part.content, upload.Arguments))
                return *problem;
        }
        const HttpFormPart file = request.get_file_value("file");
        upload.Bytes = file.content;
        upload.Name = file.filename.empty() ? "orders" : file.filename;
        // xlsx when XlsxFileName accepts the name, when the part's own type is the xlsx type, or
        // when the bytes start with the signature shown; anything else is read as CSV.
        upload.Kind = XlsxFileName(upload.Name) || MediaType(file.content_type) == XlsxType ||
                              upload.Bytes.rfind("PK\x03\x04", 0) == 0
                          ? "xlsx"
                          : "csv";
    } else if (type == "application/json") {
        upload.Kind = "json";
        upload.Bytes = request.body;
        upload.Name = "orders.json";
    } else if (type == "text/csv" || type == "application/csv" || type == "text/plain") {
        upload.Kind = "csv";
        upload.Bytes = request.body;
        upload.Name = "orders.csv";
    } else if (type == XlsxType) {
        upload.Kind = "xlsx";
        upload.Bytes = request.body;
        upload.Name = "orders.xlsx";
    } else {
        // An em-dash stands in the message when the request had no Content-Type.
        return Refused(415, "unsupported-type", "Unsupported media type",
                       T::ListTypeRefused(type.empty() ? "—" : type));
    }
    for (const auto& [name, value] : request.params) {
        // "name" renames the list for any kind and is checked before JSON's refusal, so a JSON
        // list may be renamed but take no query options.
        if (name == "name") {
            upload.Name = value;
            continue;
        }
        if (upload.Kind == "json")
            return Refused(400, "invalid-request", "Invalid request", T::ListOptionsInJson, name);
        if (std::optional<Problem> problem = AddOption(name, value, upload.Arguments))
            return *problem;
    }
    // Checked after the parameters, so a name given in the query is held to the same limits.
    if (upload.Name.empty() || upload.Name.size() > MostNameBytes)
        return Refused(400, "invalid-request", "Invalid request", T::ListNameBad, "name");
    if (upload.Bytes.empty())
        return Refused(400, "invalid-request", "Invalid request", T::ListNeedsFile, "file");
    return upload;
}

} // namespace

// Any kind other than "xlsx" or "json" is read as CSV.
Table UploadTable(const std::string& kind, const std::string& bytes) {
    if (kind == "xlsx")
        return ReadXlsxBytes(bytes);
    if (kind == "json")
        return JsonTable(bytes);
    return ReadCsvTable(bytes);
}

// The run's outputs are written into `folder`, and the list's name goes after --orders.
Options RunOptions(const ListUpload& upload, const std::string& folder) {
    std::vector<std::string> arguments = upload.Arguments;
    arguments.insert(arguments.end(),
                     {"--orders", upload.Name, "--json", "--xlsx", folder + "/results.xlsx",
                      "--csv", folder + "/results.csv", "--pdf", folder + "/sheets.pdf", "--labels",
                      folder + "/labels.pdf"});
    return ParseArguments(arguments);
}

UploadRead ReadListUpload(const HttpRequest& request) {
    std::variant<ListUpload, Problem> gathered = Gathered(request);
    if (auto* problem = std::get_if<Problem>(&gathered))
        return *problem;
    ListUpload upload = std::get<ListUpload>(std::move(gathered));
    const bool json = upload.Kind == "json";
    // Hashed before anything is read, so the hash covers the bytes exactly as sent.
    upload.Sha256 = Sha256(upload.Bytes);
    try {
        if (json)
            upload.Arguments = JsonOptions(upload.Bytes);
        // Checked with the files the run makes, which some options go with (--label-size).
        const Options options = RunOptions(upload, ".");
        // The locale's separator is used by both the options check and the truck choice.
        const char separator = LocaleDecimalSeparator();
        CheckOptions(options, separator);
        CheckTruckOptions(options);
        CheckOrderOptions(options);
        // Called only so that its checks run; the truck it picks is not kept.
        TruckChoice(options, CalculationInputs(), separator);

        const Table table = UploadTable(upload.Kind, upload.Bytes);
        const OrderList list(table);
        // Only the first faulty row is answered, with its line and column for the client.
        for (const TableRow& row : table.Rows)
            if (row.Fault) {
                const RowProblem problem = FaultRowProblem(row, table.Header);
                return CellProblem{Refused(422, "bad-row", "A row the file breaks",
                                           T::ListRefused(problem.Worded())),
                                   problem.Line, problem.Column};
            }
        // The count is what the OrderList holds, which becomes the progress's `rows` until a run
        // updates it.
        upload.Rows = static_cast<std::int64_t>(list.Size());
    } catch (const ListRequestError& error) {
        return Refused(400, "invalid-request", "Invalid request", T::ListRefused(error.Detail),
                       error.Member.empty() ? std::nullopt : std::optional(error.Member));
    } catch (const UsageError& error) {
        // The option's refusal in the window's words, as a report's is.
        return Refused(422, "refused-input", "Input refused",
                       T::ListRefused(RefusalProblem(error.what()).Detail),
                       FieldOf(error.what(), json));
    } catch (const TableError& error) {
        // A table that cannot be read at all is a 422 naming the upload, with no field.
        return Refused(422, "unreadable-list", "No order list",
                       T::ListRefused(Texts::Orders::FileProblem(upload.Name, error.what())));
    }
    return upload;
}
