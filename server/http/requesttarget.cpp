/*
 * Turns a request target into a decoded path and query parameters. ReadTarget strips an
 * absolute-form scheme and authority, then splits the target at '?'. It decodes the path, and each
 * query name and value, through DecodeEscapes, which relies on HexValue for %XX escapes. Any bad
 * escape or decoded NUL refuses the whole target.
 */
#include "server/http/requesttarget.h"

namespace {

// Returns -1 for a character that is no hex digit, which lets DecodeEscapes refuse the escape.
int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

std::optional<std::string> DecodeEscapes(std::string_view text, bool plusIsSpace) {
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '%') {
            // An escape needs two more characters: "%4" at the end of the text is refused, while
            // "%41" gives A.
            if (i + 2 >= text.size())
                return std::nullopt;
            const int high = HexValue(text[i + 1]), low = HexValue(text[i + 2]);
            if (high < 0 || low < 0)
                return std::nullopt;
            c = static_cast<char>(high * 16 + low);
            i += 2;
        } else if (c == '+' && plusIsSpace) {
            c = ' ';
        }
        // A NUL, whether literal or decoded from %00, refuses the text.
        if (c == '\0')
            return std::nullopt;
        decoded += c;
    }
    return decoded;
}

std::optional<RequestTarget> ReadTarget(std::string_view target) {
    // The absolute form a proxy sends names this server too: only its path is ours.
    for (const std::string_view scheme : {"http://", "https://"})
        if (target.substr(0, scheme.size()) == scheme) {
            const std::size_t slash = target.find('/', scheme.size());
            target = slash == std::string_view::npos ? std::string_view("/") : target.substr(slash);
        }
    if (target.empty() || target.front() != '/')
        return std::nullopt;
    const std::size_t mark = target.find('?');
    RequestTarget read;
    // The path is decoded without plusIsSpace, so a + in it stays a +.
    std::optional<std::string> path = DecodeEscapes(target.substr(0, mark), false);
    if (!path)
        return std::nullopt;
    read.Path = std::move(*path);
    if (mark == std::string_view::npos)
        return read;
    std::string_view query = target.substr(mark + 1);
    // A fragment, if there is one, is dropped from the query.
    query = query.substr(0, query.find('#'));
    while (!query.empty()) {
        const std::size_t amp = query.find('&');
        const std::string_view pair = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
        // Empty pieces, as between && or after a trailing &, are skipped.
        if (pair.empty())
            continue;
        const std::size_t equals = pair.find('=');
        std::optional<std::string> name = DecodeEscapes(pair.substr(0, equals), true);
        // A pair without '=' gets an empty value, so ?flag gives flag with "".
        std::optional<std::string> value = DecodeEscapes(
            equals == std::string_view::npos ? std::string_view() : pair.substr(equals + 1), true);
        if (!name || !value)
            return std::nullopt;
        read.Params.emplace(std::move(*name), std::move(*value));
    }
    return read;
}
