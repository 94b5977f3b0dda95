#pragma once

#include "server/problems.h"

#include <string>
#include <variant>

// POST /api/v1/report: a request document in, the very object stowly-cli --json prints for it
// out, by the report's own run; or the problem that stopped it, naming the member at fault.
using ReportAnswer = std::variant<std::string, Problem>;

ReportAnswer ReportFor(const std::string& document);
