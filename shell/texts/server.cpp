/*
 * Builds the server's messages: English lines for its command line, database tasks and log, and
 * Russian details for the problems its API answers with. Most functions only splice their
 * arguments into a fixed phrase, with Quoted wrapping codes and names the client sent.
 * ReasonInRussian is the one lookup. It maps the report's English refusal reasons onto the Russian
 * words the window uses, taking them from the catalogue and vehicle texts where those already hold
 * them. No function keeps state between calls.
 */
#include "shell/texts/server.h"

#include "shell/texts/catalogue.h"
#include "shell/texts/report.h"
#include "shell/texts/vehicles.h"

#include <string_view>

namespace Texts::Server {

std::string Listening(const std::string& address) {
    return "stowly-server: listening on http://" + address + "/";
}

std::string UnknownOption(const std::string& option) {
    return option + ": no such option (see --help)";
}

std::string MissingValue(const std::string& option) {
    return option + ": needs a value";
}

std::string BadListen(const std::string& value) {
    return "--listen " + value + ": give an address and a port, such as 127.0.0.1:8080";
}

std::string BadDatabase(const std::string& value, const std::string& reason) {
    return "--database " + value + ": " + reason;
}

std::string TaskNeedsFile(const std::string& task) {
    return task + " needs the SQLite catalogue's file";
}

// Only a count of exactly 1 takes the singular noun, so Copied(0, 1) gives "copied 0 products and
// 1 SSCC serial counter".
std::string Copied(std::int64_t products, std::int64_t counters) {
    return "copied " + std::to_string(products) + (products == 1 ? " product" : " products") +
           " and " + std::to_string(counters) +
           (counters == 1 ? " SSCC serial counter" : " SSCC serial counters");
}

std::string Skipped(const std::string& what, const std::string& why) {
    return "skipped " + what + ": " + why;
}

std::string BadThreads(const std::string& value) {
    return "--threads " + value + ": give a whole number from 1 to 256";
}

std::string BadListThreads(const std::string& value) {
    return "--list-threads " + value + ": give a whole number from 1 to 64";
}

std::string BadRole(const std::string& value) {
    return "--role " + value + ": give viewer, planner or admin";
}

std::string CannotListen(const std::string& address) {
    return "cannot listen on " + address + " (in use, or not an address of this machine)";
}

std::string DatabaseProblem(const std::string& reason) {
    return "the database: " + reason;
}

std::string RoleTooLow(const std::string& needed) {
    return "Ключ доступа не дает на это права: нужна роль " + needed + ".";
}

std::string RequestRefused(const std::string& reason) {
    return "Запрос не рассчитан: " + reason;
}

std::string ListTypeRefused(const std::string& type) {
    return "Такое тело запроса не принимается (" + type +
           "): нужен text/csv, файл XLSX, multipart/form-data или application/json.";
}

std::string ListRefused(const std::string& reason) {
    return "Список заказов не принят: " + reason;
}

std::string ListOptionUnknown(const std::string& name) {
    return "Такого параметра списка заказов нет: " + name + ".";
}

std::string ListFlagBad(const std::string& name, const std::string& value) {
    return "Параметр " + name + " принимает true или false, а не " + value + ".";
}

std::string ListOptionNotText(const std::string& name) {
    return "Параметр " + name + " должен быть текстом.";
}

std::string ListCellBad(const std::string& member) {
    return member + ": значение ячейки должно быть текстом или числом";
}

std::string ListNotDone(const std::string& state) {
    return "Список заказов не рассчитан (состояние: " + state + "); файлов у него нет.";
}

std::string ListFailed(const std::string& reason) {
    return "Список заказов не рассчитан: " + reason;
}

std::string ListHasNoFile(const std::string& name) {
    return "У списка заказов нет файла " + name + ".";
}

std::string FileNotReady(const std::string& name) {
    return "Файл " + name +
           " еще делается: список рассчитан, файл будет готов через несколько "
           "секунд; запросите его снова.";
}

std::string FileFailed(const std::string& reason) {
    return "Файл не сделан: " + reason;
}

std::string UnknownOutput(const std::string& output) {
    return "Такого файла отчета нет: " + Quoted(output) +
           ". Есть pdf, png, svg, pattern-csv, pattern-json, labels-pdf, plan-svg, "
           "truck-plan-svg и json.";
}

// An empty member means the whole document is at fault, so no member is named. RequestMember("",
// NeedsObject) reads "Запрос: нужен объект { … }.", while a path such as "box.lengthMm" is quoted
// after "Запрос, член ".
std::string RequestMember(const std::string& member, const std::string& problem) {
    if (member.empty())
        return "Запрос: " + problem + ".";
    return "Запрос, член " + Quoted(member) + ": " + problem + ".";
}

std::string RequestTooLarge(std::size_t mostBytes) {
    return "Запрос больше " + std::to_string(mostBytes) + " байт.";
}

// byte is printed as given, as the position where the document breaks off or goes wrong.
std::string RequestNotJson(std::size_t byte) {
    return "Запрос не является JSON: он обрывается или ошибочен на байте " + std::to_string(byte) +
           ".";
}

std::string BadLimit(int largest) {
    return "limit — целое число от 1 до " + std::to_string(largest) + ".";
}

std::string NoProduct(const std::string& code) {
    return "Изделия " + Quoted(code) + " нет в каталоге.";
}

std::string BadCode(const std::string& code, const std::string& reason) {
    return "Код изделия " + Quoted(code) + " не подходит: " + reason + ".";
}

namespace {

// The report's English reasons beside the words the window, its forms and dialogs use.
struct ReasonWords {
    // Held as a view, so both the whole-text comparison and the tail comparison below work on it
    // without building strings.
    std::string_view English;
    // Turned into a std::string only when its entry matches.
    const char* Russian;
};
// Scanned front to back, and the first entry that matches in either way wins. The last two entries
// are conversion-error tails, not Texts::Report constants, and they match only in the quoted form.
const ReasonWords Reasons[] = {
    {Texts::Report::Negative, Texts::Catalogue::Negative},
    {Texts::Report::NotAtLeastOne, "должно быть не меньше 1"},
    {Texts::Report::BothSizes, "нужны оба размера, длина x ширина, например 1200x800"},
    {Texts::Report::BoxesAndBundles, "укажите либо количество ящиков, либо количество пачек"},
    {Texts::Report::OnlyWithBox, "это количество ящиков, для него нужен ящик вместо пачки"},
    {Texts::Report::UnknownColour,
     "такого цвета нет: укажите название (silver, clRed), #RRGGBB, $00BBGGRR или число"},
    {Texts::Report::NoThickness, Texts::Catalogue::NoThickness},
    {Texts::Report::NegativeThickness,
     "толщина гофрокартона меньше 0: поставьте пробел после знака, например B - 3.1"},
    {Texts::Report::NotAWeight, Texts::Catalogue::NotAWeight},
    {Texts::Report::NotAWeightLimit, "предельная масса должна быть числом больше 0"},
    {Texts::Report::BoxAndBundleWeight, "укажите либо массу ящика, либо массу пачки"},
    {Texts::Report::UnknownPallet, Texts::Catalogue::UnknownPallet},
    {Texts::Report::UnknownTruck,
     "такой машины нет; или укажите размеры кузова, например 13600x2480x2700"},
    {Texts::Report::TruckSizes, Texts::Vehicles::SizesUnread},
    {Texts::Report::TruckSizeRange, Texts::Vehicles::SizesOutOfRange},
    {Texts::Report::TruckPayload, Texts::Vehicles::PayloadUnread},
    {Texts::Report::StackTiers, "ярусов может быть 1 или 2"},
    {Texts::Report::NeedsTruck, "нужна машина (vehicle)"},
    {Texts::Report::LabelsNeedOrder,
     "этикетка на каждый поддон заказа: нужно количество пачек или ящиков в заказе"},
    {Texts::Report::BundleAndBox, "укажите либо размеры пачки, либо ящик"},
    {"is not a valid integer value", Texts::Catalogue::NotWhole},
    {"is not a valid floating point value", Texts::Catalogue::NotANumber},
};

} // namespace

// For each entry in table order, first tries the whole reason. It then tries the reason as a value
// starting with a quote, followed by a space and the entry's English text.
std::optional<std::string> ReasonInRussian(const std::string& reason) {
    const std::string_view given(reason);
    for (const ReasonWords& words : Reasons) {
        // The size check keeps the space's index at 1 or more, past the opening quote, and keeps
        // the tail within range. For "'2.5' is not a valid integer value" (34 characters) and its
        // 28-character English tail, the tail starts at index 6 and index 5 holds the space, so
        // Texts::Catalogue::NotWhole is returned. No closing quote is checked.
        if (given == words.English)
            return std::string(words.Russian);
        // A conversion error repeats the text first: "'2.5' is not a valid integer value".
        if (given.size() > words.English.size() + 1 && given.front() == '\'' &&
            given.substr(given.size() - words.English.size()) == words.English &&
            given[given.size() - words.English.size() - 1] == ' ')
            return std::string(words.Russian);
    }
    // A reason that matches no entry in either form gets no Russian words here.
    return std::nullopt;
}

} // namespace Texts::Server
