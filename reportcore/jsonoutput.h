#pragma once

#include "shell/calculation.h"
#include "shell/request.h"
#include "shell/vehicleresult.h"

#include <optional>
#include <ostream>
#include <string>

// A JSON string of the text. Text from a settings file or the command line may be malformed
// UTF-8, which a JSON reader refuses: each byte that starts no well-formed sequence becomes
// U+FFFD, as it does on the picture.
std::string JsonString(const std::string& text);

// A load as a request document (docs/request.schema.json): the request as read, the vehicle
// planned for and whether the advice is asked. A report's "inputs" are this of its own load, so
// that the document sent back gives the same report; the plant server answers a load changed
// by a product as one too.
std::string RequestJson(const CalculationRequest& request,
                        const std::optional<VehicleChoice>& vehicle, bool advice);

// The result as one JSON object on one line, as docs/report.schema.json describes it; with
// `advice`, the advisor's best layer, overhang advice and lines too (null without).
void PrintJson(const Calculation& result, bool advice, std::ostream& out);
