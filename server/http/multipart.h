#pragma once

#include "server/http/httpmessage.h"

#include <optional>
#include <string>

// A multipart/form-data body (RFC 7578) taken apart into its parts by name. None for a body
// that is no such form: no boundary in the Content-Type, a part without a name, headers of a
// part past a few kilobytes or holding control characters, more parts than any form of ours
// has, or no closing boundary.
std::optional<HttpFormParts> ReadMultipartForm(const std::string& contentType,
                                               const std::string& body);
