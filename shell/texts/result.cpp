/*
 * Formats the result lines and the layer advisor's lines as Russian strings. Result functions join
 * numbers or already formatted sizes into fixed phrases. Advice functions pass each count that a
 * noun follows through CountWith, with the form set that suits the preceding words. Counts printed
 * bare go through std::to_string instead.
 */
#include "shell/texts/result.h"
#include "shell/texts.h"

#include "shell/plural.h"

namespace Texts::Result {

std::string Total(std::int64_t bundles) {
    return "Всего в укладке " + std::to_string(bundles) + " пачек.";
}

// The noun after each number never changes with the count: Layers(4, 12) gives "4 слоев по 12
// пачек.", and Total and LastPallet work the same way.
std::string Layers(std::int64_t layers, std::int64_t perLayer) {
    return std::to_string(layers) + " слоев по " + std::to_string(perLayer) + " пачек.";
}

// Unlike the other lines, this one ends without a full stop: Overhangs(30, 0) gives "Свесы: 30 мм.
// по длине, 0 мм. по ширине".
std::string Overhangs(std::int64_t alongLength, std::int64_t alongWidth) {
    return "Свесы: " + std::to_string(alongLength) + " мм. по длине, " +
           std::to_string(alongWidth) + " мм. по ширине";
}

std::string Pallets(std::int64_t pallets) {
    return "Количество поддонов: " + std::to_string(pallets);
}

// The caller's number format has already settled the decimals here; the length comes first, joined
// to the width by " x ".
std::string PalletSize(const std::string& length, const std::string& width) {
    return "Размер поддона: " + length + " x " + width;
}

std::string LoadedHeight(const std::string& height) {
    return "Высота паллет: " + height + " мм.";
}

std::string BundleSize(const std::string& length, const std::string& width) {
    return "Размер пачки: " + length + " x " + width;
}

std::string LastPallet(std::int64_t bundles) {
    return "На последнем поддоне: " + std::to_string(bundles) + " пачек.";
}

} // namespace Texts::Result

namespace Texts::Advice {

namespace {

// The advisor's own lines agree in number with their counts ("1 пачка", "2 пачки", "5 пачек");
// after "больше" the count takes the genitive ("больше 1 пачки"), after "даст" the accusative.
const PluralForms Bundles{"пачка", "пачки", "пачек"};
const PluralForms BundlesAfterMore{"пачки", "пачек", "пачек"};
const PluralForms BundlesGiven{"пачку", "пачки", "пачек"};

// Shared by both overhang lines. Because side is a char pointer, the literal is first wrapped in
// std::string, since adding it to a pointer would not compile. MoreOverhang("по длине", 20, n)
// gives "Свес по длине на 20 мм. больше максимального даст ", then n with its BundlesGiven form,
// then " в слое.".
std::string MoreOverhang(const char* side, std::int64_t extraMm, std::int64_t count) {
    return std::string("Свес ") + side + " на " + std::to_string(extraMm) +
           " мм. больше максимального даст " + CountWith(count, BundlesGiven) + " в слое.";
}

} // namespace

std::string BetterLayer(std::int64_t count, std::int64_t twoBlockCount) {
    return "Лучшая схема слоя: " + CountWith(count, Bundles) +
           " (схема двух блоков: " + std::to_string(twoBlockCount) + ").";
}

std::string BetterLayerNotProven(std::int64_t upperBound) {
    return "Оптимальность не доказана: не больше " + CountWith(upperBound, BundlesAfterMore) +
           " в слое.";
}

// The pallet clause appears only when pallets holds a value. Either way the line ends with exactly
// one full stop.
std::string BetterLayerTotal(std::int64_t total, std::optional<std::int64_t> pallets) {
    std::string line = "С ней всего в укладке " + CountWith(total, Bundles);
    if (pallets)
        line += ", поддонов: " + std::to_string(*pallets);
    return line + ".";
}

// Only count and total are followed by a noun, so only they go through CountWith. The two-block
// figures stand alone, in parentheses or at the end, and stay bare numbers.
std::string BetterLayerDoesNotHelp(std::int64_t count, std::int64_t twoBlockCount,
                                   std::int64_t total, std::int64_t twoBlockTotal) {
    return "Схема слоя на " + CountWith(count, BundlesGiven) +
           " (схема двух блоков: " + std::to_string(twoBlockCount) +
           ") не даст больше пачек на поддоне: из-за предельной массы " + "с ней в укладке " +
           CountWith(total, Bundles) + ", со схемой двух блоков " + std::to_string(twoBlockTotal) +
           ".";
}

std::string TwoBlocksOptimal(std::int64_t count) {
    return "Схема двух блоков оптимальна: больше " + CountWith(count, BundlesAfterMore) +
           " в слое не уложить.";
}

std::string NoBetterLayer(std::int64_t count, std::int64_t upperBound) {
    return "Лучшей схемы слоя не найдено: " + CountWith(count, Bundles) +
           ", как у схемы двух блоков (не больше " + std::to_string(upperBound) + ").";
}

std::string MoreOverhangAlongLength(std::int64_t extraMm, std::int64_t count) {
    return MoreOverhang("по длине", extraMm, count);
}

std::string MoreOverhangAlongWidth(std::int64_t extraMm, std::int64_t count) {
    return MoreOverhang("по ширине", extraMm, count);
}

} // namespace Texts::Advice
