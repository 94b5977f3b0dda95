/*
 * Answers a report request by building the command-line arguments the report takes and running it
 * in process. RequestArguments turns the JSON document into arguments, and --json plus the
 * output's option are appended. RunReportWith then runs against in-memory streams and a KeptFile,
 * which keeps the one requested file instead of writing it. The exit status and error text become
 * a Problem; otherwise the printed JSON or the kept bytes become the body.
 */
#include "server/reportservice.h"

#include "reportcore/reportrun.h"
#include "reportcore/requestdocument.h"
#include "server/reportwords.h"
#include "shell/texts/server.h"

#include <sstream>
#include <utility>

namespace {

// The option that asks the report for each file. The name beside it is the report's only: the
// file is kept, never written.
const char* OptionOf(ReportFile file) {
    // Each file kind listed in ReportOutputs has a case here; nullptr comes back only for a kind
    // outside this switch.
    switch (file) {
    case ReportFile::Pdf:
        return "--pdf";
    case ReportFile::Png:
        return "--png";
    case ReportFile::Svg:
        return "--svg";
    case ReportFile::PatternCsv:
        return "--pattern-csv";
    case ReportFile::PatternJson:
        return "--pattern-json";
    case ReportFile::Labels:
        return "--labels";
    case ReportFile::PlanSvg:
        return "--plan-svg";
    case ReportFile::TruckPlanSvg:
        return "--truck-plan-svg";
    default:
        return nullptr;
    }
}

// The report writes no file for the API: the one file asked for is kept as its bytes.
class KeptFile : public ReportFiles {
  public:
    explicit KeptFile(std::optional<ReportFile> file) : file(file) {}
    void Write(const Options& options, const Calculation& result,
               std::pair<int, int> pictureSize) override {
        // When no file was asked for (the JSON output), nothing is made and content stays empty.
        if (file)
            content = ReportFileContent(*file, options, result, pictureSize, {});
    }
    std::optional<ReportFile> file;
    std::optional<std::string> content;
};

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

} // namespace

const ReportOutput* ReportOutputNamed(std::string_view name) {
    for (const ReportOutput& output : ReportOutputs)
        if (output.Name == name)
            return &output;
    return nullptr;
}

const ReportOutput* ReportOutputAccepted(std::string_view accept) {
    // An empty or blank Accept header gets the JSON report, which is the first entry of
    // ReportOutputs.
    if (Trim(accept).empty())
        return &ReportOutputs[0];
    while (!accept.empty()) {
        const std::size_t comma = accept.find(',');
        // Ranges are taken in header order, and their parameters after ';' are dropped, so q
        // values never reorder them. For "image/png;q=0.9, application/json" the PNG is returned.
        std::string_view range = accept.substr(0, comma);
        accept = comma == std::string_view::npos ? std::string_view() : accept.substr(comma + 1);
        range = Trim(range.substr(0, range.find(';')));
        if (range == "*/*" || range == "application/*" || range == "application/json")
            return &ReportOutputs[0];
        // The files a media type names alone: the report's page, the picture.
        for (const char* name : {"pdf", "png", "svg"}) {
            // Only pdf, png and svg are tried against the media type. Every other file is
            // reachable only through ?output=.
            const ReportOutput* output = ReportOutputNamed(name);
            if (range == output->MediaType)
                return output;
        }
    }
    return nullptr;
}

ReportAnswer ReportFor(const std::string& document, const ReportOutput& output) {
    std::vector<std::string> arguments;
    try {
        arguments = RequestArguments(document);
    } catch (const RequestError& error) {
        return DocumentProblem(error);
    }
    arguments.push_back("--json");
    if (output.File) {
        // The output's name stands where the option expects a file name. KeptFile keeps the bytes,
        // so nothing is written under that name.
        arguments.push_back(OptionOf(*output.File));
        arguments.push_back(std::string(output.Name));
    }
    std::ostringstream out, err;
    KeptFile files(output.File);
    // Exit status 1 is answered as a missing bundle size. Any other non-zero status becomes a
    // refusal built from the error text.
    const int status = RunReportWith(arguments, out, err, files);
    if (status == 1)
        return Problem{422, "no-bundle-size", "No bundle size", Texts::Server::NoBundleSize,
                       std::string("bundle")};
    if (status != 0) {
        std::string message = err.str();
        constexpr std::string_view Program = "stowly-cli: ";
        // The error text arrives prefixed with "stowly-cli: ", as the program prints it, and
        // RefusalProblem takes it without that prefix.
        if (message.compare(0, Program.size(), Program) == 0)
            message.erase(0, Program.size());
        return RefusalProblem(message);
    }
    if (!output.File)
        return ReportBody{out.str(), output.MediaType};
    // A successful run that left no bytes for the requested file is answered as a server fault
    // (500), not a client one.
    if (!files.content || files.content->empty())
        return Problem{500, "file-not-made", "File not made", Texts::Server::FileNotMade,
                       std::nullopt};
    return ReportBody{std::move(*files.content), output.MediaType};
}
