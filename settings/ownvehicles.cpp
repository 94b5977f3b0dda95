#include "settings/ownvehicles.h"

#include "settings/numberedentries.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

namespace {

constexpr NumberedEntries OwnVehiclesList{OwnVehiclesSection, "T"};

std::optional<Vehicle> ParseEntry(std::string_view entry) {
    Vehicle vehicle;
    for (double* size : {&vehicle.Length, &vehicle.Width, &vehicle.Height}) {
        const std::optional<std::string_view> field = TakeField(entry);
        const std::optional<double> number = field ? EntryNumber(*field) : std::nullopt;
        if (!number)
            return std::nullopt;
        *size = *number;
    }
    const std::optional<std::string_view> payload = TakeField(entry);
    if (!payload)
        return std::nullopt;
    if (payload->find_first_not_of(' ') != std::string_view::npos) {
        vehicle.PayloadKg = EntryNumber(*payload);
        if (!vehicle.PayloadKg)
            return std::nullopt;
    }
    while (!entry.empty() && entry.front() == ' ')
        entry.remove_prefix(1);
    vehicle.Name = std::string(entry);
    return vehicle;
}

} // namespace

std::vector<Vehicle> ReadOwnVehicles(const IniFile& file) {
    std::vector<Vehicle> known = StandardVehicles();
    std::vector<Vehicle> own;
    for (const std::string& entry : ReadNumberedEntries(file, OwnVehiclesList)) {
        const std::optional<Vehicle> vehicle = ParseEntry(entry);
        if (!vehicle || CheckNewVehicle(known, *vehicle) != VehicleRefusal::None)
            continue;
        known.push_back(*vehicle);
        own.push_back(*vehicle);
    }
    return own;
}

void WriteOwnVehicles(IniFile& file, const std::vector<Vehicle>& vehicles) {
    std::vector<std::string> entries;
    for (const Vehicle& v : vehicles)
        entries.push_back(EntryNumberText(v.Length) + ";" + EntryNumberText(v.Width) + ";" +
                          EntryNumberText(v.Height) + ";" +
                          (v.PayloadKg ? EntryNumberText(*v.PayloadKg) : std::string()) + ";" +
                          v.Name);
    WriteNumberedEntries(file, OwnVehiclesList, entries);
}
