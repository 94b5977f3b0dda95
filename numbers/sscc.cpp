/*
 * Builds GS1 Serial Shipping Container Codes. A prefix is checked first, then its count of serials
 * (the room it leaves), then a serial below that count is laid out as extension digit, prefix and
 * serial reference, and closed by the mod-10 check digit.
 */
#include "numbers/sscc.h"

#include <stdexcept>

int Gs1CheckDigit(std::string_view digits) {
    int sum = 0;
    // The rightmost digit weighs 3 and weights alternate leftwards. For "12", the sum is 2·3 + 1·1
    // = 7 and the digit is (10 − 7) % 10 = 3; the outer % 10 turns a sum ending in 0 into digit 0.
    bool three = true;
    for (auto at = digits.rbegin(); at != digits.rend(); ++at, three = !three)
        sum += (*at - '0') * (three ? 3 : 1);
    return (10 - sum % 10) % 10;
}

std::optional<Gs1PrefixProblem> CheckGs1Prefix(std::string_view prefix) {
    for (const char c : prefix)
        if (c < '0' || c > '9')
            return Gs1PrefixProblem::NotDigits;
    if (prefix.size() < MinGs1PrefixLength || prefix.size() > MaxGs1PrefixLength)
        return Gs1PrefixProblem::Length;
    return std::nullopt;
}

std::int64_t SsccCount(std::string_view prefix) {
    std::int64_t count = 1;
    for (std::size_t n = prefix.size(); n < 17; ++n)
        count *= 10;
    return count;
}

std::string Sscc(std::string_view prefix, std::int64_t serial) {
    // Rejecting a serial at or above SsccCount keeps the counter's digits within 17 − prefix
    // length, so the padding count below cannot wrap.
    if (CheckGs1Prefix(prefix) || serial < 0 || serial >= SsccCount(prefix))
        throw std::invalid_argument("no SSCC for this prefix and serial");
    // The counter as 17 - prefix digits: its first is the extension digit, the rest the serial
    // reference after the prefix.
    std::string counter = std::to_string(serial);
    // With a 7-digit prefix, serial 5 pads to "0000000005". Its first '0' leads as the extension
    // digit and "000000005" follows the prefix: 17 digits before the check digit.
    counter.insert(0, 17 - prefix.size() - counter.size(), '0');
    std::string digits = counter.substr(0, 1);
    digits.append(prefix).append(counter, 1);
    digits += static_cast<char>('0' + Gs1CheckDigit(digits));
    return digits;
}

std::string SsccText(const std::string& sscc) {
    return "(00) " + sscc;
}
