/*
 * Turns a vehicle text into a Vehicle and describes a vehicle in lines. ReadVehicleText first
 * looks the text up by name in KnownVehicles, the standard vehicles followed by the user's own.
 * Only when no name matches and the text starts like a number does it read three sizes with an
 * optional payload after a colon; CheckVehicle then decides. ReadShipping wraps this for the
 * stored vehicle field.
 */
#include "shell/vehiclechoice.h"

#include "numbers/numbertext.h"
#include "planning/vehicles/vehicleload.h"
#include "shell/texts.h"

#include <cmath>

namespace {

// A text is taken for sizes when it starts like a number: a vehicle's name never does.
bool LooksLikeSizes(const std::string& text) {
    // Leading spaces and tabs are skipped; an empty or blank text counts as no sizes and ends as
    // UnknownName.
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return false;
    const char c = text[first];
    // A sign, point or comma also counts as a start, so "-1x2x3" is read as sizes rather than
    // reported as an unknown name.
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == ',';
}

} // namespace

std::vector<std::string> VehicleDetails(const Vehicle& v, char separator) {
    namespace T = Texts::Vehicles;
    const auto number = [separator](double value) { return FormatGeneral(value, separator); };
    std::vector<std::string> lines;
    // A door line is written only when the door is narrower or lower than the section; a full-size
    // door, or no door, reads as whole-section doors.
    if (v.Door && (v.Door->Width < v.Width || v.Door->Height < v.Height))
        lines.push_back(T::DoorDetails(number(v.Door->Width), number(v.Door->Height)));
    else
        lines.push_back(T::WholeSectionDoors);
    if (v.LengthClearance > 0 || v.WidthClearance > 0 || v.HeightClearance > 0)
        lines.push_back(T::RoomDetails(v.LengthClearance, v.WidthClearance, v.HeightClearance));
    else
        lines.push_back(T::NoRoomKept);
    if (v.Axles)
        lines.push_back(T::AxleDetails(number(v.Axles->KingpinMm), number(v.Axles->AxlesMm),
                                       number(v.Axles->KingpinLimitKg),
                                       number(v.Axles->AxlesLimitKg)));
    // The band is multiplied by 100 before it is shown, so 0.1 shows as 10.
    if (v.CentreBand)
        lines.push_back(T::BandDetails(number(*v.CentreBand * 100)));
    return lines;
}

std::vector<Vehicle> KnownVehicles(const std::vector<Vehicle>& own) {
    std::vector<Vehicle> table = StandardVehicles();
    table.insert(table.end(), own.begin(), own.end());
    return table;
}

VehicleRead ReadVehicleText(const std::string& text, const std::vector<Vehicle>& own,
                            char separator) {
    const std::vector<Vehicle> table = KnownVehicles(own);
    // Names are looked up before the size check, so a known name that starts with a digit is still
    // found.
    if (const Vehicle* known = FindVehicle(table, text))
        return *known;
    if (!LooksLikeSizes(text))
        return VehicleTextError::UnknownName;

    // With no colon, substr(0, npos) takes the whole text: "13600x2480x2700:24000" gives the sizes
    // "13600x2480x2700" and the payload "24000".
    const std::size_t colon = text.find(':');
    const std::string sizes = text.substr(0, colon);
    const auto first = SplitSizePair(sizes);
    // The first split takes off the length, and the second splits the rest into width and height.
    const auto rest = first ? SplitSizePair(first->second) : std::nullopt;
    if (!rest)
        return VehicleTextError::NotThreeSizes;
    Vehicle vehicle;
    vehicle.Name = sizes;
    double* targets[] = {&vehicle.Length, &vehicle.Width, &vehicle.Height};
    const std::string* texts[] = {&first->first, &rest->first, &rest->second};
    for (int i = 0; i < 3; ++i) {
        const std::optional<double> value = ReadRealEitherMark(*texts[i], separator);
        if (!value)
            return VehicleTextError::SizeNotANumber;
        *targets[i] = *value;
    }
    if (colon != std::string::npos) {
        const std::optional<double> payload = ReadRealEitherMark(text.substr(colon + 1), separator);
        // The negated comparison also rejects NaN, along with zero and negative payloads.
        if (!payload || !(*payload > 0))
            return VehicleTextError::BadPayload;
        vehicle.PayloadKg = *payload;
    }
    // A payload refusal keeps its own error; every other refusal becomes BadSize.
    const VehicleRefusal refusal = CheckVehicle(vehicle);
    if (refusal == VehicleRefusal::BadPayload)
        return VehicleTextError::BadPayload;
    if (refusal != VehicleRefusal::None)
        return VehicleTextError::BadSize;
    return vehicle;
}

std::optional<std::int32_t> ReadTiers(const std::string& text) {
    const std::optional<std::int32_t> tiers = ReadWhole(text);
    if (!tiers || *tiers < 1 || *tiers > MostTiers)
        return std::nullopt;
    return tiers;
}

ShippingChoice ReadShipping(const VehicleFields& shipping, const std::vector<Vehicle>& own,
                            char separator) {
    ShippingChoice choice;
    // An empty vehicle field means no vehicle is chosen: both Vehicle and Error stay empty.
    if (shipping.Vehicle.empty())
        return choice;
    const VehicleRead read = ReadVehicleText(shipping.Vehicle, own, separator);
    // Tiers and side loading are taken from the fields unchecked, and every kind of read error
    // gives the same unknown-vehicle report, which names the text.
    if (const auto* known = std::get_if<Vehicle>(&read))
        choice.Vehicle = VehicleChoice{*known, shipping.Tiers, shipping.SideLoading};
    else
        choice.Error = Texts::ErrorReport(Texts::Vehicles::VehicleUnknown(shipping.Vehicle));
    return choice;
}
