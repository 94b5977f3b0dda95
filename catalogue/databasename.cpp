#include "catalogue/databasename.h"

#include "catalogue/catalogue.h"
#include "shell/texts.h"

#include <cctype>
#include <regex>
#include <string_view>

namespace T = Texts::Catalogue;

namespace {

constexpr std::string_view SqliteScheme = "sqlite:";
constexpr std::string_view UriSchemes[] = {"postgresql://", "postgres://"};

bool StartsWith(std::string_view text, std::string_view start) {
    return text.substr(0, start.size()) == start;
}

// The text is masked before it reaches the message, so a refused name never shows its password.
[[noreturn]] void Refuse(const std::string& text, const std::string& why) {
    throw CatalogueError(T::BadDatabaseName(MaskedDatabaseName(text), why));
}

// "%2F" and the like, as a URI writes a socket folder or a name with a space.
std::string Decoded(const std::string& text, const std::string& whole) {
    std::string decoded;
    for (std::size_t k = 0; k < text.size(); ++k) {
        if (text[k] != '%') {
            decoded += text[k];
            continue;
        }
        // A '%' needs two characters after it; "%4" at the end is refused.
        if (k + 2 >= text.size())
            Refuse(whole, T::BadPercent);
        const auto digit = [&](char c) -> int {
            if (c >= '0' && c <= '9')
                return c - '0';
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (c >= 'a' && c <= 'f')
                return c - 'a' + 10;
            Refuse(whole, T::BadPercent);
        };
        // Two hex digits, high one first: "%2F" gives 2 × 16 + 15 = 47, a '/'.
        const int value = digit(text[k + 1]) * 16 + digit(text[k + 2]);
        // "%00" would put a NUL byte into the name, which ParseDatabaseName refuses in the raw
        // text too.
        if (value == 0)
            Refuse(whole, T::BadPercent);
        decoded += static_cast<char>(value);
        k += 2;
    }
    return decoded;
}

int PortOf(const std::string& text, const std::string& whole) {
    // At most five digits keeps the sum within an int before the range is checked: "65536" has
    // five digits but is refused below, and "0" is refused as no port.
    if (text.empty() || text.size() > 5)
        Refuse(whole, T::BadPort);
    int port = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            Refuse(whole, T::BadPort);
        port = port * 10 + (c - '0');
    }
    if (port < 1 || port > 65535)
        Refuse(whole, T::BadPort);
    return port;
}

// One of the keywords both forms share; the ones outside these few are refused rather than
// dropped, so a name never means less than it says.
void Set(DatabaseName& name, const std::string& key, const std::string& value,
         const std::string& whole) {
    // Both keywords land in Host; the later one in the text wins.
    if (key == "host" || key == "hostaddr")
        name.Host = value;
    else if (key == "port")
        name.Port = PortOf(value, whole);
    else if (key == "user")
        name.User = value;
    else if (key == "password")
        name.Password = value;
    else if (key == "dbname")
        name.Database = value;
    else
        Refuse(whole, T::UnknownKeyword(key));
}

DatabaseName FromUri(const std::string& text, std::size_t schemeLength) {
    DatabaseName name;
    name.Engine = DatabaseEngine::Postgresql;
    // The query is split off first, so a '/' or '@' in it never cuts the authority or the path.
    std::string rest = text.substr(schemeLength);
    std::string query;
    if (const std::size_t mark = rest.find('?'); mark != std::string::npos) {
        query = rest.substr(mark + 1);
        rest.resize(mark);
    }
    const std::size_t slash = rest.find('/');
    std::string authority = rest.substr(0, slash);
    if (slash != std::string::npos)
        name.Database = Decoded(rest.substr(slash + 1), text);
    // The last '@' ends the user part, so an '@' in an undecoded password still leaves the host
    // after it. Decoding happens only after splitting, so "%40" or "%3A" in a user or password
    // never splits anything.
    if (const std::size_t at = authority.rfind('@'); at != std::string::npos) {
        const std::string user = authority.substr(0, at);
        authority.erase(0, at + 1);
        // The first ':' splits user from password; further colons belong to the password.
        const std::size_t colon = user.find(':');
        name.User = Decoded(user.substr(0, colon), text);
        if (colon != std::string::npos)
            name.Password = Decoded(user.substr(colon + 1), text);
    }
    std::string host = authority;
    if (StartsWith(authority, "[")) {
        // An IPv6 address, whose colons are no port's.
        const std::size_t close = authority.find(']');
        if (close == std::string::npos)
            Refuse(text, T::BadHost);
        host = authority.substr(1, close - 1);
        const std::string after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after[0] != ':')
                Refuse(text, T::BadHost);
            name.Port = PortOf(after.substr(1), text);
        }
    } else if (const std::size_t colon = authority.rfind(':'); colon != std::string::npos) {
        host = authority.substr(0, colon);
        name.Port = PortOf(authority.substr(colon + 1), text);
    }
    name.Host = Decoded(host, text);
    // Query pairs are applied after the authority, so "?port=5433" overrides a port written before
    // the path. A pair without '=' is refused as an unknown keyword.
    while (!query.empty()) {
        const std::size_t amp = query.find('&');
        const std::string pair = query.substr(0, amp);
        query = amp == std::string::npos ? "" : query.substr(amp + 1);
        const std::size_t equals = pair.find('=');
        if (equals == std::string::npos)
            Refuse(text, T::UnknownKeyword(pair));
        Set(name, pair.substr(0, equals), Decoded(pair.substr(equals + 1), text), text);
    }
    return name;
}

// libpq's keyword form: key=value pairs apart by spaces, a value in single quotes when it holds
// a space or a quote, with \' and \\ inside them.
DatabaseName FromKeywords(const std::string& text) {
    DatabaseName name;
    name.Engine = DatabaseEngine::Postgresql;
    std::size_t k = 0;
    const auto spaces = [&] {
        while (k < text.size() && std::isspace(static_cast<unsigned char>(text[k])))
            ++k;
    };
    // Each pass reads one key=value pair, and spaces are allowed on both sides of the '='. A value
    // may be empty, as in "password= user=x", where the empty value is the password.
    for (spaces(); k < text.size(); spaces()) {
        std::string key;
        while (k < text.size() &&
               (std::isalnum(static_cast<unsigned char>(text[k])) || text[k] == '_'))
            key += text[k++];
        spaces();
        if (key.empty() || k == text.size() || text[k] != '=')
            Refuse(text, T::NotAKeyword);
        ++k;
        spaces();
        std::string value;
        if (k < text.size() && text[k] == '\'') {
            for (++k;; ++k) {
                if (k >= text.size())
                    Refuse(text, T::UnclosedValue);
                if (text[k] == '\'')
                    break;
                // A backslash takes the next character literally. A backslash in the last position
                // is kept as itself, and the missing close quote is then refused.
                if (text[k] == '\\' && k + 1 < text.size())
                    ++k;
                value += text[k];
            }
            ++k;
        } else {
            while (k < text.size() && !std::isspace(static_cast<unsigned char>(text[k])))
                value += text[k++];
        }
        Set(name, key, value, text);
    }
    return name;
}

// Only text starting with lower-case letters or '_', then spaces, then '=' counts as the keyword
// form. So "./a=b" stays a path, while "data=1.sqlite" is taken as keywords and refused as an
// unknown keyword unless written "sqlite:data=1.sqlite".
bool KeywordForm(const std::string& text) {
    std::size_t k = 0;
    while (k < text.size() && std::isspace(static_cast<unsigned char>(text[k])))
        ++k;
    const std::size_t start = k;
    while (k < text.size() && (std::islower(static_cast<unsigned char>(text[k])) || text[k] == '_'))
        ++k;
    if (k == start)
        return false;
    while (k < text.size() && text[k] == ' ')
        ++k;
    return k < text.size() && text[k] == '=';
}

} // namespace

std::string MaskedDatabaseName(const std::string& text) {
    // A SQLite path has no password, so it is shown as given.
    if (!NamesPostgresql(text))
        return text;
    std::string masked = text;
    for (const std::string_view scheme : UriSchemes)
        if (StartsWith(masked, scheme)) {
            // USER:PASSWORD@ before the host; the last "@" of the authority ends it, as the
            // reader takes it.
            const std::size_t end = masked.find_first_of("/?", scheme.size());
            // The '@' is searched only before the first '/' or '?', matching how FromUri takes the
            // authority. The password runs from the first ':' after the scheme to that '@'.
            const std::size_t at = masked.rfind('@', end == std::string::npos ? end : end - 1);
            if (at != std::string::npos && at >= scheme.size()) {
                const std::size_t colon = masked.find(':', scheme.size());
                if (colon < at)
                    masked.replace(colon + 1, at - colon - 1, "***");
            }
            // A password given again in the query is masked too, up to the next '&'.
            static const std::regex query(R"(([?&]password=)[^&]*)");
            return std::regex_replace(masked, query, "$1***");
        }
    // A quoted value may hold spaces and \'.
    static const std::regex keyword(R"((^|\s)(password\s*=\s*)('(\\.|[^'\\])*'?|\S*))");
    return std::regex_replace(masked, keyword, "$1$2***");
}

bool NamesPostgresql(const std::string& text) {
    for (const std::string_view scheme : UriSchemes)
        if (StartsWith(text, scheme))
            return true;
    return KeywordForm(text);
}

DatabaseName ParseDatabaseName(const std::string& text) {
    // A NUL byte would cut the name short wherever it is handed on as a C string.
    if (text.find('\0') != std::string::npos)
        Refuse(text, T::EmptyDatabaseName);
    DatabaseName name;
    // The "sqlite:" prefix is checked first, so any path, even one that looks like a PostgreSQL
    // name, can be given that way.
    if (StartsWith(text, SqliteScheme)) {
        name.Path = text.substr(SqliteScheme.size());
    } else if (NamesPostgresql(text)) {
        for (const std::string_view scheme : UriSchemes)
            if (StartsWith(text, scheme))
                name = FromUri(text, scheme.size());
        // No URI scheme matched, so the engine is still the default SQLite, and the text is the
        // keyword form.
        if (name.Engine != DatabaseEngine::Postgresql)
            name = FromKeywords(text);
        if (name.Database.empty())
            Refuse(text, T::NoDatabase);
        return name;
    } else {
        name.Path = text;
    }
    // Both "" and a bare "sqlite:" end here with no file named.
    if (name.Path.empty())
        Refuse(text, T::EmptyDatabaseName);
    return name;
}

std::string DatabaseName::Shown() const {
    if (Engine == DatabaseEngine::Sqlite)
        return Path;
    // A socket folder would need percent-encoding in a URI, so it is written as keywords instead.
    if (!Host.empty() && Host[0] == '/') {
        // A socket folder reads best in the keyword form it is usually given in.
        std::string shown = "host=" + Host + " dbname=" + Database;
        if (!User.empty())
            shown += " user=" + User;
        if (Port != 0)
            shown.append(" port=").append(std::to_string(Port));
        return shown;
    }
    std::string shown = "postgresql://";
    if (!User.empty())
        shown += User + "@";
    // An IPv6 address is put back in brackets so its colons are not read as a port.
    shown += Host.find(':') != std::string::npos && Host[0] != '/' ? "[" + Host + "]" : Host;
    if (Port != 0)
        // Appended apart: g++ 12 takes ":" + to_string() for an overlapping copy (-Wrestrict).
        shown.append(":").append(std::to_string(Port));
    return shown + "/" + Database;
}
