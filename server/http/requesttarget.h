#pragma once

#include "server/http/httpmessage.h"

#include <optional>
#include <string>
#include <string_view>

// The request line's target taken apart: the path with its %XX escapes decoded and the query's
// parameters. A target that is not a path ("/…", or "http://host/…"), an escape that is not
// two hex digits, or a NUL byte anywhere in what it decodes to, is none: a NUL cut short by a
// database would otherwise let one text pass for another.
struct RequestTarget {
    std::string Path;
    HttpParams Params;
};

std::optional<RequestTarget> ReadTarget(std::string_view target);

// %XX escapes decoded, and '+' as a space where `plusIsSpace`; none for a malformed escape or a
// NUL.
std::optional<std::string> DecodeEscapes(std::string_view text, bool plusIsSpace);
