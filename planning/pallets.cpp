/*
 * Holds the built-in pallet table and the rules for finding, matching and admitting pallets by
 * name and size. Names are compared by their normalised key, and a name with "/" also answers to
 * each of its parts. Lookup and the duplicate check in CheckNewPallet therefore share NameKeys.
 * Lookups return pointers into the table passed in, taking the first match in table order.
 */
#include "planning/pallets.h"

#include <algorithm>
#include <cmath>

namespace {

// Whole name first, then its "/" alternatives when it has more than one.
std::vector<std::string> NameKeys(std::string_view name) {
    // The whole key comes first, which CheckNewPallet relies on to spot a blank name; a name
    // without "/" has only this key.
    std::vector<std::string> keys = {PalletNameKey(name)};
    if (name.find('/') == std::string_view::npos)
        return keys;
    std::size_t begin = 0;
    // The <= lets the text after the last "/" form a part. Empty parts, as from "//" or a trailing
    // "/", are dropped. "EUR/EPAL" gives EUR/EPAL, EUR and EPAL.
    while (begin <= name.size()) {
        const std::size_t end = std::min(name.find('/', begin), name.size());
        std::string part = PalletNameKey(name.substr(begin, end - begin));
        if (!part.empty())
            keys.push_back(std::move(part));
        begin = end + 1;
    }
    return keys;
}

bool SharesAName(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    // True when any key of one name is among the keys of the other, so "EUR" clashes with
    // "EUR/EPAL".
    return std::any_of(a.begin(), a.end(), [&b](const std::string& key) {
        return std::find(b.begin(), b.end(), key) != b.end();
    });
}

} // namespace

const std::vector<PalletPreset>& StandardPallets() {
    // Built once on the first call; the reference returned stays valid for the rest of the
    // program.
    static const std::vector<PalletPreset> table = {
        {"EUR/EPAL", 1200, 800, 25},   {"EUR 2", 1200, 1000, 33},    {"EUR 3", 1000, 1200, 29},
        {"EUR 6", 800, 600, 9.5},      {"IND 1200", 1200, 1200, 35}, {"IND 1140", 1140, 1140, 30},
        {"ASIA 1100", 1100, 1100, 28}, {"US 48x40", 1219, 1016, 17}, {"US 42x42", 1067, 1067, 20},
    };
    return table;
}

std::string PalletNameKey(std::string_view name) {
    std::string key;
    key.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        // Works byte by byte; only space and tab are dropped, and other whitespace is kept.
        const auto c = static_cast<unsigned char>(name[i]);
        if (c == ' ' || c == '\t')
            continue;
        if (c >= 'a' && c <= 'z') {
            key += static_cast<char>(c - 'a' + 'A');
            continue;
        }
        // Cyrillic small letters in UTF-8: а-п D0 B0-BF, р-я D1 80-8F, ё D1 91.
        if (i + 1 < name.size()) {
            const auto next = static_cast<unsigned char>(name[i + 1]);
            if (c == 0xD0 && next >= 0xB0 && next <= 0xBF) {
                key += '\xD0';
                // Small а-п become capitals by subtracting 0x20 from the second byte: D0 B0
                // becomes D0 90.
                key += static_cast<char>(next - 0x20);
                ++i;
                continue;
            }
            if (c == 0xD1 && next >= 0x80 && next <= 0x8F) {
                // Small р-я move to the D0 row: D1 80 becomes D0 A0, the capital Р.
                key += '\xD0';
                key += static_cast<char>(next + 0x20);
                ++i;
                continue;
            }
            if (c == 0xD1 && next == 0x91) {
                key += "\xD0\x81";
                ++i;
                continue;
            }
        }
        key += static_cast<char>(c);
    }
    return key;
}

const PalletPreset* FindPallet(const std::vector<PalletPreset>& table, std::string_view name) {
    const std::string wanted = PalletNameKey(name);
    // A blank name matches nothing, rather than matching a pallet whose key is also empty.
    if (wanted.empty())
        return nullptr;
    for (const PalletPreset& pallet : table) {
        const std::vector<std::string> keys = NameKeys(pallet.Name);
        if (std::find(keys.begin(), keys.end(), wanted) != keys.end())
            return &pallet;
    }
    return nullptr;
}

const PalletPreset* PalletOfSize(const std::vector<PalletPreset>& table, double length,
                                 double width) {
    // Sides are compared exactly, so 1219 by 1016 matches US 48x40 but 1219.5 does not.
    for (const PalletPreset& pallet : table)
        if ((pallet.Length == length && pallet.Width == width) ||
            (pallet.Length == width && pallet.Width == length))
            return &pallet;
    return nullptr;
}

PalletRefusal CheckNewPallet(const std::vector<PalletPreset>& table, const PalletPreset& pallet) {
    const std::vector<std::string> keys = NameKeys(pallet.Name);
    // Checks run in this order and the first failure is returned, so a blank name is reported as
    // such even when its sizes are also bad.
    if (keys.front().empty())
        return PalletRefusal::EmptyName;
    for (const PalletPreset& existing : table)
        if (SharesAName(keys, NameKeys(existing.Name)))
            return PalletRefusal::NameTaken;
    // isfinite rejects NaN and infinities; a tare of zero is accepted.
    const auto positive = [](double v) { return std::isfinite(v) && v > 0; };
    if (!positive(pallet.Length) || !positive(pallet.Width))
        return PalletRefusal::BadSize;
    if (!std::isfinite(pallet.TareKg) || pallet.TareKg < 0)
        return PalletRefusal::BadTare;
    return PalletRefusal::None;
}
