#include "settings/ownvehicles.h"

#include "numbers/numbertext.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

namespace {

// A hand-edited COUNT of millions must not make the start-up crawl through keys that are not
// there.
constexpr long MaxOwnVehicles = 1000;

std::string EntryKey(long index) {
    std::string key = "T";
    key += std::to_string(index);
    return key;
}

long StoredCount(const IniFile& file) {
    const std::optional<std::int32_t> count =
        ReadWhole(file.Read(OwnVehiclesSection, "COUNT", "0"));
    if (!count || *count < 0)
        return 0;
    return std::min(long{*count}, MaxOwnVehicles);
}

std::string NumberText(double value) {
    return ShortestNumberText(value);
}

// The next field up to its semicolon, taken off the entry; none when there is no semicolon.
std::optional<std::string_view> TakeField(std::string_view& entry) {
    const std::size_t semicolon = entry.find(';');
    if (semicolon == std::string_view::npos)
        return std::nullopt;
    const std::string_view field = entry.substr(0, semicolon);
    entry.remove_prefix(semicolon + 1);
    return field;
}

std::optional<Vehicle> ParseEntry(std::string_view entry) {
    Vehicle vehicle;
    for (double* size : {&vehicle.Length, &vehicle.Width, &vehicle.Height}) {
        const std::optional<std::string_view> field = TakeField(entry);
        const std::optional<double> number = field ? ReadReal(*field, '.') : std::nullopt;
        if (!number)
            return std::nullopt;
        *size = *number;
    }
    const std::optional<std::string_view> payload = TakeField(entry);
    if (!payload)
        return std::nullopt;
    if (payload->find_first_not_of(' ') != std::string_view::npos) {
        vehicle.PayloadKg = ReadReal(*payload, '.');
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
    const long count = StoredCount(file);
    for (long i = 1; i <= count; ++i) {
        const std::optional<Vehicle> vehicle =
            ParseEntry(file.Read(OwnVehiclesSection, EntryKey(i), ""));
        if (!vehicle || CheckNewVehicle(known, *vehicle) != VehicleRefusal::None)
            continue;
        known.push_back(*vehicle);
        own.push_back(*vehicle);
    }
    return own;
}

void WriteOwnVehicles(IniFile& file, const std::vector<Vehicle>& vehicles) {
    const bool hasList = file.Read(OwnVehiclesSection, "COUNT", "\n") != "\n";
    if (vehicles.empty() && !hasList)
        return;
    const long before = StoredCount(file);
    file.Write(OwnVehiclesSection, "COUNT", std::to_string(vehicles.size()));
    long index = 0;
    for (const Vehicle& v : vehicles)
        file.Write(OwnVehiclesSection, EntryKey(++index),
                   NumberText(v.Length) + ";" + NumberText(v.Width) + ";" + NumberText(v.Height) +
                       ";" + (v.PayloadKg ? NumberText(*v.PayloadKg) : std::string()) + ";" +
                       v.Name);
    for (long i = index + 1; i <= before; ++i)
        file.Remove(OwnVehiclesSection, EntryKey(i));
}
