#include "numbers/numbertext.h"

#include "numbers/numberform.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <version>

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

std::optional<std::string> CountDigits(std::string_view text) {
    // The spaces a group of thousands is set off by, as UTF-8.
    constexpr std::string_view GroupSpaces[] = {" ", "\xC2\xA0", "\xE2\x80\xAF", "\xE2\x80\x89"};
    const auto spaceAt = [&](std::size_t at) -> std::size_t {
        for (const std::string_view space : GroupSpaces)
            if (text.substr(at, space.size()) == space)
                return space.size();
        return 0;
    };
    std::size_t begin = 0, end = text.size();
    while (begin < end && text[begin] == ' ')
        ++begin;
    while (end > begin && text[end - 1] == ' ')
        --end;
    text = text.substr(begin, end - begin);
    std::string digits;
    std::size_t i = 0, group = 0;
    bool grouped = false;
    while (i < text.size()) {
        if (IsDigit(text[i])) {
            digits += text[i++];
            ++group;
        } else if (const std::size_t space = spaceAt(i); space > 0) {
            // Only the first group may be shorter than three digits.
            if (group == 0 || group > 3 || (grouped && group != 3))
                return std::nullopt;
            grouped = true;
            group = 0;
            i += space;
        } else {
            break;
        }
    }
    if (digits.empty() || group == 0 || (grouped && group != 3))
        return std::nullopt;
    if (i < text.size()) {
        if (text[i] != ',' && text[i] != '.')
            return std::nullopt;
        // A whole count written with a fraction: zeros only, at least one.
        const std::string_view fraction = text.substr(i + 1);
        if (fraction.empty() || fraction.find_first_not_of('0') != std::string_view::npos)
            return std::nullopt;
    }
    return digits;
}

std::optional<std::int32_t> ReadWhole(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    const std::size_t digitsStart = i;
    std::int64_t value = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        value = value * 10 + (text[i] - '0');
        // Stop before a long run of digits could overflow the accumulator.
        if (value > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1)
            return std::nullopt;
    }
    if (i == digitsStart || i != text.size())
        return std::nullopt;
    if (negative)
        value = -value;
    if (value > std::numeric_limits<std::int32_t>::max() ||
        value < std::numeric_limits<std::int32_t>::min())
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::optional<double> ReadReal(std::string_view text, char decimalSeparator) {
    double value = 0;
    if (!TryLocaleReal(text, decimalSeparator, value))
        return std::nullopt;
    return value;
}

std::optional<double> ReadRealEitherMark(std::string_view text, char decimalSeparator) {
    for (const char mark : {decimalSeparator, '.', ','})
        if (const std::optional<double> value = ReadReal(text, mark))
            return value;
    return std::nullopt;
}

std::optional<std::pair<std::string, std::string>> SplitSizePair(const std::string& text) {
    for (const std::string separator : {"x", "X", "*", "х"}) {
        const std::size_t at = text.find(separator);
        if (at != std::string::npos)
            return std::pair{text.substr(0, at), text.substr(at + separator.size())};
    }
    return std::nullopt;
}

std::pair<std::string, std::string> SplitSizePairOrSquare(const std::string& text) {
    return SplitSizePair(text).value_or(std::pair{text, text});
}

std::string FormatGeneral(double value, char decimalSeparator) {
    if (value == 0)
        return "0";
    // The platform's spelling of the values that are not finite numbers.
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value > 0 ? "INF" : "-INF";
    // to_chars never looks at the process locale, which the window switches to the user's.
    char buffer[64];
#if defined(__cpp_lib_to_chars)
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    std::string text(buffer, error == std::errc() ? end : buffer);
#else
    // printf's %g is to_chars' general format by definition; WebAssembly's locale is always C.
    std::string text(
        buffer, static_cast<std::size_t>(std::snprintf(buffer, sizeof buffer, "%.15g", value)));
#endif
    std::string mantissa = text, exponent;
    const std::size_t e = text.find('e');
    if (e != std::string::npos) {
        mantissa = text.substr(0, e);
        exponent = text.substr(e + 1);
    }
    for (char& c : mantissa)
        if (c == '.')
            c = decimalSeparator;
    if (exponent.empty())
        return mantissa;
    // "1e+20" reads as "1E20" in the field format, "1e-05" as "1E-5".
    std::string sign;
    if (exponent[0] == '+' || exponent[0] == '-') {
        if (exponent[0] == '-')
            sign = "-";
        exponent.erase(0, 1);
    }
    while (exponent.size() > 1 && exponent[0] == '0')
        exponent.erase(0, 1);
    return mantissa + "E" + sign + exponent;
}

std::string ShortestNumberTextFromDigits(double value) {
    if (std::isnan(value))
        return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value))
        return value < 0 ? "-inf" : "inf";
    // The fewest significant digits that read back exactly.
    char buffer[40];
    int precision = 0;
    for (; precision < 17; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*e", precision, value);
        if (std::strtod(buffer, nullptr) == value)
            break;
    }
    std::snprintf(buffer, sizeof buffer, "%.*e", precision, value);
    const std::string scientific = buffer;
    const std::size_t e = scientific.find('e');
    const bool negative = scientific[0] == '-';
    std::string digits;
    for (std::size_t i = negative ? 1 : 0; i < e; ++i)
        if (IsDigit(scientific[i]))
            digits += scientific[i];
    const int exponent = std::atoi(scientific.c_str() + e + 1);
    // The plain form: the digits with the point moved, zeros added where it lies outside them.
    std::string plain;
    const int whole = exponent + 1;
    if (whole <= 0) {
        plain.assign("0.");
        plain.append(static_cast<std::size_t>(-whole), '0');
        plain += digits;
    } else if (static_cast<std::size_t>(whole) >= digits.size()) {
        // A whole number is written with all its digits, as to_chars writes it, not with the
        // shortest digits padded by zeros: the value of a double that large is a whole number.
        char whole[400];
        std::snprintf(whole, sizeof whole, "%.0f", std::fabs(value));
        plain = whole;
    } else {
        plain = digits.substr(0, static_cast<std::size_t>(whole)) + "." +
                digits.substr(static_cast<std::size_t>(whole));
    }
    // to_chars writes the exponent with a sign and at least two digits.
    char exponentText[16];
    std::snprintf(exponentText, sizeof exponentText, "%02d", exponent < 0 ? -exponent : exponent);
    std::string shortScientific = digits.substr(0, 1);
    if (digits.size() > 1) {
        shortScientific += '.';
        shortScientific.append(digits, 1);
    }
    shortScientific += exponent < 0 ? "e-" : "e+";
    shortScientific += exponentText;
    const std::string& shorter = plain.size() <= shortScientific.size() ? plain : shortScientific;
    return negative ? '-' + shorter : shorter;
}

std::string ShortestNumberText(double value) {
#if defined(__cpp_lib_to_chars)
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : "0";
#else
    return ShortestNumberTextFromDigits(value);
#endif
}
