/*
 * Decides whether a product code may be kept, giving the text of the first rule it breaks, or
 * nothing when it passes. The rules are, in order: empty, not UTF-8, holding a control character,
 * starting or ending with a space, or one of two reserved words. CodePoints decodes the bytes by
 * hand so that malformed text is refused rather than passed on.
 */
#include "server/productcode.h"

#include "shell/texts/server.h"

#include <cstdint>
#include <vector>

namespace {

// The code points of UTF-8 text; none for bytes that are not UTF-8 (overlong forms,
// surrogates and values past U+10FFFF included).
std::optional<std::vector<char32_t>> CodePoints(const std::string& text) {
    std::vector<char32_t> points;
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length: 0xxxxxxx is 1, 110xxxxx is 2, 1110xxxx is 3, 11110xxx is
        // 4; a continuation byte or 0xF8 and above gives 0.
        const int length = byte < 0x80         ? 1
                           : (byte >> 5) == 6  ? 2
                           : (byte >> 4) == 14 ? 3
                           : (byte >> 3) == 30 ? 4
                                               : 0;
        if (length == 0 || i + static_cast<std::size_t>(length) > text.size())
            return std::nullopt;
        // Keeps the lead byte's payload bits: for length 2, 0x7f >> 2 is 0x1f (five bits); for 3
        // it is 0x0f, for 4 it is 0x07.
        char32_t point = length == 1 ? byte : byte & (0x7f >> length);
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next >> 6) != 2)
                return std::nullopt;
            point = (point << 6) | (next & 0x3f);
        }
        // The least value each length may encode refuses overlong forms: C0 80 decodes to 0, below
        // 0x80, so it is refused.
        constexpr char32_t Least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (point < Least[length] || point > 0x10ffff || (point >= 0xd800 && point <= 0xdfff))
            return std::nullopt;
        points.push_back(point);
        i += static_cast<std::size_t>(length);
    }
    return points;
}

bool Control(char32_t point) {
    return point < 0x20 || (point >= 0x7f && point <= 0x9f);
}

bool Space(char32_t point) {
    return point == 0x20 || point == 0xa0 || point == 0x1680 ||
           (point >= 0x2000 && point <= 0x200b) || point == 0x2028 || point == 0x2029 ||
           point == 0x202f || point == 0x205f || point == 0x3000 || point == 0xfeff;
}

} // namespace

std::optional<std::string> ProductCodeProblem(const std::string& code) {
    namespace T = Texts::Server;
    if (code.empty())
        return T::CodeEmpty;
    const std::optional<std::vector<char32_t>> points = CodePoints(code);
    if (!points)
        return T::CodeNotUtf8;
    for (const char32_t point : *points)
        if (Control(point))
            return T::CodeControl;
    // The code is not empty here, so front and back exist; only the ends are checked, and spaces
    // inside are allowed.
    if (Space(points->front()) || Space(points->back()))
        return T::CodeSpaces;
    if (code == "export" || code == "import")
        return T::CodeReserved;
    return std::nullopt;
}
