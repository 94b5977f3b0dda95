/*
 * Builds the texts every front end shares: the version line, quoted user text, the conversion and
 * settings errors, and the error report. Quoted is the piece the others build on: each conversion
 * error passes the raw text through it before adding its own words.
 */
#include "shell/texts/window.h"
#include "shell/texts.h"

#include "stowly/version.h"

namespace Texts {

std::string VersionLine(const std::string& program) {
    // The line ends in a newline, so it can be printed as it is.
    return program + " " + StowlyVersion + "\n";
}

std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Only bytes below 0x20 and 0x7F are escaped; bytes from 0x80 up pass through unchanged,
        // so multi-byte UTF-8 text such as Cyrillic stays readable. For example, "a\nb" becomes
        // 'a\x0Ab'.
        if (byte < 0x20 || byte == 0x7F) {
            // "\xNN" takes four characters plus the terminating null, which fits in eight.
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02X", byte);
            quoted += escape;
        } else {
            quoted += c;
        }
    }
    return quoted + "'";
}

std::string NotValidInteger(const std::string& text) {
    return Quoted(text) + " is not a valid integer value";
}

std::string NotValidFloat(const std::string& text) {
    return Quoted(text) + " is not a valid floating point value";
}

std::string SettingsNotRead(const std::string& path, const std::string& reason) {
    return std::string("Настройки не прочитаны: ") + path + ": " + reason;
}

std::string SettingsNotSaved(const std::string& path, const std::string& reason) {
    return std::string("Настройки не сохранены: ") + path + ": " + reason;
}

std::string ErrorReport(const std::string& message) {
    return message + ".";
}

std::string PictureTooLarge(std::int64_t mostBundles) {
    return "Слишком много пачек для схемы укладки (больше " + std::to_string(mostBundles) +
           "): схема не нарисована";
}

} // namespace Texts
