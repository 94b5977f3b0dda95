/*
 * Implements the accessors of requests and answers. A lookup by name returns a value stored under
 * it, or an empty value when there is none. Header names compare without regard to letter case.
 * Setting content replaces both the body and any chunked provider, together with the single
 * Content-Type header.
 */
#include "server/http/httpmessage.h"

#include <algorithm>
#include <cctype>

namespace {

char Lower(char c) {
    // The cast to unsigned char keeps tolower defined for bytes above 0x7f.
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

template <typename Map> std::string FirstOf(const Map& map, const std::string& key) {
    const auto found = map.find(key);
    return found == map.end() ? std::string() : found->second;
}

std::string MediaTypeOf(const std::string& contentType) {
    // Keeps the media type before any parameters, trimmed and lowercased: " Multipart/Form-Data;
    // boundary=x" becomes "multipart/form-data". A missing header gives an empty text.
    std::string type = contentType.substr(0, contentType.find(';'));
    type.erase(type.find_last_not_of(" \t") + 1);
    type.erase(0, type.find_first_not_of(" \t"));
    std::transform(type.begin(), type.end(), type.begin(), Lower);
    return type;
}

} // namespace

bool CaseBlindLess::operator()(const std::string& a, const std::string& b) const {
    // Letters are compared lowercased, so names that differ only in case are the same key in
    // HttpHeaders.
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return Lower(x) < Lower(y); });
}

bool HttpRequest::has_header(const std::string& name) const {
    return headers.count(name) > 0;
}

std::string HttpRequest::get_header_value(const std::string& name) const {
    return FirstOf(headers, name);
}

bool HttpRequest::has_param(const std::string& name) const {
    return params.count(name) > 0;
}

std::string HttpRequest::get_param_value(const std::string& name) const {
    return FirstOf(params, name);
}

bool HttpRequest::is_multipart_form_data() const {
    return MediaTypeOf(get_header_value("Content-Type")) == "multipart/form-data";
}

bool HttpRequest::has_file(const std::string& name) const {
    return files.count(name) > 0;
}

HttpFormPart HttpRequest::get_file_value(const std::string& name) const {
    const auto found = files.find(name);
    return found == files.end() ? HttpFormPart{} : found->second;
}

bool HttpResponse::has_header(const std::string& name) const {
    return headers.count(name) > 0;
}

std::string HttpResponse::get_header_value(const std::string& name) const {
    return FirstOf(headers, name);
}

void HttpResponse::set_header(const std::string& name, const std::string& value) {
    // A name holding a line end or a colon, or a value holding CR, LF or NUL, is silently dropped.
    // The NUL must be given with an explicit length, since a plain literal would end before it.
    if (name.find_first_of("\r\n:") != std::string::npos ||
        value.find_first_of(std::string("\r\n\0", 3)) != std::string::npos)
        return;
    // Added beside any header of the same name, not in its place.
    headers.emplace(name, value);
}

void HttpResponse::set_content(std::string content, const std::string& type) {
    body = std::move(content);
    // Without a provider the body is what is sent.
    provider = nullptr;
    // Erased first so that only one Content-Type remains.
    headers.erase("Content-Type");
    set_header("Content-Type", type);
}

void HttpResponse::set_chunked_content_provider(const std::string& type, HttpContentProvider make) {
    body.clear();
    provider = std::move(make);
    headers.erase("Content-Type");
    set_header("Content-Type", type);
}
