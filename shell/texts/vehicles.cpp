/*
 * Builds the Russian sentences for shipping: the vehicle and pallet lines, the floor arrangement,
 * the reasons a vehicle takes no pallet, the kingpin, axle and centre-of-gravity checks, the
 * vehicle list items and the plan caption. Pallet, row and lane counts agree with their nouns
 * through CountWith. Sizes given as integers are formatted by Size, vehicle names are quoted by
 * Named, and every other figure arrives already formatted as a string. FloorLine is the only
 * function that walks data, merging runs of rows of one kind. LimitOf turns a VehicleLimit into
 * one of the header's limit phrases, which PlanCaption uses.
 */
#include "shell/texts/vehicles.h"

#include "planning/vehicles/floorrows.h"
#include "planning/vehicles/vehicleload.h"
#include "shell/plural.h"
#include "shell/texts.h"

namespace Texts::Vehicles {

namespace {

const PluralForms PalletForms{"поддон", "поддона", "поддонов"};
const PluralForms RowForms{"ряд", "ряда", "рядов"};
const PluralForms LaneForms{"полоса", "полосы", "полос"};

// Joins two integer millimetre figures as "1200 x 800 мм".
std::string Size(std::int64_t length, std::int64_t width) {
    return std::to_string(length) + " x " + std::to_string(width) + " мм";
}

// Wraps a vehicle name in guillemets, so every refusal quotes the name the same way.
std::string Named(const std::string& name) {
    return "«" + name + "»";
}

} // namespace

// Every pallet count in this file goes through here, so "поддон" always agrees with its number.
std::string Pallets(std::int64_t count) {
    return CountWith(count, PalletForms);
}

std::string VehicleLine(const std::string& name, const std::string& length,
                        const std::string& width, const std::string& height,
                        const std::optional<std::string>& payloadKg) {
    std::string line =
        "Машина: " + name + ", внутри " + length + " x " + width + " x " + height + " мм";
    // Without a known payload, the line ends at the inner sizes.
    if (payloadKg)
        line += ", грузоподъемность " + *payloadKg + " кг";
    return line;
}

std::string PalletLine(std::int64_t length, std::int64_t width, const std::string& height) {
    return "Поддон с грузом: " + Size(length, width) + ", высота " + height + " мм";
}

std::string FloorLine(std::int64_t pallets, const std::vector<FloorRow>& stretches) {
    std::string line = "На полу: " + Pallets(pallets);
    // The first stretch follows a dash and later ones follow a comma; the pointer is swapped after
    // the first use.
    const char* joiner = " — ";
    // The loop has no increment of its own: each branch advances i, by one for a lanes stretch and
    // by the length of the run for rows.
    for (std::size_t i = 0; i < stretches.size();) {
        const FloorRow& stretch = stretches[i];
        line += joiner;
        joiner = ", ";
        // A lanes stretch describes its lengthwise and its crosswise lanes in one phrase. Lane
        // counts agree with their noun, pallets per lane are bare, and lanes are never merged with
        // neighbouring stretches.
        if (stretch.Kind == RowKind::Lanes) {
            line += CountWith(stretch.LengthwiseLanes, LaneForms) + " вдоль по " +
                    std::to_string(stretch.PerLengthwiseLane) + " и " +
                    CountWith(stretch.CrosswiseLanes, LaneForms) + " поперек по " +
                    std::to_string(stretch.PerCrosswiseLane);
            ++i;
            continue;
        }
        // Counts how many stretches in a row share this Kind. For example, three lengthwise rows
        // after one another yield rows = 3, giving "3 ряда вдоль по 3", with the pallets per row
        // read from the first of them.
        std::size_t rows = 1;
        while (i + rows < stretches.size() && stretches[i + rows].Kind == stretch.Kind)
            ++rows;
        // Any kind other than Crosswise reaches this point and is written as "вдоль".
        line += CountWith(static_cast<std::int64_t>(rows), RowForms) +
                (stretch.Kind == RowKind::Crosswise ? " поперек по " : " вдоль по ") +
                std::to_string(stretch.Pallets);
        // Skips the whole run, so the next pass starts at the first stretch of a different kind.
        i += rows;
    }
    return line;
}

std::string SideFloorLine(std::int64_t pallets, bool proven, std::int64_t upperBound) {
    // A proven count says no more can fit. Otherwise the upper bound is quoted as the most the
    // floor could take.
    return "На полу: " + Pallets(pallets) + " при боковой загрузке" +
           (proven ? " (больше не уложить)"
                   : " (оптимальность не доказана, не больше " + std::to_string(upperBound) + ")");
}

std::string SideWouldTake(std::int64_t pallets) {
    return "При боковой загрузке на полу поместилось бы " + Pallets(pallets) + ".";
}

std::string SecondTierRefused(const std::string& loadedHeight, const std::string& innerHeight,
                              std::int32_t roomAbove) {
    // The clearance is named only when positive, so a vehicle with no room above reads as two
    // pallets simply taller than the inside.
    return "Второй ярус не помещается: два поддона по " + loadedHeight + " мм" +
           (roomAbove > 0 ? " и зазор " + std::to_string(roomAbove) + " мм над ними" : "") +
           " выше " + innerHeight + " мм внутри";
}

std::string PerVehicleLine(std::int64_t pallets, const char* limit) {
    // limit is expected to be one of the LimitFloor, LimitHeight or LimitPayload phrases, as
    // LimitOf returns, and is placed inside the brackets as given.
    return "В машине: " + Pallets(pallets) + " (" + limit + ")";
}

std::string PayloadLine(const std::string& grossKg, std::int64_t pallets) {
    return "По грузоподъемности: " + Pallets(pallets) + " по " + grossKg + " кг брутто";
}

std::string VehiclesLine(std::int64_t vehicles, std::int64_t palletsOnLast) {
    std::string line = "Машин: " + std::to_string(vehicles);
    // With no vehicles, the line stops at "Машин: 0" and the last vehicle is not mentioned.
    if (vehicles > 0)
        line += " (последняя: " + Pallets(palletsOnLast) + ")";
    return line;
}

std::string PalletOffFloor(const std::string& name, std::int64_t length, std::int64_t width,
                           std::int64_t floorLength, std::int64_t floorWidth) {
    return "Поддон с грузом " + Size(length, width) + " не помещается на пол машины " +
           Named(name) + " (" + Size(floorLength, floorWidth) + ")";
}

std::string PalletTooTall(const std::string& name, const std::string& loadedHeight,
                          const std::string& innerHeight, std::int32_t roomAbove) {
    // A positive roomAbove adds the required clearance inside the brackets; at zero, the brackets
    // hold only the inner height.
    return "Поддон с грузом высотой " + loadedHeight + " мм выше машины " + Named(name) + " (" +
           innerHeight + " мм внутри" +
           (roomAbove > 0 ? ", над грузом нужен зазор " + std::to_string(roomAbove) + " мм" : "") +
           ")";
}

std::string PalletOverDoor(const std::string& name, const std::string& loadedHeight,
                           const std::string& doorWidth, const std::string& doorHeight) {
    return "Поддон с грузом высотой " + loadedHeight + " мм не проходит в двери машины " +
           Named(name) + " (проем " + doorWidth + " x " + doorHeight + " мм)";
}

std::string PalletWiderThanDoor(const std::string& name, std::int64_t length, std::int64_t width,
                                const std::string& doorWidth, const std::string& doorHeight) {
    // The refusal says the pallet fits through the doors neither lengthwise nor crosswise, and
    // quotes both door sizes.
    return "Поддон с грузом " + Size(length, width) + " не проходит в двери машины " + Named(name) +
           " ни вдоль, ни поперек (проем " + doorWidth + " x " + doorHeight + " мм)";
}

std::string DoorLine(const std::string& width, const std::string& height) {
    return "Проем дверей: " + width + " x " + height + " мм";
}

std::string CentreLine(const std::string& centreMm) {
    return "Центр тяжести груза: " + centreMm + " мм от передней стенки";
}

std::string AxleLoadsLine(const std::string& kingpinKg, const std::string& axlesKg) {
    return "На шкворень: " + kingpinKg + " кг, на оси: " + axlesKg + " кг";
}

std::string KingpinOver(const std::string& kingpinKg, const std::string& limitKg) {
    return "Превышена нагрузка на шкворень: " + kingpinKg + " кг, допустимо " + limitKg + " кг";
}

std::string AxlesOver(const std::string& axlesKg, const std::string& limitKg) {
    return "Превышена нагрузка на оси: " + axlesKg + " кг, допустимо " + limitKg + " кг";
}

std::string KingpinLifted(const std::string& kingpinKg) {
    return "Груз у дверей поднимает шкворень с седла тягача: на шкворень " + kingpinKg + " кг";
}

std::string CentreOutOfBand(const std::string& percent, const std::string& fromMm,
                            const std::string& toMm) {
    // percent is the allowed distance from the middle as a share of the length; fromMm and toMm
    // are the band's ends measured from the front wall.
    return "Центр тяжести груза дальше " + percent + "% длины от середины: допустимо от " + fromMm +
           " до " + toMm + " мм";
}

std::string PalletTooHeavy(const std::string& name, const std::string& grossKg,
                           const std::string& payloadKg) {
    return "Поддон с грузом весит " + grossKg + " кг: больше грузоподъемности машины " +
           Named(name) + " (" + payloadKg + " кг)";
}

std::string BadVehicle(const std::string& name) {
    return "Машина " + Named(name) +
           ": размеры должны быть больше 0, грузоподъемность — больше 0 кг";
}

std::string ListItem(const std::string& key, const std::string& name, const std::string& length,
                     const std::string& width, const std::string& height,
                     const std::optional<std::string>& payloadKg, std::int32_t clearance) {
    // An empty key drops the leading "key —", the payload appears only when known, and the
    // clearance only when positive. For example, ("T1", "Фура", "13600", "2480", "2700", nullopt,
    // 0) gives "T1 — Фура — 13600 x 2480 x 2700 мм".
    std::string line = (key.empty() ? std::string() : key + " — ") + name + " — " + length + " x " +
                       width + " x " + height + " мм";
    if (payloadKg)
        line += ", " + *payloadKg + " кг";
    if (clearance > 0)
        line += ", зазор " + std::to_string(clearance) + " мм";
    return line;
}

std::string VehicleUnknown(const std::string& text) {
    return "Машины не рассчитаны: машина «" + text +
           "» не найдена среди известных и своих. Выберите ее заново в «Транспорт…»";
}

std::string DoorDetails(const std::string& width, const std::string& height) {
    return "Проем дверей " + width + " x " + height + " мм";
}

std::string RoomDetails(std::int32_t along, std::int32_t across, std::int32_t above) {
    return "Зазоры для погрузчика: " + std::to_string(along) + " мм по длине, " +
           std::to_string(across) + " мм по ширине, " + std::to_string(above) + " мм над грузом";
}

std::string AxleDetails(const std::string& kingpinMm, const std::string& axlesMm,
                        const std::string& kingpinLimitKg, const std::string& axlesLimitKg) {
    return "Шкворень в " + kingpinMm + " мм, середина осей в " + axlesMm +
           " мм от передней стенки; на шкворень до " + kingpinLimitKg + " кг, на оси до " +
           axlesLimitKg + " кг";
}

std::string BandDetails(const std::string& percent) {
    return "Центр тяжести груза — не дальше " + percent + "% длины от середины";
}

std::string KingpinOverShort(const std::string& kingpinKg, const std::string& limitKg) {
    return "Перегружен шкворень: " + kingpinKg + " из " + limitKg + " кг";
}

std::string AxlesOverShort(const std::string& axlesKg, const std::string& limitKg) {
    return "Перегружены оси: " + axlesKg + " из " + limitKg + " кг";
}

std::string KingpinLiftedShort(const std::string& kingpinKg) {
    return "Шкворень поднят: " + kingpinKg + " кг";
}

std::string CentreOutOfBandShort(const std::string& centreMm) {
    return "Центр тяжести не у середины: " + centreMm + " мм";
}

std::string ShortHeading(const std::string& name) {
    // Heading is a character pointer, so it is wrapped in std::string before joining.
    return std::string(Heading) + ": " + name;
}

std::string ChoiceItem(const std::string& name, const std::string& length, const std::string& width,
                       const std::string& height) {
    return name + " — " + length + " x " + width + " x " + height + " мм";
}

std::string PlanTitle(const std::string& name) {
    return "План загрузки: " + name;
}

std::string PlanCaption(std::int64_t floorPallets, std::int32_t tiers, std::int64_t perVehicle,
                        VehicleLimit limit) {
    // The tier count is bare, and the limit phrase comes from LimitOf, so the caption names the
    // same limit as the window's lines.
    return "На полу: " + Pallets(floorPallets) + ", ярусов: " + std::to_string(tiers) +
           ", в машине: " + Pallets(perVehicle) + " (" + LimitOf(limit) + ").";
}

const char* LimitOf(VehicleLimit limit) {
    // Height and Payload return their phrases. Floor breaks out of the switch, as does any value
    // not listed, so the final return reads every other case as the floor limit.
    switch (limit) {
    case VehicleLimit::Height:
        return LimitHeight;
    case VehicleLimit::Payload:
        return LimitPayload;
    case VehicleLimit::Floor:
        break;
    }
    return LimitFloor;
}

} // namespace Texts::Vehicles
