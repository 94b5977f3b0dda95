/*
 * Splits a multipart/form-data body into named parts by scanning the body text for its boundary
 * lines. ReadMultipartForm takes the boundary from the Content-Type parameters. Then, part by
 * part, it reads the header block up to its blank line, hands that block to PartHeaders, and takes
 * the content up to the next CRLF-plus-boundary. PartHeaders and ReadMultipartForm share
 * Parameters for the name=value pairs after a ';', and both keep to the MostParts,
 * MostPartHeaderBytes and MostBoundaryBytes caps. Any failure along the way refuses the whole body
 * rather than returning the parts read so far.
 */
#include "server/http/multipart.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace {

// At most 64 parts are kept: a boundary that would open a 65th part refuses the body.
constexpr std::size_t MostParts = 64;
constexpr std::size_t MostPartHeaderBytes = 8 << 10;
constexpr std::size_t MostBoundaryBytes = 70; // RFC 2046

std::string Lowered(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// Cuts spaces and tabs from both ends, so " a b\t" gives "a b". Text that is all blank gives an
// empty view.
std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The parameters after the first ';' of a header value: name=token or name="quoted text".
// None when a quoted text is never closed.
std::optional<std::multimap<std::string, std::string>> Parameters(std::string_view value) {
    std::multimap<std::string, std::string> parameters;
    std::size_t at = value.find(';');
    // Each pass starts just past a ';'. A ';' inside quoted text is stepped over by the quote
    // loop, so only one outside quotes starts a new pair. A piece with no '=' ends the scan and
    // keeps the pairs found so far.
    while (at != std::string_view::npos && at < value.size()) {
        ++at;
        const std::size_t equals = value.find('=', at);
        if (equals == std::string_view::npos)
            break;
        // Names are lowered so that Name= and name= both match the lookups, which use lower case.
        const std::string name = Lowered(Trimmed(value.substr(at, equals - at)));
        std::size_t next = equals + 1;
        while (next < value.size() && (value[next] == ' ' || value[next] == '\t'))
            ++next;
        std::string text;
        if (next < value.size() && value[next] == '"') {
            ++next;
            bool closed = false;
            for (; next < value.size(); ++next) {
                // A backslash takes the next character as it is, so name="a\"b" gives a"b.
                if (value[next] == '\\' && next + 1 < value.size()) {
                    text += value[++next];
                } else if (value[next] == '"') {
                    closed = true;
                    ++next;
                    break;
                } else {
                    text += value[next];
                }
            }
            if (!closed)
                return std::nullopt;
            // Anything after the closing quote, up to the next ';', is dropped.
            at = value.find(';', next);
        } else {
            // A token runs to the next ';' or to the end and is trimmed, so filename= x.txt ;
            // gives x.txt.
            at = value.find(';', next);
            text = std::string(Trimmed(value.substr(
                next, at == std::string_view::npos ? std::string_view::npos : at - next)));
        }
        parameters.emplace(name, std::move(text));
    }
    return parameters;
}

bool HasControl(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](unsigned char c) {
        // Tab, CR and LF are let through because the block's lines are joined by CRLF. Every other
        // C0 character, and DEL, refuses the block.
        return (c < 0x20 && c != '\t' && c != '\r' && c != '\n') || c == 0x7f;
    });
}

// A part's header block (its lines without the blank line after them) into the part's name,
// file name and type; none for a block that does not name the part.
std::optional<HttpFormPart> PartHeaders(std::string_view block) {
    if (block.size() > MostPartHeaderBytes || HasControl(block))
        return std::nullopt;
    HttpFormPart part;
    bool named = false;
    while (!block.empty()) {
        // Lines are split on CRLF. The last line has none, because the caller cuts the block off
        // before its blank line.
        const std::size_t end = block.find("\r\n");
        const std::string_view line = block.substr(0, end);
        block = end == std::string_view::npos ? std::string_view() : block.substr(end + 2);
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos)
            return std::nullopt;
        const std::string name = Lowered(Trimmed(line.substr(0, colon)));
        const std::string_view value = Trimmed(line.substr(colon + 1));
        // Header names are lowered, so Content-Type is taken in any case. Headers other than these
        // two are ignored.
        if (name == "content-type") {
            part.content_type = std::string(value);
        } else if (name == "content-disposition") {
            // Only a disposition of form-data is accepted. The part's name comes from its name
            // parameter, and a part without one is refused once its block is read.
            if (Lowered(Trimmed(value.substr(0, value.find(';')))) != "form-data")
                return std::nullopt;
            const auto parameters = Parameters(value);
            if (!parameters)
                return std::nullopt;
            if (const auto found = parameters->find("name"); found != parameters->end()) {
                part.name = found->second;
                named = true;
            }
            if (const auto found = parameters->find("filename"); found != parameters->end())
                part.filename = found->second;
        }
    }
    if (!named)
        return std::nullopt;
    return part;
}

} // namespace

std::optional<HttpFormParts> ReadMultipartForm(const std::string& contentType,
                                               const std::string& body) {
    const auto parameters = Parameters(contentType);
    if (!parameters)
        return std::nullopt;
    const auto given = parameters->find("boundary");
    if (given == parameters->end() || given->second.empty() ||
        given->second.size() > MostBoundaryBytes)
        return std::nullopt;
    // The delimiter is "--" plus the boundary. After the first one, each delimiter is only
    // recognised after a CRLF, so content may hold the boundary text anywhere except at the start
    // of a line.
    const std::string boundary = "--" + given->second;
    const std::string between = "\r\n" + boundary;
    const std::string_view text(body);
    // The first boundary opens the body, or a line of its own after a preamble.
    std::size_t at = text.substr(0, boundary.size()) == boundary ? 0 : text.find(between);
    if (at == std::string_view::npos)
        return std::nullopt;
    // A boundary at the very start is skipped by its own length. One found after a preamble is
    // skipped by that length plus the CRLF before it.
    at += at == 0 ? boundary.size() : between.size();
    HttpFormParts parts;
    for (;;) {
        // A "--" right after a boundary closes the form, and whatever follows it is not looked at.
        if (text.substr(at, 2) == "--")
            return parts;
        // Whitespace may follow a boundary before its line ends.
        while (at < text.size() && (text[at] == ' ' || text[at] == '\t'))
            ++at;
        // The boundary line must end in CRLF, after optional whitespace. A 65th part is refused
        // here, before any of it is read.
        if (text.substr(at, 2) != "\r\n" || parts.size() == MostParts)
            return std::nullopt;
        at += 2;
        // The header block ends at the first empty line. Its CRLFs belong neither to the headers
        // nor to the content.
        const std::size_t blank = text.find("\r\n\r\n", at);
        std::size_t headersEnd = blank;
        std::size_t contentStart = blank + 4;
        if (text.substr(at, 2) == "\r\n") {
            // A part with no headers at all has no name: refused below.
            headersEnd = at;
            contentStart = at + 2;
        }
        if (headersEnd == std::string_view::npos || headersEnd - at > MostPartHeaderBytes)
            return std::nullopt;
        std::optional<HttpFormPart> part = PartHeaders(text.substr(at, headersEnd - at));
        if (!part)
            return std::nullopt;
        // The content runs to the next CRLF-plus-boundary, and that CRLF belongs to the delimiter,
        // not the content. Trace with boundary xyz: --xyz\r\nContent-Disposition: form-data;
        // name="a"\r\n\r\nhi\r\n--xyz-- gives one part, a, with content hi, and the "--" after the
        // second delimiter returns it.
        const std::size_t next = text.find(between, contentStart);
        if (next == std::string_view::npos)
            return std::nullopt;
        part->content = std::string(text.substr(contentStart, next - contentStart));
        // The name is copied before the part is moved into parts, because the move would leave
        // part->name unusable.
        std::string name = part->name;
        parts.emplace(std::move(name), std::move(*part));
        at = next + between.size();
    }
}
