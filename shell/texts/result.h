#pragma once

#include "shell/texts/window.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The result lines beside the picture and in its text block. Sizes arrive as the fields or the
// number format give them.
namespace Texts::Result {

std::string Total(std::int64_t bundles);
std::string Layers(std::int64_t layers, std::int64_t perLayer);
inline constexpr const char* BundleOffPallet = "Пачка не помещается на поддон.";
std::string Overhangs(std::int64_t alongLength, std::int64_t alongWidth);
std::string Pallets(std::int64_t pallets);
inline constexpr const char* PalletsUndetermined = "Количество поддонов: не определено";
std::string PalletSize(const std::string& length, const std::string& width);
std::string LoadedHeight(const std::string& height);
std::string BundleSize(const std::string& length, const std::string& width);
std::string LastPallet(std::int64_t bundles);

} // namespace Texts::Result

// The layer advisor's block, menu item and button.
namespace Texts::Advice {

inline constexpr const char* ShowBestLayer = "Показать лучшую схему слоя";
inline constexpr const char* ShowBestButton = "Лучшая схема";
// After a recalculation with "Лучшая схема" on, when the new load has no better layer.
inline constexpr const char* BestLayerDropped =
    "«Лучшая схема» выключена: для этой укладки она не дает больше пачек, чем два блока.";

// The advice block while the advisor works, which takes up to a few tenths of a second.
inline constexpr const char* Searching = "Ищу лучшую схему слоя…";
inline constexpr const char* NotWholeMillimetres =
    "Совет по схеме слоя: размеры пачки должны быть целыми миллиметрами.";
inline constexpr const char* NoLayerFits = "Пачка не помещается на поддон ни в одной схеме слоя.";
std::string BetterLayer(std::int64_t count, std::int64_t twoBlockCount);
inline constexpr const char* BetterLayerOptimal =
    "Больше пачек в слое не уложить: схема оптимальна.";
std::string BetterLayerNotProven(std::int64_t upperBound);
// The load with the better layer; the pallets an order fills when there is an order.
std::string BetterLayerTotal(std::int64_t total, std::optional<std::int64_t> pallets);
// A layer with more bundles that the weight limit leaves with no more a pallet.
std::string BetterLayerDoesNotHelp(std::int64_t count, std::int64_t twoBlockCount,
                                   std::int64_t total, std::int64_t twoBlockTotal);
std::string TwoBlocksOptimal(std::int64_t count);
std::string NoBetterLayer(std::int64_t count, std::int64_t upperBound);
// The search spent its work budget; the clock's variant: the safety net stopped it first, on a
// machine too slow or too busy for the budget.
inline constexpr const char* SearchStopped = "Поиск схемы остановлен: исчерпан лимит перебора.";
inline constexpr const char* SearchStoppedByClock = "Поиск схемы остановлен по времени.";
std::string MoreOverhangAlongLength(std::int64_t extraMm, std::int64_t count);
std::string MoreOverhangAlongWidth(std::int64_t extraMm, std::int64_t count);
inline constexpr const char* OverhangAdviceIncomplete =
    "Совет по свесам неполный: поиск остановлен.";
inline constexpr const char* OverhangAdviceStoppedByClock =
    "Совет по свесам неполный: поиск остановлен по времени.";

} // namespace Texts::Advice
