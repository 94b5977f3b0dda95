/*
 * Builds the user-facing strings: Russian lines for the picture, sheets, labels, product list and
 * order lists, and English lines for command-line, catalogue and order-file errors. Each function
 * joins its parts directly, and none keeps any state. Counts are written with std::to_string, with
 * no digit grouping; sizes and weights arrive as strings already formatted by the caller. Paths,
 * codes and cell texts in error lines go through `Quoted`. The advice, pattern and label texts
 * make nouns agree with their counts through `CountWith`, while the `Result` lines keep fixed
 * words.
 */
#include "shell/texts.h"

#include "shell/plural.h"
#include "stowly/version.h"

#include <cstdio>
#include <string_view>
#include <utility>

namespace Texts {

std::string VersionLine(const std::string& program) {
    // Ends with a newline, so the line can be written out as it stands.
    return program + " " + StowlyVersion + "\n";
}

// Wraps the text in single quotes and writes each control byte (below 0x20, or 0x7F) as \xHH in
// upper-case hex. For example, "a", tab, "b" becomes 'a\x09b'. Bytes from 0x80 pass unchanged, so
// UTF-8 text stays readable. Quote marks inside the text are not escaped.
std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            // "\xHH" takes four characters plus the terminator, which fits in eight.
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02X", byte);
            quoted += escape;
        } else {
            quoted += c;
        }
    }
    return quoted + "'";
}

// The offending text is quoted through `Quoted`, so an empty text shows as ''.
std::string NotValidInteger(const std::string& text) {
    return Quoted(text) + " is not a valid integer value";
}

std::string NotValidFloat(const std::string& text) {
    return Quoted(text) + " is not a valid floating point value";
}

std::string SettingsNotRead(const std::string& path, const std::string& reason) {
    return std::string("Настройки не прочитаны: ") + path + ": " + reason;
}

std::string SettingsNotSaved(const std::string& path, const std::string& reason) {
    return std::string("Настройки не сохранены: ") + path + ": " + reason;
}

// Only appends a full stop, so a message that already ends in one gets a second.
std::string ErrorReport(const std::string& message) {
    return message + ".";
}

// `mostBundles` is the limit the picture was refused against, shown in the parentheses.
std::string PictureTooLarge(std::int64_t mostBundles) {
    return "Слишком много пачек для схемы укладки (больше " + std::to_string(mostBundles) +
           "): схема не нарисована";
}

} // namespace Texts

namespace Texts::Sheet {

std::string BundleLegend(const std::string& length, const std::string& width) {
    // `Lengthwise` is a constant from the header, added after the size.
    return "пачка " + length + " x " + width + " мм " + Lengthwise;
}

// The total is taken as given, not computed from `perLayer` times `layers`.
std::string PlanCaption(std::int64_t perLayer, std::int64_t layers, std::int64_t total) {
    return "Пачек в слое: " + std::to_string(perLayer) + ", слоев: " + std::to_string(layers) +
           ", всего: " + std::to_string(total) + ".";
}

std::string OuterSizeLine(const std::string& length, const std::string& width,
                          const std::string& height) {
    return "Габариты поддона с грузом: " + length + " x " + width + " x " + height + " мм.";
}

std::string BoxesPerPalletLine(std::int64_t boxes) {
    return "Ящиков на поддоне: " + std::to_string(boxes) + ".";
}

std::string BoxesOnLastPalletLine(std::int64_t boxes) {
    return "Ящиков на последнем поддоне: " + std::to_string(boxes) + ".";
}

std::string PalletPresetLine(const std::string& name) {
    return "Поддон по списку: " + name;
}

std::string TareLine(const std::string& kg) {
    return "Масса поддона: " + kg + " кг";
}

std::string MaxGrossLine(const std::string& kg) {
    return "Макс. масса поддона с грузом: " + kg + " кг";
}

std::string BoxesInOrderLine(const std::string& boxes) {
    return "Ящиков в заказе: " + boxes;
}

std::string BestBeatsTwoBlocks(std::int64_t best, std::int64_t twoBlocks) {
    return "Лучшая схема: " + std::to_string(best) +
           " пачек в слое, схема двух блоков: " + std::to_string(twoBlocks) + ".";
}

std::string BoxLine(const std::string& length, const std::string& width, const std::string& height,
                    const std::string& profile, const std::string& perBundle) {
    std::string line = "Ящик: " + length + " x " + width + " x " + height + " мм, гофра " + profile;
    // The per-bundle count is added only when given; a box sold loose ends at the flute profile.
    if (!perBundle.empty())
        line += ", в пачке " + perBundle + " шт.";
    return line;
}

std::string BundleLine(const std::string& length, const std::string& width,
                       const std::string& height) {
    return "Пачка: " + length + " x " + width + " x " + height + " мм";
}

std::string PalletLine(const std::string& length, const std::string& width) {
    return "Поддон: " + length + " x " + width + " мм";
}

std::string MaxHeightLine(const std::string& height, bool includesPallet) {
    // The flag only picks the closing phrase; the height text is shown as passed.
    return "Макс. высота укладки: " + height + " мм, " +
           (includesPallet ? "включая высоту поддона" : "без высоты поддона");
}

std::string MaxOverhangLine(const std::string& alongLength, const std::string& alongWidth) {
    return "Макс. свес: по длине " + alongLength + " мм, по ширине " + alongWidth + " мм";
}

std::string OrderLine(const std::string& bundles) {
    return "Количество пачек: " + bundles;
}

} // namespace Texts::Sheet

namespace Texts::Weights {

std::string PalletNameTaken(const std::string& name) {
    // The name is set in guillemets, as in the other weight messages.
    return "Поддон с названием «" + name + "» уже есть: выберите другое название.";
}

std::string PalletItem(const std::string& name, const std::string& length,
                       const std::string& width) {
    return name + " — " + length + " × " + width;
}

std::string OwnPalletItem(const std::string& item, const std::string& tareKg) {
    return item + ", " + tareKg + " кг";
}

std::string NotAWeight(const std::string& field, const std::string& text) {
    // `NotAWeight` asks for a number of at least 0; `NotAWeightLimit` below asks for one greater
    // than 0.
    return field + ": «" + text + "» — нужно число не меньше 0";
}

std::string NotAWeightLimit(const std::string& field, const std::string& text) {
    return field + ": «" + text + "» — нужно число больше 0";
}

// Both masses come in already formatted, so the caller decides their precision.
std::string BundleTooHeavy(const std::string& grossKg, const std::string& maxGrossKg) {
    return "Поддон с одной пачкой весит " + grossKg + " кг: больше допустимых " + maxGrossKg +
           " кг на поддон";
}

std::string BundleLine(const std::string& kg) {
    return "Масса пачки: " + kg + " кг";
}

std::string LayersCutLine(const std::string& maxGrossKg) {
    return "Слоев меньше из-за массы: не более " + maxGrossKg + " кг на поддон";
}

std::string RowLine(const std::string& label, const std::string& netKg,
                    const std::string& grossKg) {
    // `Net`, `Gross` and `Kg` are header constants; the label text also uses them, so the two read
    // alike.
    return label + ": " + Net + " " + netKg + " " + Kg + ", " + Gross + " " + grossKg + " " + Kg;
}

} // namespace Texts::Weights

namespace Texts::Report {

std::string Usage(const UsageDefaults& defaults) {
    // Each mark must appear in `UsageTemplate`, because `replace` at `npos` throws
    // std::out_of_range. Only the first occurrence of each mark is filled. For example, a pallet
    // of "1200" by "800" puts "1200x800" in place of {pallet}.
    const std::pair<const char*, std::string> fills[] = {
        {"{pallet}", defaults.PalletLength + "x" + defaults.PalletWidth},
        {"{max-height}", defaults.MaxHeight},
        {"{profile}", defaults.FluteProfile},
        {"{colour}", defaults.Colour},
        {"{size}",
         std::to_string(defaults.PictureWidth) + "x" + std::to_string(defaults.PictureHeight)},
        {"{band}", std::to_string(defaults.TextBand)},
    };
    std::string usage = UsageTemplate;
    for (const auto& [mark, value] : fills)
        usage.replace(usage.find(mark), std::string_view(mark).size(), value);
    return usage;
}

std::string OptionError(const std::string& option, const std::string& value,
                        const std::string& problem) {
    // An empty value is shown as '' so the line still shows where the value stood, for example
    // "--opt '': problem".
    return option + " " + (value.empty() ? "''" : value) + ": " + problem;
}

std::string OptionError(const std::string& option, const std::string& problem) {
    return option + ": " + problem;
}

} // namespace Texts::Report

namespace Texts::Catalogue {

std::string NotOpened(const std::string& path, const std::string& reason) {
    return "catalogue " + Quoted(path) + ": " + reason;
}

std::string UnknownProduct(const std::string& code) {
    return "no product " + Quoted(code) + " in the catalogue (see --list-products)";
}

// When either part is empty the other is returned alone, and when both are empty the result is an
// empty string. When both are given, the reason leads and the step follows in parentheses.
std::string Failed(const std::string& step, const std::string& reason) {
    if (step.empty())
        return reason;
    if (reason.empty())
        return step;
    return reason + " (" + step + ")";
}

std::string ImportRow(std::int64_t line, const std::string& problem) {
    return "line " + std::to_string(line) + ": " + problem;
}

std::string ImportDuplicate(const std::string& code) {
    return "the code " + Quoted(code) + " is given twice";
}

std::string ListLine(const std::string& code, const std::string& name, const std::string& customer,
                     bool box, const std::string& length, const std::string& width,
                     const std::string& height) {
    return code + "\t" + name + "\t" + customer + "\t" + (box ? "ящик " : "пачка ") + length + "x" +
           width + "x" + height;
}

std::string Imported(std::int64_t products) {
    // Only exactly 1 takes the singular; 0 reads "0 products".
    return "imported " + std::to_string(products) + (products == 1 ? " product" : " products");
}

} // namespace Texts::Catalogue

namespace Texts::Orders {

std::string CannotRead(const std::string& reason) {
    return "cannot be read: " + reason;
}

std::string FileProblem(const std::string& path, const std::string& problem) {
    return Quoted(path) + ": " + problem;
}

// Writes "line N, column C: 'text': problem", where `CellProblem` supplies the part after the
// comma.
std::string RowProblem(std::int64_t line, const std::string& column, const std::string& text,
                       const std::string& problem) {
    return "line " + std::to_string(line) + ", " + CellProblem(column, text, problem);
}

std::string RowProblem(std::int64_t line, const std::string& problem) {
    return "line " + std::to_string(line) + ": " + problem;
}

std::string CellProblem(const std::string& column, const std::string& text,
                        const std::string& problem) {
    return "column " + column + ": " + Quoted(text) + ": " + problem;
}

std::string UnclosedQuoteInHeader(std::int64_t line) {
    // The header of an order file is not read at all when a quote in it stays open, so only the
    // line is named.
    return "line " + std::to_string(line) +
           ": a quote opened in the header is never closed (a quote inside a cell is written "
           "twice: \"\")";
}

std::string FromTheBox(const std::string& problem) {
    return "the bundle made from the box: " + problem;
}

std::string ColumnNumber(std::size_t index) {
    // Turns a zero-based index into the one-based number shown to users: 0 becomes "1".
    return std::to_string(index + 1);
}

std::string InColumn(const std::string& column, const std::string& problem) {
    return "column " + column + ": " + problem;
}

std::string SameColumnTwice(const std::string& first, std::size_t firstIndex,
                            const std::string& second, std::size_t secondIndex) {
    // Both indices are turned into one-based numbers, as `ColumnNumber` does.
    return "the header names one column twice: column " + std::to_string(firstIndex + 1) + " " +
           Quoted(first) + " and column " + std::to_string(secondIndex + 1) + " " + Quoted(second) +
           "; keep one of them";
}

namespace {

std::string QuantityText(const std::string& quantity, bool boxes) {
    // The unit follows the quantity: boxes "ящ.", bundles "пач.".
    return quantity + (boxes ? " ящ." : " пач.");
}

} // namespace

std::string OrderLine(std::int64_t line, const std::string& code, const std::string& customer,
                      const std::string& order, const std::string& quantity, bool boxes,
                      std::int64_t perLayer, std::int64_t layers, std::int64_t perPallet,
                      std::optional<std::int64_t> pallets, std::optional<std::int64_t> last,
                      std::optional<std::int64_t> bestPerLayer) {
    std::string text = "строка " + std::to_string(line) + ":";
    std::string names;
    // Empty parts are skipped. The first kept part follows a space and each later one a comma, and
    // the order number gets its word only when it is given.
    for (const std::string& part :
         {code, customer, order.empty() ? std::string() : "заказ " + order})
        if (!part.empty())
            names += (names.empty() ? " " : ", ") + part;
    // Without any names the quantity follows "строка N:" after a single space; otherwise it
    // follows the names after a comma.
    text += names + (names.empty() ? " " : ", ") + QuantityText(quantity, boxes) + ": " +
            std::to_string(layers) + " сл. по " + std::to_string(perLayer) + ", " +
            std::to_string(perPallet) + " пач. на поддоне";
    // The pallet count, the last pallet and the best layer are each appended only when the caller
    // has them.
    if (pallets)
        text += ", поддонов " + std::to_string(*pallets);
    if (last)
        text += ", на последнем " + std::to_string(*last);
    if (bestPerLayer)
        text += "; лучшая схема: " + std::to_string(*bestPerLayer) + " в слое";
    return text;
}

std::vector<std::string> SheetLines(std::int64_t line, const std::string& code,
                                    const std::string& customer, const std::string& order,
                                    const std::string& date, const std::string& quantity,
                                    bool boxes) {
    // The row line is always first and the quantity always last; empty fields in between are left
    // out.
    std::vector<std::string> lines = {"Строка списка: " + std::to_string(line)};
    if (!code.empty())
        lines.push_back("Изделие: " + code);
    if (!customer.empty())
        lines.push_back("Заказчик: " + customer);
    if (!order.empty())
        lines.push_back("Заказ: " + order);
    if (!date.empty())
        lines.push_back("Дата: " + date);
    lines.push_back("Количество: " + QuantityText(quantity, boxes));
    return lines;
}

std::string SummaryLine(std::int64_t rows, std::int64_t calculated, std::int64_t refused) {
    return "строк " + std::to_string(rows) + ", рассчитано " + std::to_string(calculated) +
           ", отказов " + std::to_string(refused);
}

std::string LabelsRefusedLine(std::int64_t orders) {
    return "этикетки не сделаны для заказов: " + std::to_string(orders);
}

std::string PastedProblem(const std::string& problem) {
    return "Вставленный текст: " + problem;
}

std::string StoppedLine(std::int64_t rows, std::int64_t calculated, std::int64_t refused,
                        std::int64_t listRows) {
    // Extends the summary with the count of rows in the list, which shows how far the run got
    // before stopping.
    return SummaryLine(rows, calculated, refused) + "; расчет остановлен, строк в списке " +
           std::to_string(listRows);
}

std::string CannotWrite(const std::string& path, const std::string& reason) {
    // Shares its prefix with the sheet's own write error, so both failures read the same.
    return Texts::Sheet::CannotWriteFile + path + ": " + reason;
}

std::string MoreRefusals(std::size_t more) {
    // `more` counts the refusals not listed; the table of results holds them all.
    return "…и еще " + std::to_string(more) + " (все — в таблице результатов)";
}

std::string WrongWidth(std::size_t cells, std::size_t headerCells) {
    // Both counts come from the caller: the cells in a row and those in the header.
    return std::to_string(cells) + " cells where the header has " + std::to_string(headerCells);
}

} // namespace Texts::Orders

namespace {

// One helper writes every count in the result, advice and label lines, with plain std::to_string.
std::string Number(std::int64_t value) {
    return std::to_string(value);
}

} // namespace

namespace Texts::Result {

// The wording is fixed and does not agree with the count: 1 gives "Всего в укладке 1 пачек.".
std::string Total(std::int64_t bundles) {
    return "Всего в укладке " + Number(bundles) + " пачек.";
}

std::string Layers(std::int64_t layers, std::int64_t perLayer) {
    // The fixed wording comes out as "9 слоев по 3 пачек." whatever the numbers are.
    return Number(layers) + " слоев по " + Number(perLayer) + " пачек.";
}

std::string Overhangs(std::int64_t alongLength, std::int64_t alongWidth) {
    // Both overhangs are whole millimetres.
    return "Свесы: " + Number(alongLength) + " мм. по длине, " + Number(alongWidth) +
           " мм. по ширине";
}

std::string Pallets(std::int64_t pallets) {
    return "Количество поддонов: " + Number(pallets);
}

std::string PalletSize(const std::string& length, const std::string& width) {
    return "Размер поддона: " + length + " x " + width;
}

std::string LoadedHeight(const std::string& height) {
    // The height text arrives already formatted with the caller's decimal separator.
    return "Высота паллет: " + height + " мм.";
}

std::string BundleSize(const std::string& length, const std::string& width) {
    return "Размер пачки: " + length + " x " + width;
}

std::string LastPallet(std::int64_t bundles) {
    return "На последнем поддоне: " + Number(bundles) + " пачек.";
}

} // namespace Texts::Result

namespace Texts::Advice {

namespace {

// The advisor's own lines agree in number with their counts ("1 пачка", "2 пачки", "5 пачек");
// after "больше" the count takes the genitive ("больше 1 пачки"), after "даст" the accusative.
const PluralForms Bundles{"пачка", "пачки", "пачек"};
// The forms follow the order of `Bundles` above (1, 2, 5), so after "больше" 1 takes "пачки" and 2
// and 5 take "пачек".
const PluralForms BundlesAfterMore{"пачки", "пачек", "пачек"};
const PluralForms BundlesGiven{"пачку", "пачки", "пачек"};

// `side` is the Russian phrase for the side, inserted after "Свес". `extraMm` is the overhang
// beyond the maximum, and `count` is the bundles per layer it would give, in the accusative.
std::string MoreOverhang(const char* side, std::int64_t extraMm, std::int64_t count) {
    return std::string("Свес ") + side + " на " + Number(extraMm) +
           " мм. больше максимального даст " + CountWith(count, BundlesGiven) + " в слое.";
}

} // namespace

std::string BetterLayer(std::int64_t count, std::int64_t twoBlockCount) {
    // The count agrees with its noun, while the two-block count in parentheses stays a bare
    // number.
    return "Лучшая схема слоя: " + CountWith(count, Bundles) +
           " (схема двух блоков: " + Number(twoBlockCount) + ").";
}

std::string BetterLayerNotProven(std::int64_t upperBound) {
    // `upperBound` is the most the layer could hold, shown after "не больше" in the genitive.
    return "Оптимальность не доказана: не больше " + CountWith(upperBound, BundlesAfterMore) +
           " в слое.";
}

std::string BetterLayerTotal(std::int64_t total, std::optional<std::int64_t> pallets) {
    std::string line = "С ней всего в укладке " + CountWith(total, Bundles);
    // The pallet count is added only when the order gives one.
    if (pallets)
        line += ", поддонов: " + Number(*pallets);
    return line + ".";
}

std::string BetterLayerDoesNotHelp(std::int64_t count, std::int64_t twoBlockCount,
                                   std::int64_t total, std::int64_t twoBlockTotal) {
    // Used when a layer holds more bundles but the mass limit keeps the load from gaining any;
    // both totals are shown side by side.
    return "Схема слоя на " + CountWith(count, BundlesGiven) +
           " (схема двух блоков: " + Number(twoBlockCount) +
           ") не даст больше пачек на поддоне: из-за предельной массы " + "с ней в укладке " +
           CountWith(total, Bundles) + ", со схемой двух блоков " + Number(twoBlockTotal) + ".";
}

std::string TwoBlocksOptimal(std::int64_t count) {
    // The count is the two-block layer's own, shown as the most any layer can hold.
    return "Схема двух блоков оптимальна: больше " + CountWith(count, BundlesAfterMore) +
           " в слое не уложить.";
}

std::string NoBetterLayer(std::int64_t count, std::int64_t upperBound) {
    // `count` is the two-block layer's count, which no layer beat, and `upperBound` is the most a
    // layer could hold.
    return "Лучшей схемы слоя не найдено: " + CountWith(count, Bundles) +
           ", как у схемы двух блоков (не больше " + Number(upperBound) + ").";
}

std::string MoreOverhangAlongLength(std::int64_t extraMm, std::int64_t count) {
    return MoreOverhang("по длине", extraMm, count);
}

std::string MoreOverhangAlongWidth(std::int64_t extraMm, std::int64_t count) {
    return MoreOverhang("по ширине", extraMm, count);
}

} // namespace Texts::Advice

namespace Texts::Pattern {

std::string TooManyBundles(std::int64_t bundles, std::int64_t most) {
    return "Схема для укладчика не записана: на поддоне " +
           CountWith(bundles, {"пачка", "пачки", "пачек"}) + ", а схема описывает не больше " +
           Number(most);
}

} // namespace Texts::Pattern

namespace Texts::Labels {

std::string PalletOf(std::int64_t number, std::int64_t count) {
    // Writes "Поддон N из M", with `number` counted from whatever the caller passes.
    return "Поддон " + Number(number) + " из " + Number(count);
}

std::string Product(const std::string& codeAndName) {
    return "Изделие: " + codeAndName;
}

std::string Customer(const std::string& customer) {
    return "Заказчик: " + customer;
}

std::string Order(const std::string& order) {
    return "Заказ: " + order;
}

std::string Bundles(std::int64_t bundles) {
    return "Пачек на поддоне: " + Number(bundles);
}

std::string Boxes(std::int64_t boxes) {
    return "Ящиков на поддоне: " + Number(boxes);
}

std::string Weight(const std::string& netKg, const std::string& grossKg) {
    // Built from the same `Weights` constants as `RowLine`, so the label and the sheet spell the
    // masses alike.
    return std::string("Масса: ") + Weights::Net + " " + netKg + " " + Weights::Kg + ", " +
           Weights::Gross + " " + grossKg + " " + Weights::Kg;
}

std::string Height(const std::string& heightMm) {
    return "Высота с поддоном: " + heightMm + " мм";
}

std::string Date(const std::string& date) {
    return "Дата: " + date;
}

std::string PalletCode(const std::string& code) {
    return "Код поддона: " + code;
}

std::string TooManyPallets(std::int64_t pallets, std::int64_t most) {
    // `most` is the print limit, written as a bare number after "не больше".
    return "Этикетки не сделаны: заказ занимает " +
           CountWith(pallets, {"поддон", "поддона", "поддонов"}) +
           ", а за один раз печатается не больше " + Number(most) + " этикеток";
}

std::string OrderTooLong(std::size_t most) {
    // `most` is the longest order number, in characters, that the pallet barcode takes.
    return "Этикетки не сделаны: номер заказа входит в штрихкод поддона, поэтому он не длиннее " +
           std::to_string(most) + " знаков";
}

} // namespace Texts::Labels

namespace Texts::Products {

namespace {

std::string Sizes(const std::string& length, const std::string& width, const std::string& height) {
    // Joins three sizes with the multiplication sign and no spaces.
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
    // With neither side given, only the name is returned. With no name, only the sides. For
    // example, "EUR", "1200", "800" gives "EUR, 1200×800".
    const std::string sides = length.empty() && width.empty() ? "" : length + "×" + width;
    if (name.empty() || sides.empty())
        return name + sides;
    return name + ", " + sides;
}

std::string Height(const std::string& height, bool includesPallet) {
    // An empty height stays empty, and a height that includes the pallet gets no note.
    if (height.empty() || includesPallet)
        return height;
    return height + " без поддона";
}

std::string Weight(const std::string& boxGrams, const std::string& bundleKg) {
    // The box mass in grams wins over the bundle mass; with neither given the text is empty.
    if (!boxGrams.empty())
        return "ящик " + boxGrams + " г";
    if (!bundleKg.empty())
        return "пачка " + bundleKg + " кг";
    return "";
}

std::string Count(std::int64_t shown, bool searched) {
    // `searched` picks between the count of search hits and the size of the whole catalogue.
    return (searched ? "Найдено изделий: " : "Изделий в каталоге: ") + std::to_string(shown);
}

std::string File(const std::string& path) {
    return "Файл каталога: " + path;
}

std::string RemoveQuestion(const std::string& code, const std::string& name) {
    // The name is shown in parentheses only when the product has one.
    return "Удалить изделие «" + code + "»" + (name.empty() ? "" : " (" + name + ")") +
           " из каталога?";
}

std::string ReplaceQuestion(const std::string& code) {
    return "В каталоге уже есть изделие с кодом «" + code + "». Заменить его?";
}

} // namespace Texts::Products
