/*
 * Keeps the user's own pallets in the settings file as entries "length;width;tare;name", read back
 * beside the standard pallets.
 */
#include "settings/ownpallets.h"

#include "settings/numberedentries.h"

#include <optional>
#include <string>
#include <string_view>

namespace {

constexpr NumberedEntries OwnPalletsList{OwnPalletsSection, "P"};

std::optional<PalletPreset> ParseEntry(std::string_view entry) {
    std::optional<double> numbers[3];
    for (std::optional<double>& number : numbers) {
        const std::optional<std::string_view> field = TakeField(entry);
        // Three numbers must come first, each ended by a semicolon; the rest, semicolons included,
        // is the name with its leading spaces dropped.
        number = field ? EntryNumber(*field) : std::nullopt;
        if (!number)
            return std::nullopt;
    }
    while (!entry.empty() && entry.front() == ' ')
        entry.remove_prefix(1);
    return PalletPreset{std::string(entry), *numbers[0], *numbers[1], *numbers[2]};
}

} // namespace

std::vector<PalletPreset> ReadOwnPallets(const IniFile& file) {
    // Each entry is checked against the standard pallets and every own one accepted before it. One
    // that does not parse or that CheckNewPallet refuses is skipped, and the rest still load.
    std::vector<PalletPreset> known = StandardPallets();
    std::vector<PalletPreset> own;
    for (const std::string& entry : ReadNumberedEntries(file, OwnPalletsList)) {
        const std::optional<PalletPreset> pallet = ParseEntry(entry);
        if (!pallet || CheckNewPallet(known, *pallet) != PalletRefusal::None)
            continue;
        known.push_back(*pallet);
        own.push_back(*pallet);
    }
    return own;
}

void WriteOwnPallets(IniFile& file, const std::vector<PalletPreset>& pallets) {
    std::vector<std::string> entries;
    for (const PalletPreset& pallet : pallets)
        entries.push_back(EntryNumberText(pallet.Length) + ";" + EntryNumberText(pallet.Width) +
                          ";" + EntryNumberText(pallet.TareKg) + ";" + pallet.Name);
    WriteNumberedEntries(file, OwnPalletsList, entries);
}
