/*
 * Keeps the user's own vehicles in the settings file. Each entry Tn holds
 * "length;width;height;payload;name", and optional figures sit beside it in the keys TnDOOR,
 * TnAXLES and TnROOM. Reading parses each entry and its figures, then checks the vehicle against
 * the standard vehicles and the own ones before it; a vehicle whose entry or any figure does not
 * read, or which is refused, is left out whole. Writing rewrites every entry and figure key, and
 * removes those of a longer old list and the figures a vehicle no longer has.
 */
#include "settings/ownvehicles.h"

#include "settings/numberedentries.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

namespace {

constexpr NumberedEntries OwnVehiclesList{OwnVehiclesSection, "T"};

constexpr const char* DoorKey = "DOOR";
constexpr const char* AxlesKey = "AXLES";
constexpr const char* RoomKey = "ROOM";

// KeyOf(2, "DOOR") is "T2DOOR"; with "" it is the entry key itself, "T2", as ReadNumberedEntries
// names it.
std::string KeyOf(std::size_t index, const char* figures) {
    std::string key = OwnVehiclesList.KeyPrefix;
    key += std::to_string(index);
    key += figures;
    return key;
}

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
    // An empty or all-space payload field means the vehicle has none, which is how
    // WriteOwnVehicles writes a missing payload.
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

// Exactly `count` numbers separated by semicolons; none when the text is not that.
std::optional<std::vector<double>> Numbers(std::string_view text, std::size_t count) {
    std::vector<double> numbers;
    for (std::size_t i = 0; i < count; ++i) {
        const std::optional<std::string_view> field =
            i + 1 < count ? TakeField(text) : std::optional(text);
        const std::optional<double> number = field ? EntryNumber(*field) : std::nullopt;
        if (!number)
            return std::nullopt;
        numbers.push_back(*number);
    }
    return numbers;
}

// The figures beside entry `index`; false when one is there but does not read.
bool ReadFigures(const IniFile& file, std::size_t index, Vehicle& vehicle) {
    const std::string door = file.Read(OwnVehiclesSection, KeyOf(index, DoorKey), "");
    if (!door.empty()) {
        const auto n = Numbers(door, 2);
        if (!n)
            return false;
        vehicle.Door = DoorOpening{(*n)[0], (*n)[1]};
    }
    const std::string axles = file.Read(OwnVehiclesSection, KeyOf(index, AxlesKey), "");
    if (!axles.empty()) {
        const auto n = Numbers(axles, 6);
        if (!n)
            return false;
        vehicle.Axles = AxleLayout{(*n)[0], (*n)[1], (*n)[2], (*n)[3], (*n)[4], (*n)[5]};
    }
    const std::string room = file.Read(OwnVehiclesSection, KeyOf(index, RoomKey), "");
    if (!room.empty()) {
        const auto n = Numbers(room, 3);
        if (!n)
            return false;
        // Clearances must be whole millimetres from 0 to LargestVehicleMm, so the int32 casts
        // below lose nothing.
        for (const double mm : *n)
            if (!(mm >= 0 && mm <= LargestVehicleMm && mm == std::floor(mm)))
                return false;
        vehicle.LengthClearance = static_cast<std::int32_t>((*n)[0]);
        vehicle.WidthClearance = static_cast<std::int32_t>((*n)[1]);
        vehicle.HeightClearance = static_cast<std::int32_t>((*n)[2]);
    }
    return true;
}

std::string Joined(std::initializer_list<double> numbers) {
    std::string text;
    for (const double n : numbers) {
        if (!text.empty())
            text += ';';
        text += EntryNumberText(n);
    }
    return text;
}

} // namespace

std::vector<Vehicle> ReadOwnVehicles(const IniFile& file) {
    std::vector<Vehicle> known = StandardVehicles();
    std::vector<Vehicle> own;
    const std::vector<std::string> entries = ReadNumberedEntries(file, OwnVehiclesList);
    // Figures are looked up by the entry's position in the file (i + 1), not by its place in the
    // list returned, so a skipped entry does not shift the keys of those after it.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        std::optional<Vehicle> vehicle = ParseEntry(entries[i]);
        if (!vehicle || !ReadFigures(file, i + 1, *vehicle) ||
            CheckNewVehicle(known, *vehicle) != VehicleRefusal::None)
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
    // Read before COUNT is rewritten: it says how many old entries, at most 1000, may leave keys
    // to remove.
    const std::size_t before = ReadNumberedEntries(file, OwnVehiclesList).size();
    file.Write(OwnVehiclesSection, "COUNT", std::to_string(vehicles.size()));
    // Each entry, and each figure where the vehicle has it right after it; gone where it has
    // not, or the entry is no more.
    const auto set = [&file](std::size_t index, const char* figures,
                             const std::optional<std::string>& value) {
        const std::string key = KeyOf(index, figures);
        if (value)
            file.Write(OwnVehiclesSection, key, *value);
        else
            file.Remove(OwnVehiclesSection, key);
    };
    // The loop runs over the longer of the old and new lists, so an entry that is gone takes its
    // figure keys with it. With three entries before and one now, T1 and its figures are written,
    // and T2, T3 and their DOOR, AXLES and ROOM keys are removed.
    for (std::size_t i = 0; i < std::max(before, vehicles.size()); ++i) {
        const Vehicle* v = i < vehicles.size() ? &vehicles[i] : nullptr;
        set(i + 1, "",
            v ? std::optional(EntryNumberText(v->Length) + ";" + EntryNumberText(v->Width) + ";" +
                              EntryNumberText(v->Height) + ";" +
                              (v->PayloadKg ? EntryNumberText(*v->PayloadKg) : std::string()) +
                              ";" + v->Name)
              : std::nullopt);
        set(i + 1, DoorKey,
            v && v->Door ? std::optional(Joined({v->Door->Width, v->Door->Height})) : std::nullopt);
        set(i + 1, AxlesKey,
            v && v->Axles
                ? std::optional(Joined({v->Axles->KingpinMm, v->Axles->AxlesMm,
                                        v->Axles->EmptyKingpinKg, v->Axles->EmptyAxlesKg,
                                        v->Axles->KingpinLimitKg, v->Axles->AxlesLimitKg}))
                : std::nullopt);
        // ROOM is kept only when some clearance is not zero; with all three at zero the key is
        // removed.
        const bool room =
            v && (v->LengthClearance != 0 || v->WidthClearance != 0 || v->HeightClearance != 0);
        set(i + 1, RoomKey,
            room ? std::optional(Joined({static_cast<double>(v->LengthClearance),
                                         static_cast<double>(v->WidthClearance),
                                         static_cast<double>(v->HeightClearance)}))
                 : std::nullopt);
    }
}
