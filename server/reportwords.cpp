#include "server/reportwords.h"

#include "reportcore/requestdocument.h"
#include "shell/texts.h"
#include "shell/texts/server.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace {

namespace T = Texts::Server;

// The option a refusal names, as the request member it came from and the window's label of it;
// `value` says whether the value it repeats came from the document (an output's is the server's
// own name for the file, which means nothing to the reader).
struct OptionMember {
    std::string_view Option;
    const char* Member;
    const char* Label;
    bool Value = true;
};
const OptionMember Members[] = {
    {"--box", "box", T::BoxLabel},
    {"--per-bundle", "box.boxesPerBundle", Texts::BoxesPerBundle},
    {"--boxes", "box.boxesInOrder", Texts::BoxesInOrder},
    {"--profile", "box.fluteProfile", Texts::FluteProfile},
    {"--pallet-weight", "weights.palletKg", Texts::Weights::TareKg},
    {"--pallet", "pallet", T::PalletLabel},
    {"--max-height", "maxHeightMm", Texts::MaxStackHeight},
    {"--overhang", "maxOverhang", T::OverhangLabel},
    {"--bundles", "bundlesInOrder", Texts::BundlesInOrder},
    {"--color", "colour", Texts::Colour},
    {"--box-weight", "weights.boxG", Texts::Weights::BoxGrams},
    {"--bundle-weight", "weights.bundleKg", Texts::Weights::BundleKg},
    {"--max-gross", "weights.maxGrossKg", Texts::Weights::MaxGrossKg},
    {"--truck-plan-svg", "vehicle", Texts::Vehicles::VehicleLabel, false},
    {"--truck", "vehicle", Texts::Vehicles::VehicleLabel},
    {"--stack", "vehicle.tiers", T::TiersLabel},
    {"--side-loading", "vehicle.sideLoading", Texts::Vehicles::VehicleLabel, false},
    {"--labels", "bundlesInOrder", T::LabelsLabel, false},
};

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '.'))
        text.remove_suffix(1);
    return text;
}

// Whether the text is already the window's: Russian, or Russian with a value quoted in it.
bool InRussian(std::string_view text) {
    bool quoted = false;
    for (const char c : text) {
        if (c == '\'')
            quoted = !quoted;
        else if (!quoted && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')))
            return false;
    }
    return true;
}

// "--option value: reason" or "--option: reason" in the window's words. The value may hold
// ": " itself (a pallet's name), so every split is tried until the reason is one known.
std::optional<Problem> OptionRefusal(std::string_view message) {
    for (const OptionMember& option : Members) {
        if (message.substr(0, option.Option.size()) != option.Option)
            continue;
        std::string_view rest = message.substr(option.Option.size());
        if (rest.empty() || (rest.front() != ' ' && rest.front() != ':'))
            continue;
        const std::string_view value = rest.front() == ' ' ? rest.substr(1) : std::string_view();
        for (std::size_t split = rest.find(": "); split != std::string_view::npos;
             split = rest.find(": ", split + 1)) {
            const std::optional<std::string> reason =
                T::ReasonInRussian(std::string(rest.substr(split + 2)));
            if (!reason)
                continue;
            std::optional<std::string> text;
            if (option.Value && rest.front() == ' ')
                text = std::string(value.substr(0, split - 1));
            return Problem{
                422, "refused-input", "Input refused",
                Texts::ErrorReport(Texts::Products::FieldProblem(option.Label, text, *reason)),
                std::string(option.Member)};
        }
        return Problem{422, "refused-input", "Input refused", T::InputRefused,
                       std::string(option.Member)};
    }
    return std::nullopt;
}

} // namespace

Problem DocumentProblem(const RequestError& error) {
    std::string detail;
    switch (error.Fault) {
    case RequestFault::NotAnObject:
        detail = T::RequestMember(error.Member, T::NeedsObject);
        break;
    case RequestFault::UnknownMember:
        detail = T::RequestMember(error.Member, T::UnknownMember);
        break;
    case RequestFault::NotANumber:
        detail = T::RequestMember(error.Member, T::NeedsNumber);
        break;
    case RequestFault::NotAText:
        detail = T::RequestMember(error.Member, T::NeedsText);
        break;
    case RequestFault::NotAFlag:
        detail = T::RequestMember(error.Member, T::NeedsFlag);
        break;
    case RequestFault::TooLarge:
        detail = T::RequestTooLarge(error.Figure);
        break;
    case RequestFault::TooDeep:
        detail = T::RequestTooDeep;
        break;
    case RequestFault::NotJson:
        detail = T::RequestNotJson(error.Figure);
        break;
    case RequestFault::NumberTooLarge:
        detail = T::NumberTooLarge;
        break;
    }
    return Problem{400, "invalid-request", "Invalid request document", detail,
                   error.Member.empty() ? std::nullopt : std::optional(error.Member)};
}

Problem RefusalProblem(const std::string& message) {
    const std::string_view text = Trimmed(message);
    if (std::optional<Problem> problem = OptionRefusal(text))
        return *problem;
    // The window's own messages (a calculation that fails, a picture too large) stand as they are.
    return Problem{422, "refused-input", "Input refused",
                   InRussian(text) ? Texts::ErrorReport(std::string(text)) : T::InputRefused,
                   std::nullopt};
}
