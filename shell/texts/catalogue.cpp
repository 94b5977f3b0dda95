/*
 * Builds the catalogue's messages from their variable parts: a file's path, a product's code, the
 * database's or driver's reason, counts and sizes. Each function only joins strings, passing names
 * through Quoted and numbers through std::to_string, and keeps no state, so the calls can come in
 * any order. Some messages are in English, for the report's command-line output, and the rest are
 * in Russian.
 */
#include "shell/texts/catalogue.h"
#include "shell/texts.h"

namespace Texts::Catalogue {

std::string NotOpened(const std::string& path, const std::string& reason) {
    return "Каталог " + Quoted(path) + ": " + reason;
}

std::string UnknownProduct(const std::string& code) {
    return "no product " + Quoted(code) + " in the catalogue (see --list-products)";
}

// Either part may be empty, and then the other stands alone. With both given, the reason leads and
// the step follows in brackets: step "чтение" and reason "disk I/O error" give "disk I/O error
// (чтение)". With both empty the result is empty.
std::string Failed(const std::string& step, const std::string& reason) {
    if (step.empty())
        return reason;
    if (reason.empty())
        return step;
    return reason + " (" + step + ")";
}

std::string Conflict(const std::string& code) {
    return "Изделие " + Quoted(code) +
           " тем временем изменено или удалено в каталоге другим пользователем; ваши изменения "
           "не сохранены. Откройте изделие заново и повторите их.";
}

std::string Unreachable(const std::string& reason) {
    return "нет связи с сервером базы данных (" + reason + ")";
}

std::string BadDatabaseName(const std::string& text, const std::string& why) {
    return "не понято имя базы данных " + Quoted(text) + ": " + why +
           " (файл SQLite: sqlite:ПУТЬ или путь; PostgreSQL: postgresql://ПОЛЬЗОВАТЕЛЬ@СЕРВЕР:ПОРТ/"
           "БАЗА или host=ПАПКА dbname=БАЗА)";
}

std::string UnknownKeyword(const std::string& key) {
    return "неизвестный параметр " + Quoted(key);
}

std::string WillNotCalculate(const std::string& report) {
    return "изделие не рассчитывается: " + report;
}

// Counts the cells of a product CSV row against the header. This is the catalogue's own Russian
// wording, separate from the English Texts::Orders::WrongWidth.
std::string WrongWidth(std::size_t cells, std::size_t headerCells) {
    return "ячеек в строке " + std::to_string(cells) + ", а в заголовке " +
           std::to_string(headerCells);
}

std::string ListLine(const std::string& code, const std::string& name, const std::string& customer,
                     bool box, const std::string& length, const std::string& width,
                     const std::string& height) {
    // Tab-separated, so that --list-products output splits into columns. The box flag picks the
    // word before the sizes, for example "ящик 600x400x300", and the sizes are written exactly as
    // the caller formatted them.
    return code + "\t" + name + "\t" + customer + "\t" + (box ? "ящик " : "пачка ") + length + "x" +
           width + "x" + height;
}

std::string RangeClash(const std::string& prefix, int extension) {
    return "этот каталог и копируемый оба нумеруют поддоны префикса GS1 " + Quoted(prefix) +
           " цифрой расширения " + std::to_string(extension) +
           ", и их номера SSCC повторялись бы; перед копированием переведите один из них на "
           "другую цифру в «Этикетки…»";
}

std::string FileTooLarge(std::size_t megabytes) {
    return "файл больше " + std::to_string(megabytes) + " МБ";
}

// The bracket appears only when a column is named, and the cell's text goes inside it only when
// present. For example, what "не число", column "weight" and no text give "не число (weight);
// изделие …". The product's code and the option always close the message.
std::string SaveRefused(const std::string& code, const std::string& column,
                        const std::optional<std::string>& text, const std::string& what) {
    std::string refusal = what;
    if (!column.empty()) {
        refusal.append(" (").append(column);
        if (text)
            refusal.append(" ").append(Quoted(*text));
        refusal.append(")");
    }
    return refusal.append("; изделие ")
        .append(Quoted(code))
        .append(" не сохранено (--save-product)");
}

std::string Imported(std::int64_t products) {
    // Uses the singular only for exactly 1, so 0 gives "imported 0 products".
    return "imported " + std::to_string(products) + (products == 1 ? " product" : " products");
}

} // namespace Texts::Catalogue
