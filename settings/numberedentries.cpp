/*
 * Reads and writes a list kept as COUNT and numbered keys in one settings section, and splits
 * entry texts into fields and numbers.
 */
#include "settings/numberedentries.h"

#include "numbers/numbertext.h"

#include <algorithm>

namespace {

constexpr long MaxEntries = 1000;

std::string EntryKey(const NumberedEntries& list, long index) {
    // Appended rather than prefix + ...: g++ 12 warns falsely about the concatenation.
    std::string key = list.KeyPrefix;
    key += std::to_string(index);
    return key;
}

long StoredCount(const IniFile& file, const NumberedEntries& list) {
    const std::optional<std::int32_t> count = ReadWhole(file.Read(list.Section, "COUNT", "0"));
    // A COUNT that does not read as a whole number, or is negative, reads as no entries; one over
    // 1000 reads as 1000.
    if (!count || *count < 0)
        return 0;
    return std::min(long{*count}, MaxEntries);
}

} // namespace

std::vector<std::string> ReadNumberedEntries(const IniFile& file, NumberedEntries list) {
    std::vector<std::string> entries;
    const long count = StoredCount(file, list);
    for (long i = 1; i <= count; ++i)
        entries.push_back(file.Read(list.Section, EntryKey(list, i), ""));
    return entries;
}

void WriteNumberedEntries(IniFile& file, NumberedEntries list,
                          const std::vector<std::string>& entries) {
    // A missing COUNT reads as the "\n" default, which tells a file with no list from one holding
    // an empty list; the latter is rewritten as COUNT 0.
    const bool hasList = file.Read(list.Section, "COUNT", "\n") != "\n";
    if (entries.empty() && !hasList)
        return;
    const long before = StoredCount(file, list);
    file.Write(list.Section, "COUNT", std::to_string(entries.size()));
    long index = 0;
    for (const std::string& entry : entries)
        file.Write(list.Section, EntryKey(list, ++index), entry);
    // Keys beyond the new length are removed: with five entries before and three now, P1 to P3 are
    // written and P4 and P5 removed.
    for (long i = index + 1; i <= before; ++i)
        file.Remove(list.Section, EntryKey(list, i));
}

std::optional<std::string_view> TakeField(std::string_view& entry) {
    // For "1200;800;25;Euro" the field is "1200" and the entry becomes "800;25;Euro".
    const std::size_t semicolon = entry.find(';');
    if (semicolon == std::string_view::npos)
        return std::nullopt;
    const std::string_view field = entry.substr(0, semicolon);
    entry.remove_prefix(semicolon + 1);
    return field;
}

std::optional<double> EntryNumber(std::string_view text) {
    return ReadReal(text, '.');
}

std::string EntryNumberText(double value) {
    return ShortestNumberText(value);
}
