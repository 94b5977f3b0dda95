#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// A request as a route's handler sees it and the answer it fills in: plain values, read whole
// and checked by the HTTP side before any handler runs (server/http/httpserver.h). Header names
// are matched in any letter case.

struct CaseBlindLess {
    bool operator()(const std::string& a, const std::string& b) const;
};
using HttpHeaders = std::multimap<std::string, std::string, CaseBlindLess>;
using HttpParams = std::multimap<std::string, std::string>;

// One part of a multipart/form-data body: a form field, or a file with its name and type.
struct HttpFormPart {
    std::string name;
    std::string content;
    std::string filename;
    std::string content_type;
};
using HttpFormParts = std::multimap<std::string, HttpFormPart>;

struct HttpRequest {
    std::string method;
    // The path with its %XX escapes decoded, without the query.
    std::string path;
    HttpHeaders headers;
    // The query's parameters, decoded ('+' a space), in the order given.
    HttpParams params;
    // The body; empty for a multipart form, whose parts are in `files`.
    std::string body;
    HttpFormParts files;
    // The whole path, then each group of the route's pattern.
    std::vector<std::string> matches;
    // The client's address, for the log and the limits on connections.
    std::string remote_addr;

    bool has_header(const std::string& name) const;
    // The first value of the header, or an empty text.
    std::string get_header_value(const std::string& name) const;
    bool has_param(const std::string& name) const;
    std::string get_param_value(const std::string& name) const;
    bool is_multipart_form_data() const;
    bool has_file(const std::string& name) const;
    HttpFormPart get_file_value(const std::string& name) const;
};

// Where an answer too large to hold is written a piece at a time; `write` says false once the
// client has gone.
class HttpDataSink {
  public:
    virtual ~HttpDataSink() = default;
    virtual bool write(const char* data, std::size_t size) = 0;
    virtual void done() = 0;
};

// Writes the answer's body into the sink; false when it broke off. It runs on the thread the
// handler ran on, after the handler has returned.
using HttpContentProvider = std::function<bool(std::size_t offset, HttpDataSink& sink)>;

struct HttpResponse {
    int status = 200;
    HttpHeaders headers;
    std::string body;
    // Set for an answer sent in chunks as it is made; then `body` is unused.
    HttpContentProvider provider;

    bool has_header(const std::string& name) const;
    std::string get_header_value(const std::string& name) const;
    // Adds a header; a value that holds a line end is left out, so that no text a client sent
    // can start a header of its own.
    void set_header(const std::string& name, const std::string& value);
    void set_content(std::string content, const std::string& type);
    void set_chunked_content_provider(const std::string& type, HttpContentProvider make);
};
