/*
 * Builds the product catalogue dialog's Russian texts out of values that arrive as strings: size
 * cells joined with "×", pallet and height cells that drop their empty parts, and full sentences
 * for counts, the catalogue's place, questions, form problems and import results. Each function
 * only joins the strings it is given and checks nothing, so numbers must come already formatted.
 * Quoted and CountWith come from the included texts headers.
 */
#include "shell/texts/products.h"
#include "shell/texts.h"

#include "shell/plural.h"

namespace Texts::Products {

namespace {

// Joins the three sides with the multiplication sign and no spaces: "400", "300", "200" give
// "400×300×200". Empty sides stay as gaps ("400××200").
std::string Sizes(const std::string& length, const std::string& width, const std::string& height) {
    return length + "×" + width + "×" + height;
}

} // namespace

std::string BoxSize(const std::string& length, const std::string& width,
                    const std::string& height) {
    return "ящик " + Sizes(length, width, height);
}

std::string BundleSize(const std::string& length, const std::string& width,
                       const std::string& height) {
    return "пачка " + Sizes(length, width, height);
}

std::string PalletSize(const std::string& name, const std::string& length,
                       const std::string& width) {
    // The sides drop out only when both are empty; one empty side still leaves the sign ("1200×").
    // Name "EUR 2" with 1200 and 1000 gives "EUR 2, 1200×1000". The name alone gives "EUR 2", and
    // the sides alone give "1200×1000".
    const std::string sides = length.empty() && width.empty() ? "" : length + "×" + width;
    if (name.empty() || sides.empty())
        return name + sides;
    return name + ", " + sides;
}

// The "без поддона" suffix is added only to a height that is given and excludes the pallet:
// "1800", false gives "1800 без поддона". An empty height stays empty, so the cell stays blank.
std::string Height(const std::string& height, bool includesPallet) {
    if (height.empty() || includesPallet)
        return height;
    return height + " без поддона";
}

// Box grams win when both weights are given, and the bundle kilograms show only without them. With
// neither weight the cell is empty.
std::string Weight(const std::string& boxGrams, const std::string& bundleKg) {
    if (!boxGrams.empty())
        return "ящик " + boxGrams + " г";
    if (!bundleKg.empty())
        return "пачка " + bundleKg + " кг";
    return "";
}

std::string Count(std::int64_t shown, bool searched) {
    return (searched ? "Найдено изделий: " : "Изделий в каталоге: ") + std::to_string(shown);
}

std::string File(const std::string& path) {
    return "Файл каталога: " + path;
}

std::string Database(const std::string& shown) {
    return "База данных каталога: " + shown;
}

std::string NotSwitched(const std::string& problem, const std::string& kept) {
    return problem + ". Каталог не сменен, открыт прежний: " + kept;
}

std::string NotRead(const std::string& problem) {
    return problem + ". Выберите другой каталог или нажмите «" + OpenCatalogue +
           "», чтобы повторить.";
}

// The name is added in parentheses only when it is not empty, so a product without a name is asked
// about by its code alone.
std::string RemoveQuestion(const std::string& code, const std::string& name) {
    return "Удалить изделие «" + code + "»" + (name.empty() ? "" : " (" + name + ")") +
           " из каталога?";
}

std::string ReplaceQuestion(const std::string& code) {
    return "В каталоге уже есть изделие с кодом «" + code + "». Заменить его?";
}

// Without a label, the problem stands alone as a sentence. The text is repeated, quoted, whenever
// the optional holds a value, even an empty one.
std::string FieldProblem(const std::string& label, const std::optional<std::string>& text,
                         const std::string& what) {
    if (label.empty())
        return what;
    return label + ": " + (text ? Quoted(*text) + ": " : std::string()) + what;
}

// Each refused row goes on its own line after the fixed sentence. An empty vector leaves the
// sentence alone.
std::string ImportRefused(const std::vector<std::string>& rows) {
    std::string text = "Изделия не загружены: пока в файле есть строки с ошибками, не загружается "
                       "ни одна. Исправьте их и загрузите файл снова.";
    for (const std::string& row : rows)
        text.append("\n").append(row);
    return text;
}

// The three Russian forms of the noun are handed to CountWith, which puts the count before the
// form it chooses.
std::string Imported(std::int64_t products) {
    return "Загружено из файла: " + CountWith(products, {"изделие", "изделия", "изделий"}) + ".";
}

} // namespace Texts::Products
