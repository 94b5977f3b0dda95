#pragma once

#include "settings/inifile.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A list the settings file keeps in a section of its own: COUNT and one numbered key per entry
// (P1, P2, … or T1, T2, …), the entries' texts semicolon-separated fields the caller reads.
struct NumberedEntries {
    const char* Section;
    const char* KeyPrefix;
};

// The texts of the entries in order, at most 1000: a hand-edited COUNT of millions must not make
// the start-up crawl through keys that are not there. A missing key reads as an empty text.
std::vector<std::string> ReadNumberedEntries(const IniFile& file, NumberedEntries list);

// Writes the entries, removing the keys of a longer list written before. A file that has no
// such list yet gets none for an empty one.
void WriteNumberedEntries(IniFile& file, NumberedEntries list,
                          const std::vector<std::string>& entries);

// The next field of an entry up to its semicolon, taken off the entry; none without a semicolon.
std::optional<std::string_view> TakeField(std::string_view& entry);

// A number as the file keeps it, in C notation whatever the user's locale; and back.
std::optional<double> EntryNumber(std::string_view text);
std::string EntryNumberText(double value);
