/*
 * Builds the report's English messages. Usage fills the help template's brace marks from the
 * defaults. The other functions put a problem phrase after the option, value or request member at
 * fault, or wrap a size limit or byte position in a whole sentence.
 */
#include "shell/texts/report.h"
#include "shell/texts.h"

namespace Texts::Report {

std::string Usage(const UsageDefaults& defaults) {
    // Only the first occurrence of each mark is replaced, so each mark must appear in
    // UsageTemplate. If find returns npos, std::string::replace throws std::out_of_range.
    const std::pair<const char*, std::string> fills[] = {
        {"{pallet}", defaults.PalletLength + "x" + defaults.PalletWidth},
        {"{max-height}", defaults.MaxHeight},
        {"{profile}", defaults.FluteProfile},
        {"{colour}", defaults.Colour},
        {"{size}",
         std::to_string(defaults.PictureWidth) + "x" + std::to_string(defaults.PictureHeight)},
        {"{band}", std::to_string(defaults.TextBand)},
    };
    std::string usage = UsageTemplate;
    for (const auto& [mark, value] : fills)
        usage.replace(usage.find(mark), std::string_view(mark).size(), value);
    return usage;
}

std::string OptionError(const std::string& option, const std::string& value,
                        const std::string& problem) {
    // An empty value is shown as '' so the message still shows where the value was, as in
    // "--pallet '': problem".
    return option + " " + (value.empty() ? "''" : value) + ": " + problem;
}

std::string OptionError(const std::string& option, const std::string& problem) {
    return option + ": " + problem;
}

std::string RequestMemberProblem(const std::string& member, const std::string& problem) {
    // An empty member stands for the whole request, giving for example "the request needs an
    // object { ... }".
    return (member.empty() ? std::string("the request") : "request member " + Quoted(member)) +
           " " + problem;
}

std::string RequestTooLarge(std::size_t mostBytes) {
    return "the request is larger than " + std::to_string(mostBytes) + " bytes";
}

std::string RequestNotJson(std::size_t byte) {
    return "the request is not JSON: it breaks off or goes wrong at byte " + std::to_string(byte);
}

} // namespace Texts::Report
