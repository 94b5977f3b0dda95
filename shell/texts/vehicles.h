#pragma once

#include "shell/texts/window.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct FloorRow;
enum class VehicleLimit;
enum class BalanceLimit;

// Shipping: the vehicles an order takes and how the pallets stand in them.
namespace Texts::Vehicles {

inline constexpr const char* Heading = "Транспорт";
// The loaded pallets as the vehicle plan counts them: "1 поддон", "2 поддона", "5 поддонов".
std::string Pallets(std::int64_t count);
// "Машина: Полуприцеп 13,6 м, внутри 13600 x 2480 x 2700 мм, грузоподъемность 24000 кг"; the
// payload left out when none is known.
std::string VehicleLine(const std::string& name, const std::string& length,
                        const std::string& width, const std::string& height,
                        const std::optional<std::string>& payloadKg);
// The footprint the plan stands on the floor, and its loaded height.
std::string PalletLine(std::int64_t length, std::int64_t width, const std::string& height);
// "На полу: 33 поддона — 11 рядов вдоль по 3", "На полу: 11 поддонов — 1 полоса вдоль по 4 и
// 1 полоса поперек по 7"; the stretches in loading order, rows of one kind together.
std::string FloorLine(std::int64_t pallets, const std::vector<FloorRow>& stretches);
// A floor loaded from the side: any arrangement, proven or not.
std::string SideFloorLine(std::int64_t pallets, bool proven, std::int64_t upperBound);
// The rows of a rear-loaded floor against an arrangement loaded from the side.
std::string SideWouldTake(std::int64_t pallets);
inline constexpr const char* OneTier = "Ярусов: 1";
inline constexpr const char* TwoTiers = "Ярусов: 2";
// The room above the load is named where the vehicle keeps one.
std::string SecondTierRefused(const std::string& loadedHeight, const std::string& innerHeight,
                              std::int32_t roomAbove);
std::string PerVehicleLine(std::int64_t pallets, const char* limit);
inline constexpr const char* LimitFloor = "предел: пол";
inline constexpr const char* LimitHeight = "предел: высота";
inline constexpr const char* LimitPayload = "предел: грузоподъемность";
std::string PayloadLine(const std::string& grossKg, std::int64_t pallets);
inline constexpr const char* PayloadNotChecked =
    "Грузоподъемность не проверена: масса поддона не задана";
// "Машин: 3 (последняя: 12 поддонов)"
std::string VehiclesLine(std::int64_t vehicles, std::int64_t palletsOnLast);

// Why a vehicle takes no pallet: no figure is given then.
std::string PalletOffFloor(const std::string& name, std::int64_t length, std::int64_t width,
                           std::int64_t floorLength, std::int64_t floorWidth);
std::string PalletTooTall(const std::string& name, const std::string& loadedHeight,
                          const std::string& innerHeight, std::int32_t roomAbove);
// "Поддон с грузом высотой 2300 мм не проходит в двери машины «Контейнер 20 футов» (проем
// 2286 x 2261 мм)"
std::string PalletOverDoor(const std::string& name, const std::string& loadedHeight,
                           const std::string& doorWidth, const std::string& doorHeight);
std::string PalletWiderThanDoor(const std::string& name, std::int64_t length, std::int64_t width,
                                const std::string& doorWidth, const std::string& doorHeight);
// A door narrower than the inner section: "Проем дверей: 2286 x 2261 мм".
std::string DoorLine(const std::string& width, const std::string& height);

// Where the load's weight lies in the vehicle, for the first vehicle of an order and for each
// vehicle of a trip: "Центр тяжести груза: 6600 мм от передней стенки".
std::string CentreLine(const std::string& centreMm);
// "На шкворень: 10716 кг, на оси: 20084 кг" (with the empty trailer's share).
std::string AxleLoadsLine(const std::string& kingpinKg, const std::string& axlesKg);
// A limit the load breaks, with the figure against the limit.
std::string KingpinOver(const std::string& kingpinKg, const std::string& limitKg);
std::string AxlesOver(const std::string& axlesKg, const std::string& limitKg);
std::string KingpinLifted(const std::string& kingpinKg);
std::string CentreOutOfBand(const std::string& percent, const std::string& fromMm,
                            const std::string& toMm);
// The same, short, for a front end that shows it beside the answer:
// "Перегружен шкворень: 20639 из 12000 кг".
std::string KingpinOverShort(const std::string& kingpinKg, const std::string& limitKg);
std::string AxlesOverShort(const std::string& axlesKg, const std::string& limitKg);
std::string KingpinLiftedShort(const std::string& kingpinKg);
std::string CentreOutOfBandShort(const std::string& centreMm);
// After the broken limits, where the loading order could not help.
inline constexpr const char* NoOrderHolds =
    "Никакой порядок погрузки этого не исправит: распределите груз иначе";
std::string PalletTooHeavy(const std::string& name, const std::string& grossKg,
                           const std::string& payloadKg);
inline constexpr const char* EmptyPallet =
    "На поддон не помещается ни одной пачки: машины не рассчитаны";
std::string BadVehicle(const std::string& name);

// A line of --list-trucks: the key, the name, the inner sizes, the payload and the clearance.
std::string ListItem(const std::string& key, const std::string& name, const std::string& length,
                     const std::string& width, const std::string& height,
                     const std::optional<std::string>& payloadKg, std::int32_t clearance);

// The window's "Транспорт…" dialog.
inline constexpr const char* MenuShipping = "Транспорт…";
inline constexpr const char* DialogTitle = "Транспорт";
inline constexpr const char* VehicleLabel = "Машина";
inline constexpr const char* NoVehicle = "Не рассчитывать";
inline constexpr const char* BySizes = "Свой кузов по размерам";
inline constexpr const char* SizesLabel = "Кузов Д x Ш x В, мм[:кг]";
inline constexpr const char* SizesExample = "13600x2480x2700:24000";
inline constexpr const char* TwoTiersOption = "Поддоны в два яруса, если позволяет высота";
inline constexpr const char* SideLoadingOption = "Загрузка сбоку (тент открыт): любая расстановка";
inline constexpr const char* DialogHint =
    "Свои машины хранятся в stowly.ini рядом с программой (раздел MYTRUCKS); там же для машины "
    "T1 можно задать проем дверей (T1DOOR), шкворень и оси (T1AXLES) и зазоры (T1ROOM).";
// What the program takes the chosen vehicle to be, under the list: its doors, the forklift's
// room, its axles or the band for the centre of gravity.
std::string DoorDetails(const std::string& width, const std::string& height);
inline constexpr const char* WholeSectionDoors = "Двери открывают все сечение кузова";
std::string RoomDetails(std::int32_t along, std::int32_t across, std::int32_t above);
inline constexpr const char* NoRoomKept = "Зазоры для погрузчика не оставляются";
std::string AxleDetails(const std::string& kingpinMm, const std::string& axlesMm,
                        const std::string& kingpinLimitKg, const std::string& axlesLimitKg);
std::string BandDetails(const std::string& percent);
inline constexpr const char* SizesMissing = "Введите размеры кузова, например 13600x2480x2700.";
inline constexpr const char* SizesUnread =
    "Размеры кузова — три числа через x, в миллиметрах: длина, ширина и высота; после двоеточия "
    "можно указать грузоподъемность в килограммах.";
inline constexpr const char* SizesOutOfRange =
    "Каждый размер кузова должен быть больше 0 и не больше 200000 мм.";
inline constexpr const char* PayloadUnread =
    "Грузоподъемность после двоеточия должна быть больше 0.";
// A vehicle kept in the settings that is no longer there: the figures stand, the vehicles not.
std::string VehicleUnknown(const std::string& text);
// The window's heading of the vehicle figures: "Транспорт: Полуприцеп 13,6 м".
std::string ShortHeading(const std::string& name);
// An item of the dialog's list: the name and the inner sizes.
std::string ChoiceItem(const std::string& name, const std::string& length, const std::string& width,
                       const std::string& height);

// The vehicle plan's picture.
std::string PlanTitle(const std::string& name);
inline constexpr const char* FrontWall = "передняя стенка";
inline constexpr const char* Doors = "двери";
inline constexpr const char* LengthwiseLegend = "поддон вдоль машины";
inline constexpr const char* CrosswiseLegend = "поддон поперек (повернут)";
inline constexpr const char* FreeLegend = "свободное место";
inline constexpr const char* TooManyPallets = "Слишком много поддонов, чтобы показать каждый";
// "На полу: 19 поддонов, ярусов: 1, в машине: 16 поддонов (предел: грузоподъемность)."
std::string PlanCaption(std::int64_t floorPallets, std::int32_t tiers, std::int64_t perVehicle,
                        VehicleLimit limit);
// What set the count, as the lines name it: "предел: пол".
const char* LimitOf(VehicleLimit limit);

} // namespace Texts::Vehicles
