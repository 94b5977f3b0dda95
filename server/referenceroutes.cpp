/*
 * Builds the three reference tables as JSON text once, when the routes are registered. It then
 * adds a GET route for each, open to Viewer and above, that answers with that fixed text.
 */
#include "server/referenceroutes.h"

#include "planning/bundlecalc.h"
#include "planning/pallets.h"
#include "server/httpanswers.h"
#include "server/jsonnumber.h"
#include "server/routes.h"
#include "shell/texts.h"
#include "shell/vehiclechoice.h"

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;

// The name as a request's pallet.name and --pallet take it: without spaces.
std::string KeyOf(const std::string& name) {
    // Drops every space and tab, not only those at the ends, so a name "A B" becomes the key "AB".
    std::string key;
    for (const char c : name)
        if (c != ' ' && c != '\t')
            key += c;
    return key;
}

std::string PalletsJson() {
    Json pallets = Json::array();
    // One entry per preset, in the order StandardPallets gives them. The title keeps the name with
    // its spaces, while the name is the key without them.
    for (const PalletPreset& pallet : StandardPallets())
        pallets.push_back({{"name", KeyOf(pallet.Name)},
                           {"title", pallet.Name},
                           {"lengthMm", JsonNumber(pallet.Length)},
                           {"widthMm", JsonNumber(pallet.Width)},
                           {"tareKg", JsonNumber(pallet.TareKg)}});
    return Json{{"pallets", pallets}}.dump();
}

std::string VehiclesJson() {
    Json vehicles = Json::array();
    for (const Vehicle& vehicle : KnownVehicles({})) {
        Json item = {{"key", vehicle.Key},
                     {"name", vehicle.Name},
                     {"lengthMm", JsonNumber(vehicle.Length)},
                     {"widthMm", JsonNumber(vehicle.Width)},
                     {"heightMm", JsonNumber(vehicle.Height)}};
        // A vehicle without a payload gets no payloadKg member at all, rather than a null.
        if (vehicle.PayloadKg)
            item["payloadKg"] = JsonNumber(*vehicle.PayloadKg);
        // ordered_json keeps insertion order, so this member comes after payloadKg when that is
        // present. It is written as the plain value, not through JsonNumber.
        item["lengthClearanceMm"] = vehicle.LengthClearance;
        vehicles.push_back(std::move(item));
    }
    return Json{{"vehicles", vehicles}}.dump();
}

std::string FluteProfilesJson() {
    Json profiles = Json::array();
    // Each profile the texts list, in their order, with the thickness FluteThickness gives for it.
    for (const char* profile : Texts::FluteProfiles)
        profiles.push_back(
            {{"name", profile}, {"thicknessMm", JsonNumber(FluteThickness(profile, '.'))}});
    return Json{{"fluteProfiles", profiles}}.dump();
}

} // namespace

void AddReferenceRoutes(Routes& routes) {
    // The tables are the program's own and never change while it runs: made once.
    const auto fixed = [](std::string json) {
        // The lambda owns its copy of the text, so every request sends the same string and ignores
        // the request and the caller.
        return [json = std::move(json)](const HttpRequest&, HttpResponse& response,
                                        const TokenHolder&) { AnswerJson(response, json); };
    };
    routes.Get("/api/v1/pallets", Role::Viewer, fixed(PalletsJson()));
    routes.Get("/api/v1/vehicles", Role::Viewer, fixed(VehiclesJson()));
    routes.Get("/api/v1/flute-profiles", Role::Viewer, fixed(FluteProfilesJson()));
}
