#include "shell/ownpallet.h"

#include "numbers/numbertext.h"
#include "shell/texts.h"

#include <optional>

namespace {

// Sizes and tares are typed like the other numbers; a point is taken in any locale.
bool ReadNumber(const std::string& text, char separator, double& value) {
    std::size_t begin = text.find_first_not_of(" \t");
    std::size_t end = text.find_last_not_of(" \t");
    const std::string trimmed =
        begin == std::string::npos ? std::string() : text.substr(begin, end - begin + 1);
    const std::optional<double> read = ReadRealEitherMark(trimmed, separator);
    if (read)
        value = *read;
    return read.has_value();
}

// Runs of white space made one space, none at either end, as a name is kept.
std::string Simplified(const std::string& text) {
    std::string out;
    bool space = false;
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') {
            space = !out.empty();
        } else {
            if (space)
                out += ' ';
            space = false;
            out += c;
        }
    }
    return out;
}

} // namespace

std::variant<PalletPreset, std::string> ReadOwnPallet(const OwnPalletFields& fields,
                                                      const std::vector<PalletPreset>& own,
                                                      char decimalSeparator) {
    namespace T = Texts::Weights;
    PalletPreset pallet;
    pallet.Name = Simplified(fields.Name);
    const bool sized = ReadNumber(fields.Length, decimalSeparator, pallet.Length) &&
                       ReadNumber(fields.Width, decimalSeparator, pallet.Width);
    const bool tared = ReadNumber(fields.TareKg, decimalSeparator, pallet.TareKg);
    std::vector<PalletPreset> table = StandardPallets();
    table.insert(table.end(), own.begin(), own.end());
    PalletRefusal refusal = CheckNewPallet(table, pallet);
    if (refusal == PalletRefusal::None && !sized)
        refusal = PalletRefusal::BadSize;
    if (refusal == PalletRefusal::None && !tared)
        refusal = PalletRefusal::BadTare;
    switch (refusal) {
    case PalletRefusal::None:
        break;
    case PalletRefusal::EmptyName:
        return std::string(T::EmptyPalletName);
    case PalletRefusal::NameTaken:
        return T::PalletNameTaken(pallet.Name);
    case PalletRefusal::BadSize:
        return std::string(T::BadPalletSize);
    case PalletRefusal::BadTare:
        return T::NotAWeight(T::TareKg, fields.TareKg);
    }
    return pallet;
}
