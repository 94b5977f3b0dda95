#include "server/reportservice.h"

#include "reportcore/reportrun.h"
#include "reportcore/requestdocument.h"
#include "shell/texts/server.h"

#include <sstream>
#include <string_view>
#include <utility>

namespace {

// The report writes no file for the API: what it answers is the JSON itself.
class NoFiles : public ReportFiles {
  public:
    void Write(const Options&, const Calculation&, std::pair<int, int>) override {}
};

// The option a refusal names, as the request member it came from.
constexpr std::pair<std::string_view, std::string_view> MemberOfOption[] = {
    {"--box", "box"},
    {"--per-bundle", "box.boxesPerBundle"},
    {"--boxes", "box.boxesInOrder"},
    {"--profile", "box.fluteProfile"},
    {"--pallet", "pallet"},
    {"--max-height", "maxHeightMm"},
    {"--overhang", "maxOverhang"},
    {"--bundles", "bundlesInOrder"},
    {"--color", "colour"},
    {"--box-weight", "weights.boxG"},
    {"--bundle-weight", "weights.bundleKg"},
    {"--pallet-weight", "weights.palletKg"},
    {"--max-gross", "weights.maxGrossKg"},
    {"--truck", "vehicle"},
    {"--stack", "vehicle.tiers"},
};

std::optional<std::string> FieldOf(std::string_view message) {
    for (const auto& [option, member] : MemberOfOption)
        if (message.substr(0, option.size()) == option &&
            (message.size() == option.size() || message[option.size()] == ' ' ||
             message[option.size()] == ':'))
            return std::string(member);
    return std::nullopt;
}

// The report's message without the program's name it starts with on standard error.
std::string Message(std::string text) {
    constexpr std::string_view Program = "stowly-cli: ";
    if (text.compare(0, Program.size(), Program) == 0)
        text.erase(0, Program.size());
    while (!text.empty() && (text.back() == '\n' || text.back() == '.'))
        text.pop_back();
    return text;
}

} // namespace

ReportAnswer ReportFor(const std::string& document) {
    std::vector<std::string> arguments;
    try {
        arguments = RequestArguments(document);
    } catch (const RequestError& error) {
        return Problem{400, "invalid-request", "Invalid request document",
                       Texts::Server::RequestRefused(error.what()),
                       error.Member.empty() ? std::nullopt : std::optional(error.Member)};
    } catch (const UsageError& error) {
        return Problem{400, "invalid-request", "Invalid request document",
                       Texts::Server::RequestRefused(error.what()), std::nullopt};
    }
    arguments.push_back("--json");
    std::ostringstream out, err;
    NoFiles files;
    const int status = RunReportWith(arguments, out, err, files);
    if (status == 0)
        return out.str();
    if (status == 1)
        return Problem{422, "no-bundle-size", "No bundle size", Texts::Server::NoBundleSize,
                       std::string("bundle")};
    const std::string message = Message(err.str());
    return Problem{422, "refused-input", "Input refused", Texts::Server::RequestRefused(message),
                   FieldOf(message)};
}
