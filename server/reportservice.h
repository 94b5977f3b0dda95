#pragma once

#include "outputs/reportfiles.h"
#include "server/problems.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>

// POST /api/v1/report: a request document in, by the report's own run, out either the very
// object stowly-cli --json prints for it or one of the files stowly-cli writes for it, made by
// the same maker; or the problem that stopped it, naming the member at fault.

// A file of the report the API answers, by the name ?output= gives it.
struct ReportOutput {
    std::string_view Name;
    std::string_view MediaType;
    // None for the JSON report itself.
    std::optional<ReportFile> File;
};
inline constexpr ReportOutput ReportOutputs[] = {
    {"json", "application/json", std::nullopt},
    {"pdf", "application/pdf", ReportFile::Pdf},
    {"png", "image/png", ReportFile::Png},
    {"svg", "image/svg+xml", ReportFile::Svg},
    {"pattern-csv", "text/csv; charset=utf-8", ReportFile::PatternCsv},
    {"pattern-json", "application/json", ReportFile::PatternJson},
    {"labels-pdf", "application/pdf", ReportFile::Labels},
    {"plan-svg", "image/svg+xml", ReportFile::PlanSvg},
    {"truck-plan-svg", "image/svg+xml", ReportFile::TruckPlanSvg},
};

// The output of that name; none for a name the API has no file for.
const ReportOutput* ReportOutputNamed(std::string_view name);
// The output an Accept header asks for: the first of its media types the API answers (the
// JSON for */* and for no header); none when it names none of them.
const ReportOutput* ReportOutputAccepted(std::string_view accept);

struct ReportBody {
    std::string Content;
    std::string_view MediaType;
};
using ReportAnswer = std::variant<ReportBody, Problem>;

ReportAnswer ReportFor(const std::string& document, const ReportOutput& output);
