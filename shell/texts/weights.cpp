/*
 * Builds the pallet and weight messages in Russian by joining texts the caller has already
 * formatted with fixed words and punctuation, so how kilograms and millimetres read is decided by
 * the caller.
 */
#include "shell/texts/weights.h"
#include "shell/texts.h"

namespace Texts::Weights {

std::string PalletNameTaken(const std::string& name) {
    return "Поддон с названием «" + name + "» уже есть: выберите другое название.";
}

// The name, then length by width: "A", "1200", "800" gives "A — 1200 × 800".
std::string PalletItem(const std::string& name, const std::string& length,
                       const std::string& width) {
    return name + " — " + length + " × " + width;
}

std::string OwnPalletItem(const std::string& item, const std::string& tareKg) {
    return item + ", " + tareKg + " кг";
}

std::string NotAWeight(const std::string& field, const std::string& text) {
    return field + ": «" + text + "» — нужно число не меньше 0";
}

// Unlike NotAWeight, which allows 0, a limit must be above zero.
std::string NotAWeightLimit(const std::string& field, const std::string& text) {
    return field + ": «" + text + "» — нужно число больше 0";
}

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
    // The words come from the header's Net, Gross and Kg constants, so this line uses the same
    // words as any other text that names them.
    return label + ": " + Net + " " + netKg + " " + Kg + ", " + Gross + " " + grossKg + " " + Kg;
}

} // namespace Texts::Weights
