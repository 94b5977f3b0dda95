/*
 * Builds the Russian sentences that the floor sheet, the palletiser pattern messages and the
 * pallet labels print. Each function joins fixed words with numbers or with strings the caller has
 * already formatted. Counts that carry a noun go through CountWith with a three-form PluralForms,
 * so the noun agrees with its number; other counts appear as bare numbers after a fixed noun. The
 * functions keep no state: ConsolidatedPart starts from ConsolidatedShort, and NotAPrefix builds
 * on PrefixProblem.
 */
#include "shell/texts/sheet.h"
#include "shell/texts.h"

#include "shell/plural.h"

namespace Texts::Sheet {

std::string BundleLegend(const std::string& length, const std::string& width) {
    // Lengthwise is the header's constant, so the legend reads like "пачка 410 x 310 мм вдоль
    // поддона", with the sizes inserted exactly as the caller formatted them.
    return "пачка " + length + " x " + width + " мм " + Lengthwise;
}

std::string PlanCaption(std::int64_t perLayer, std::int64_t layers, std::int64_t total) {
    // All three numbers come from std::to_string after fixed nouns, with no agreement:
    // PlanCaption(12, 9, 108) gives "Пачек в слое: 12, слоев: 9, всего: 108."
    return "Пачек в слое: " + std::to_string(perLayer) + ", слоев: " + std::to_string(layers) +
           ", всего: " + std::to_string(total) + ".";
}

namespace {

// The forms run in the order singular, few, many, which is the order CountWith is given for every
// noun in this file.
const PluralForms BundleForms{"пачка", "пачки", "пачек"};
const PluralForms LayerForms{"слой", "слоя", "слоев"};
// After "по": "по 1 пачке", "по 3 пачки", "по 5 пачек".
const PluralForms BundlesAfterBy{"пачке", "пачки", "пачек"};

} // namespace

std::string TotalLine(std::int64_t bundles) {
    // The count agrees through BundleForms, so TotalLine(1) and TotalLine(5) end in different noun
    // forms rather than one fixed word.
    return "Всего в укладке " + CountWith(bundles, BundleForms) + ".";
}

std::string LayersLine(std::int64_t layers, std::int64_t perLayer) {
    // Both counts agree separately: the layer count in the nominative and the bundle count in the
    // case that follows "по". For example, LayersLine(2, 1) gives "2 слоя по 1 пачке."
    return CountWith(layers, LayerForms) + " по " + CountWith(perLayer, BundlesAfterBy) + ".";
}

std::string LastPalletLine(std::int64_t bundles) {
    return "На последнем поддоне: " + CountWith(bundles, BundleForms) + ".";
}

std::string OuterSizeLine(const std::string& length, const std::string& width,
                          const std::string& height) {
    return "Габариты поддона с грузом: " + length + " x " + width + " x " + height + " мм.";
}

std::string BoxesPerPalletLine(std::int64_t boxes) {
    // Unlike the bundle lines, the box counts stay bare numbers after a fixed "Ящиков".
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
    // Only the best count agrees, through an inline copy of the bundle forms; the two-block count
    // is written bare.
    return "Лучшая схема: " + CountWith(best, {"пачка", "пачки", "пачек"}) +
           " в слое, схема двух блоков: " + std::to_string(twoBlocks) + ".";
}

std::string BoxLine(const std::string& length, const std::string& width, const std::string& height,
                    const std::string& profile, const std::string& perBundle) {
    std::string line = "Ящик: " + length + " x " + width + " x " + height + " мм, гофра " + profile;
    // An empty perBundle drops the whole clause. With "20", a B-profile box gets "Ящик: 400 x 300
    // x 200 мм, гофра B, в пачке 20 шт."; without it, the line ends at the profile with no period.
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
    // The flag chooses only the tail, which says whether the pallet's own height is counted in the
    // limit.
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

namespace Texts::Pattern {

std::string TooManyBundles(std::int64_t bundles, std::int64_t most) {
    // The bundle count agrees, the limit stays a bare number, and the sentence has no closing
    // period.
    return "Схема для укладчика не записана: на поддоне " +
           CountWith(bundles, {"пачка", "пачки", "пачек"}) + ", а схема описывает не больше " +
           std::to_string(most);
}

} // namespace Texts::Pattern

namespace Texts::Labels {

std::string PalletOf(std::int64_t number, std::int64_t count) {
    return "Поддон " + std::to_string(number) + " из " + std::to_string(count);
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
    return "Пачек на поддоне: " + std::to_string(bundles);
}

std::string Boxes(std::int64_t boxes) {
    return "Ящиков на поддоне: " + std::to_string(boxes);
}

std::string Weight(const std::string& netKg, const std::string& grossKg) {
    // Starting from a std::string makes every following + a string join, whatever character
    // pointers the Weights constants are. The unit Weights::Kg is repeated after both the net and
    // the gross figure.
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

std::string ConsolidatedTitle(std::int64_t number) {
    return "Сборный поддон " + std::to_string(number);
}

std::string ConsolidatedPart(std::int64_t position, std::int64_t line, const std::string& order,
                             const std::string& code, std::int64_t bundles, std::int64_t pallet,
                             std::int64_t pallets) {
    // A part's label line begins with the same words the side view uses, so both name a part
    // alike.
    std::string text = ConsolidatedShort(position, line, order);
    // An empty product code leaves out the ", изделие" clause. For example, (2, 5, "", "", 6, 1,
    // 3) gives "2) строка 5: пачек 6 (поддон 1 из 3)".
    if (!code.empty())
        text += ", изделие " + code;
    return text + ": пачек " + std::to_string(bundles) + " (поддон " + std::to_string(pallet) +
           " из " + std::to_string(pallets) + ")";
}

std::string ConsolidatedShort(std::int64_t position, std::int64_t line, const std::string& order) {
    // When the order is empty, the part is named by its line number instead, so a part with no
    // order still gets a label.
    return std::to_string(position) + ") " +
           (order.empty() ? "строка " + std::to_string(line) : "Заказ " + order);
}

std::string ConsolidatedLayers(std::int64_t fullLayers, std::int64_t perLayer,
                               std::int64_t partBundles) {
    // Static locals repeat the forms that Texts::Sheet keeps in its own unnamed namespace.
    static const PluralForms layers{"слой", "слоя", "слоев"}, bundles{"пачка", "пачки", "пачек"},
        afterBy{"пачке", "пачки", "пачек"};
    // With no full layer, only the partial layer is reported and perLayer is ignored: (0, 12, 3)
    // gives "3 пачки в неполном слое".
    if (fullLayers <= 0)
        return CountWith(partBundles, bundles) + " в неполном слое";
    std::string text = CountWith(fullLayers, layers) + " по " + CountWith(perLayer, afterBy);
    // The "сверху" clause appears only when bundles are left over, so (2, 10, 0) stops at "2 слоя
    // по 10 пачек".
    if (partBundles > 0)
        text += " и " + CountWith(partBundles, bundles) + " сверху";
    return text;
}

std::string ConsolidatedCountBestFound(std::int64_t lowerBound) {
    return "лучшее найденное число поддонов (нижняя граница " + std::to_string(lowerBound) + ")";
}

std::string Gross(const std::string& grossKg) {
    return std::string("Масса: ") + Weights::Gross + " " + grossKg + " " + Weights::Kg;
}

std::string TooManyPallets(std::int64_t pallets, std::int64_t most) {
    // The pallet count agrees, the limit is bare, and the line ends without a period.
    return "Этикетки не сделаны: заказ занимает " +
           CountWith(pallets, {"поддон", "поддона", "поддонов"}) +
           ", а за один раз печатается не больше " + std::to_string(most) + " этикеток";
}

std::string Sscc(const std::string& caption) {
    return "SSCC: " + caption;
}

std::string PrefixProblem(Gs1PrefixProblem problem) {
    // NotDigits gets the digits-only text. Any other problem value gets the length range from
    // MinGs1PrefixLength to MaxGs1PrefixLength, so the message follows those constants if they
    // change.
    return problem == Gs1PrefixProblem::NotDigits
               ? "в префиксе компании GS1 только цифры"
               : "в префиксе компании GS1 от " + std::to_string(MinGs1PrefixLength) + " до " +
                     std::to_string(MaxGs1PrefixLength) + " цифр";
}

std::string NotAPrefix(const std::string& prefix, Gs1PrefixProblem problem) {
    // The refusal quotes the prefix as typed and appends the same reason the dialog shows beside
    // the field.
    return "Этикетки не сделаны: префикс GS1 «" + prefix +
           "» не подходит: " + PrefixProblem(problem);
}

std::string SerialsUsedUp(const std::string& prefix, int extension) {
    return "Этикетки не сделаны: номера SSCC префикса GS1 «" + prefix + "» с цифрой расширения " +
           std::to_string(extension) +
           " исчерпаны; выберите в «Этикетки…» свободную цифру расширения или другой префикс";
}

std::string NotAnExtension(int extension) {
    // The rejected value is printed as given, negatives included, after the rule of one digit from
    // 0 to 9.
    return "Этикетки не сделаны: цифра расширения SSCC — одна цифра от 0 до 9, а не " +
           std::to_string(extension);
}

std::string ExtensionTaken(const std::string& prefix, int extension) {
    return "Этикетки не сделаны: цифрой расширения " + std::to_string(extension) +
           " префикса GS1 «" + prefix +
           "» уже нумерует поддоны другой каталог (или этот нумеровал раньше): выберите другую";
}

std::string NoFreeExtension(const std::string& prefix) {
    return "Этикетки не сделаны: все цифры расширения SSCC префикса GS1 «" + prefix +
           "» заняты другими каталогами";
}

std::string ExtensionFixed(const std::string& prefix, int extension, std::int64_t next) {
    return "За этим каталогом закреплена цифра расширения " + std::to_string(extension) +
           " префикса " + prefix + "; следующий номер поддона в ней: " + std::to_string(next) + ".";
}

std::string ExtensionToFix(const std::string& prefix, int extension) {
    return "Префикс " + prefix +
           " в этом каталоге еще не использовался: первые этикетки закрепят за ним цифру "
           "расширения " +
           std::to_string(extension) + ".";
}

std::string ExtensionsTaken(const std::vector<int>& taken) {
    std::string digits;
    // The separator goes only before the second and later digits, and the caller's order is kept:
    // {3, 7} gives "3, 7".
    for (const int digit : taken)
        digits += (digits.empty() ? "" : ", ") + std::to_string(digit);
    return "Заняты другими каталогами: " + digits + ".";
}

std::string ExtensionMove(int from, int to) {
    // The old digit is named twice: once as the digit being left and once as the one whose numbers
    // stop being issued.
    return "Каталог перейдет с цифры " + std::to_string(from) + " на цифру " + std::to_string(to) +
           "; номера цифры " + std::to_string(from) + " больше не выдаются.";
}

} // namespace Texts::Labels
