#include "shell/fluteprofiles.h"

#include "shell/texts.h"

#include <string_view>

namespace {

// The flute letters of a text, upper case, with the plus signs and spaces that join them left
// out: "b+c", "BC" and "B + C" are the same flutes.
std::string FluteLetters(std::string_view text) {
    std::string letters;
    for (const char c : text) {
        if (c == '+' || c == ' ')
            continue;
        if (c >= 'a' && c <= 'z')
            letters += static_cast<char>(c - 'a' + 'A');
        else if (c >= 'A' && c <= 'Z')
            letters += c;
        else
            return {}; // a digit or anything else: not a bare flute name
    }
    return letters;
}

} // namespace

std::string ListedProfile(const std::string& profile) {
    const std::string wanted = FluteLetters(profile);
    if (wanted.empty())
        return profile;
    for (const std::string_view listed : Texts::FluteProfiles) {
        const std::string_view flutes = listed.substr(0, listed.find(" - "));
        if (FluteLetters(flutes) == wanted)
            return std::string(listed);
    }
    return profile;
}
