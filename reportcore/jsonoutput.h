#pragma once

#include "shell/calculation.h"

#include <ostream>
#include <string>

// The result as one JSON object on one line, as docs/report.schema.json describes it; with
// `advice`, the advisor's best layer, overhang advice and lines too (null without).
// A JSON string of the text. Text from a settings file or the command line may be malformed
// UTF-8, which a JSON reader refuses: each byte that starts no well-formed sequence becomes
// U+FFFD, as it does on the picture.
std::string JsonString(const std::string& text);

void PrintJson(const Calculation& result, bool advice, std::ostream& out);
