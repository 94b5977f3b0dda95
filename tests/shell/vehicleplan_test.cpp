#include "shell/vehicleplan.h"

#include "sheets/vehicledrawing.h"
#include "tests/support/calculatetexts.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// 600 x 400 x 150 bundles on a euro pallet, 2 m high with the pallet: 4 a layer, 12 layers,
// 48 bundles, a loaded pallet 1950 mm high.
CalculationInputs Euro(const char* bundlesInOrder = "") {
    CalculationInputs inputs;
    inputs.BundleLength = "600";
    inputs.BundleWidth = "400";
    inputs.BundleHeight = "150";
    inputs.BundlesInOrder = bundlesInOrder;
    return inputs;
}

const Vehicle& Named(const char* key) {
    const Vehicle* vehicle = FindVehicle(StandardVehicles(), key);
    if (vehicle == nullptr)
        throw std::runtime_error(key);
    return *vehicle;
}

VehiclePlan Planned(const CalculationInputs& inputs, VehicleChoice choice) {
    const Calculation c = CalculateTexts(inputs, '.', AdviceWanted::No);
    VehicleOutcome outcome = PlanVehicles(c, choice);
    if (const auto* failure = std::get_if<VehicleFailure>(&outcome))
        throw std::runtime_error(failure->Message);
    return std::get<VehiclePlan>(std::move(outcome));
}

std::string FailureOf(const CalculationInputs& inputs, VehicleChoice choice) {
    const Calculation c = CalculateTexts(inputs, '.', AdviceWanted::No);
    const VehicleOutcome outcome = PlanVehicles(c, choice);
    if (const auto* failure = std::get_if<VehicleFailure>(&outcome))
        return failure->Message;
    return "";
}

TEST(VehiclePlan, ATrailerOfEuroPalletsLinesUpAsTheTradeKnowsIt) {
    // 77 full pallets and one of 10 bundles: 78 pallets, two full trailers and 12 on the third.
    const VehiclePlan plan = Planned(Euro("3706"), {Named("trailer")});
    EXPECT_EQ(plan.FootprintLength, 1200);
    EXPECT_EQ(plan.FootprintWidth, 800);
    EXPECT_EQ(plan.LoadedHeight, 1950);
    EXPECT_EQ(plan.Capacity.FloorPallets, 33);
    EXPECT_EQ(plan.Capacity.PalletsPerVehicle, 33);
    EXPECT_EQ(plan.Capacity.LimitedBy, VehicleLimit::Floor);
    EXPECT_EQ(plan.OrderPallets, 78);
    ASSERT_TRUE(plan.Order);
    EXPECT_EQ(plan.Order->Vehicles, 3);
    EXPECT_EQ(plan.Order->PalletsOnLast, 12);
    EXPECT_EQ(plan.Lines,
              (std::vector<std::string>{
                  "Машина: Полуприцеп 13,6 м, внутри 13600 x 2480 x 2700 мм, грузоподъемность "
                  "24000 кг",
                  "Поддон с грузом: 1200 x 800 мм, высота 1950 мм",
                  "На полу: 33 поддона — 11 рядов вдоль по 3",
                  "Ярусов: 1",
                  "Грузоподъемность не проверена: масса поддона не задана",
                  "В машине: 33 поддона (предел: пол)",
                  "Машин: 3 (последняя: 12 поддонов)",
              }));
}

TEST(VehiclePlan, TheFootprintIsTheLargerOfThePalletAndItsLoad) {
    // 410 mm bundles with 50 mm allowed along the length use 30 of it: 1230 mm.
    CalculationInputs over;
    over.BundleLength = "410";
    over.BundleWidth = "300";
    over.BundleHeight = "100";
    over.LengthOverhang = "50";
    VehiclePlan plan = Planned(over, {Named("trailer")});
    EXPECT_EQ(plan.FootprintLength, 1230);
    EXPECT_EQ(plan.FootprintWidth, 800);
    // A load that stays inside the pallet's edge stands on the pallet's own footprint.
    CalculationInputs inside = over;
    inside.LengthOverhang = "-50";
    plan = Planned(inside, {Named("trailer")});
    EXPECT_EQ(plan.FootprintLength, 1200);
    // The plan's turn is the pallet's: 800 x 1200 typed is the same footprint turned.
    CalculationInputs turned = Euro();
    turned.PalletLength = "800";
    turned.PalletWidth = "1200";
    EXPECT_EQ(Planned(turned, {Named("trailer")}).Capacity.FloorPallets, 33);
}

// A table of loads through the whole step: the vehicle, the stacking, the weights, and the
// figures and limit the plan gives.
struct LoadCase {
    const char* Name;
    const char* Vehicle;
    const char* PalletLength;
    const char* PalletWidth;
    const char* MaxHeight;
    const char* BundleKg;
    std::int32_t Tiers;
    bool Side;
    std::int64_t Floor, Tiered, PerVehicle;
    VehicleLimit Limit;
};

class Loads : public ::testing::TestWithParam<LoadCase> {};

TEST_P(Loads, GiveTheirFiguresAndTheirLimit) {
    const LoadCase& k = GetParam();
    CalculationInputs inputs = Euro();
    inputs.PalletLength = k.PalletLength;
    inputs.PalletWidth = k.PalletWidth;
    inputs.MaxHeight = k.MaxHeight;
    inputs.Weights.BundleKg = k.BundleKg;
    const VehiclePlan plan = Planned(inputs, {Named(k.Vehicle), k.Tiers, k.Side});
    EXPECT_EQ(plan.Capacity.FloorPallets, k.Floor);
    EXPECT_EQ(plan.Capacity.Tiers, k.Tiered);
    EXPECT_EQ(plan.Capacity.PalletsPerVehicle, k.PerVehicle);
    EXPECT_EQ(plan.Capacity.LimitedBy, k.Limit);
    EXPECT_EQ(static_cast<std::int64_t>(plan.Floor.Placed.size()), k.Floor);
}

using L = VehicleLimit;

INSTANTIATE_TEST_SUITE_P(
    Vehicles, Loads,
    ::testing::Values(
        LoadCase{"EuroOnTheTrailer", "trailer", "1200", "800", "2000", "", 1, false, 33, 1, 33,
                 L::Floor},
        LoadCase{"IndustrialOnTheTrailer", "trailer", "1200", "1000", "2000", "", 1, false, 26, 1,
                 26, L::Floor},
        LoadCase{"EuroOnTheSwapBody", "swap", "1200", "800", "2000", "", 1, false, 18, 1, 18,
                 L::Floor},
        // Rows through the doors against any arrangement from the side.
        LoadCase{"EuroIn20FootThroughTheDoors", "20ft", "1200", "800", "2000", "", 1, false, 11, 1,
                 11, L::Floor},
        LoadCase{"EuroIn20FootFromTheSide", "20ft", "1200", "800", "2000", "", 1, true, 11, 1, 11,
                 L::Floor},
        LoadCase{"EuroIn40Foot", "40ft", "1200", "800", "2000", "", 1, false, 23, 1, 23, L::Floor},
        LoadCase{"IndustrialIn40FootHighCubeFromTheSide", "40hc", "1200", "1000", "2000", "", 1,
                 true, 21, 1, 21, L::Floor},
        // 1 m loaded pallets (850 mm of load): two fit under 2.7 m.
        LoadCase{"TwoTiers", "trailer", "1200", "800", "1000", "", 2, false, 33, 2, 66, L::Floor},
        // 1950 mm pallets: the second tier is refused by the height.
        LoadCase{"TierRefusedByHeight", "mega", "1200", "800", "2000", "", 2, false, 33, 1, 33,
                 L::Height},
        // 48 bundles of 20 kg on a 25 kg pallet: 985 kg, and 24 t takes 24 of them.
        LoadCase{"CutByPayload", "trailer", "1200", "800", "2000", "20", 1, false, 33, 1, 24,
                 L::Payload}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(VehiclePlan, RowsSayWhenLoadingFromTheSideWouldTakeMore) {
    // Through the doors a 40-foot box takes 23 euro pallets in two lanes; from the side 24.
    const VehiclePlan doors = Planned(Euro(), {Named("40ft")});
    EXPECT_EQ(doors.RowPallets, 23);
    EXPECT_EQ(doors.SidePallets, 24);
    EXPECT_NE(std::find(doors.Lines.begin(), doors.Lines.end(),
                        "При боковой загрузке на полу поместилось бы 24 поддона."),
              doors.Lines.end());
    const VehiclePlan side = Planned(Euro(), {Named("20ft"), 1, true});
    EXPECT_NE(std::find(side.Lines.begin(), side.Lines.end(),
                        "На полу: 11 поддонов при боковой загрузке (больше не уложить)"),
              side.Lines.end());
    // Where the doors take as many, no such line.
    for (const char* key : {"trailer", "20ft"})
        for (const std::string& line : Planned(Euro(), {Named(key)}).Lines)
            EXPECT_EQ(line.find("боковой"), std::string::npos) << key << ": " << line;
}

// Containers through the doors: a lane of lengthwise pallets along one wall, a lane of crosswise
// ones beside it; the order of 78 pallets fills four 40-foot boxes.
TEST(VehiclePlan, AContainerIsLoadedInLanesThroughTheDoors) {
    const VehiclePlan twenty = Planned(Euro("3706"), {Named("20ft")});
    EXPECT_NE(std::find(twenty.Lines.begin(), twenty.Lines.end(),
                        "На полу: 11 поддонов — 1 полоса вдоль по 4 и 1 полоса поперек по 7"),
              twenty.Lines.end());
    const VehiclePlan forty = Planned(Euro("3706"), {Named("40ft")});
    EXPECT_EQ(forty.Capacity.PalletsPerVehicle, 23);
    ASSERT_TRUE(forty.Order);
    EXPECT_EQ(forty.Order->Vehicles, 4);
    EXPECT_EQ(forty.Order->PalletsOnLast, 9);
}

// The plan is of the first vehicle: only the places its pallets take are loaded, and its caption
// says what set the count.
TEST(VehiclePlan, ItsDrawingLoadsTheFirstVehiclesPlacesAndNamesWhatLimitsThem) {
    // 24 t over 985 kg pallets: 24 of the trailer's 33 places.
    CalculationInputs heavy = Euro();
    heavy.Weights.BundleKg = "20";
    const VehicleFloorDrawing payload = VehicleDrawingOf(Planned(heavy, {Named("trailer")}));
    EXPECT_EQ(payload.LoadedPlaces, 24);
    EXPECT_EQ(payload.Floor.Placed.size(), 33u);
    EXPECT_EQ(payload.Texts.Caption.at(0), "На полу: 33 поддона, ярусов: 1, в машине: 24 поддона "
                                           "(предел: грузоподъемность).");
    // An order of 7 pallets fills one container of 11 places.
    const VehicleFloorDrawing order = VehicleDrawingOf(Planned(Euro("300"), {Named("20ft")}));
    EXPECT_EQ(order.LoadedPlaces, 7);
    EXPECT_EQ(order.Floor.Placed.size(), 11u);
    EXPECT_EQ(order.Texts.Caption.at(0),
              "На полу: 11 поддонов, ярусов: 1, в машине: 11 поддонов (предел: пол).");
    // Two tiers: 66 pallets stand on every one of the 33 places.
    CalculationInputs low = Euro();
    low.MaxHeight = "1000";
    const VehicleFloorDrawing tiers = VehicleDrawingOf(Planned(low, {Named("trailer"), 2, false}));
    EXPECT_EQ(tiers.LoadedPlaces, 33);
}

TEST(VehiclePlan, WithoutAnOrderThereIsNoVehicleCount) {
    const VehiclePlan plan = Planned(Euro(), {Named("trailer")});
    EXPECT_FALSE(plan.OrderPallets);
    EXPECT_FALSE(plan.Order);
    for (const std::string& line : plan.Lines)
        EXPECT_EQ(line.find("Машин:"), std::string::npos) << line;
}

TEST(VehiclePlan, AVehicleThatTakesNoPalletSaysWhyAndGivesNoFigure) {
    const Vehicle narrow{"700x5000x2000", "", 5000, 700, 2000, std::nullopt, 0};
    const Vehicle low{"Низкий", "", 5000, 2400, 1500, std::nullopt, 0};
    const Vehicle weak{"Слабый", "", 5000, 2400, 2500, 500.0, 0};
    const Vehicle zero{"Пустой", "", 0, 2400, 2500, std::nullopt, 0};
    CalculationInputs heavy = Euro();
    heavy.Weights.BundleKg = "20";
    CalculationInputs empty = Euro();
    empty.BundleHeight = "3000";
    struct Case {
        CalculationInputs Inputs;
        Vehicle V;
        const char* Message;
    };
    const Case cases[] = {
        {Euro(), narrow,
         "Поддон с грузом 1200 x 800 мм не помещается на пол машины «700x5000x2000» "
         "(5000 x 700 мм)"},
        {Euro(), low, "Поддон с грузом высотой 1950 мм выше машины «Низкий» (1500 мм внутри)"},
        {heavy, weak,
         "Поддон с грузом весит 985 кг: больше грузоподъемности машины «Слабый» (500 кг)"},
        {Euro(), zero,
         "Машина «Пустой»: размеры должны быть больше 0, грузоподъемность — больше 0 кг"},
        {empty, Named("trailer"), "На поддон не помещается ни одной пачки: машины не рассчитаны"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FailureOf(c.Inputs, {c.V}), c.Message);
}

// Loads against doors and roofs: the bundle height and the stacking height give the loaded
// pallet's height (a 150 mm pallet under whole layers); an empty message where the vehicle takes
// the load.
struct PassageCase {
    const char* Name;
    const char* Vehicle;
    const char* BundleHeight;
    const char* MaxHeight;
    bool Side;
    const char* Message;
};

class Passages : public ::testing::TestWithParam<PassageCase> {};

TEST_P(Passages, RefuseALoadTheDoorsOrTheRoofDoNotTakeWithTheReason) {
    const PassageCase& c = GetParam();
    CalculationInputs inputs = Euro();
    inputs.BundleHeight = c.BundleHeight;
    inputs.MaxHeight = c.MaxHeight;
    EXPECT_EQ(FailureOf(inputs, {Named(c.Vehicle), 1, c.Side}), c.Message);
}

INSTANTIATE_TEST_SUITE_P(
    Vehicles, Passages,
    ::testing::Values(
        // 10 layers of 215 mm: 2300 mm, and the 20-foot box opens 2261 mm high.
        PassageCase{"A2300MmLoadAndA20FootBox", "20ft", "215", "2300", false,
                    "Поддон с грузом высотой 2300 мм не проходит в двери машины «Контейнер 20 "
                    "футов» (проем 2286 x 2261 мм)"},
        PassageCase{"TenMillimetresOverTheDoor", "20ft", "303", "2271", false,
                    "Поддон с грузом высотой 2271 мм не проходит в двери машины «Контейнер 20 "
                    "футов» (проем 2286 x 2261 мм)"},
        PassageCase{"AsHighAsTheDoor", "20ft", "2111", "2261", false, ""},
        // From the side the doors play no part: 2300 mm and the room above fill 2350 mm.
        PassageCase{"FromTheSide", "20ft", "215", "2300", true, ""},
        PassageCase{"AsHighAsTheHighCubesDoor", "40hc", "2416", "2566", false, ""},
        PassageCase{"OverTheHighCubesDoor", "40hc", "2426", "2576", false,
                    "Поддон с грузом высотой 2576 мм не проходит в двери машины «Контейнер 40 "
                    "футов HC» (проем 2286 x 2566 мм)"},
        // The trailer opens its whole section: the roof and the room above it decide.
        PassageCase{"NoRoomAboveInATrailer", "trailer", "2501", "2651", false,
                    "Поддон с грузом высотой 2651 мм выше машины «Полуприцеп 13,6 м» (2700 мм "
                    "внутри, над грузом нужен зазор 50 мм)"},
        PassageCase{"JustTheRoomAboveInATrailer", "trailer", "2500", "2650", false, ""}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(VehiclePlan, AContainerNamesItsDoors) {
    const VehiclePlan box = Planned(Euro(), {Named("20ft")});
    EXPECT_NE(std::find(box.Lines.begin(), box.Lines.end(), "Проем дверей: 2286 x 2261 мм"),
              box.Lines.end());
    for (const std::string& line : Planned(Euro(), {Named("trailer")}).Lines)
        EXPECT_EQ(line.find("Проем"), std::string::npos) << line;
}

// Two pallets of 1350 mm fill a 2700 mm trailer to its roof: with no room left to lift the upper
// one, they stand one high; at 1325 mm each, two high.
TEST(VehiclePlan, TheSecondTierKeepsTheRoomAbove) {
    CalculationInputs tall = Euro();
    tall.MaxHeight = "1350";
    const VehiclePlan refused = Planned(tall, {Named("trailer"), 2, false});
    EXPECT_EQ(refused.Capacity.Tiers, 1);
    EXPECT_EQ(refused.Capacity.LimitedBy, VehicleLimit::Height);
    EXPECT_NE(std::find(refused.Lines.begin(), refused.Lines.end(),
                        "Второй ярус не помещается: два поддона по 1350 мм и зазор 50 мм над "
                        "ними выше 2700 мм внутри"),
              refused.Lines.end());
    CalculationInputs low = Euro();
    low.BundleHeight = "235";
    low.MaxHeight = "1325";
    EXPECT_EQ(Planned(low, {Named("trailer"), 2, false}).Capacity.Tiers, 2);
}

// The first vehicle's load as the plan stands it from the front wall: its centre of gravity and,
// in a trailer, what it puts on the kingpin and the axles with the empty trailer's 2.3 t and
// 4.5 t. The kingpin stands 1.6 m behind the front wall, the axles' middle 9.3 m.
TEST(VehiclePlan, TheFirstVehiclesBalanceIsGivenAndALimitItBreaksNamed) {
    // 48 bundles of 10 kg on a 25 kg pallet: 505 kg; a full trailer of 33 holds 16 665 kg with
    // its centre at 6.6 m, 10 821 kg of it on the axles.
    CalculationInputs spread = Euro("3706");
    spread.Weights.BundleKg = "10";
    const VehiclePlan full = Planned(spread, {Named("trailer")});
    ASSERT_TRUE(full.Balance);
    EXPECT_NEAR(full.Balance->CentreMm, 6600, 1e-6);
    EXPECT_TRUE(full.Balance->Exceeded.empty());
    const auto from = [](const VehiclePlan& plan, const char* first) {
        const auto at =
            std::find_if(plan.Lines.begin(), plan.Lines.end(),
                         [first](const std::string& line) { return line.find(first) == 0; });
        return std::vector<std::string>(at, plan.Lines.end());
    };
    // The answer stays last, after where the load lies.
    EXPECT_EQ(from(full, "Центр"),
              (std::vector<std::string>{"Центр тяжести груза: 6600 мм от передней стенки",
                                        "На шкворень: 8144 кг, на оси: 15321 кг",
                                        "В машине: 33 поддона (предел: пол)",
                                        "Машин: 3 (последняя: 12 поддонов)"}));
    EXPECT_TRUE(full.Warnings.empty());

    // Ten pallets of 1945 kg stand in the first rows: their centre at 2.04 m puts 20.6 t on the
    // kingpin, and no order of pallets alike moves them.
    CalculationInputs heavy = Euro("480");
    heavy.Weights.BundleKg = "40";
    const VehiclePlan front = Planned(heavy, {Named("trailer")});
    ASSERT_TRUE(front.Balance);
    EXPECT_NEAR(front.Balance->CentreMm, 2040, 1e-6);
    const std::vector<std::string> warnings = {
        "Превышена нагрузка на шкворень: 20639 кг, допустимо 12000 кг",
        "Никакой порядок погрузки этого не исправит: распределите груз иначе"};
    EXPECT_EQ(front.Warnings, (std::vector<std::string>{"Перегружен шкворень: 20639 из 12000 кг"}));
    EXPECT_EQ(
        from(front, "Центр"),
        (std::vector<std::string>{"Центр тяжести груза: 2040 мм от передней стенки",
                                  "На шкворень: 20639 кг, на оси: 5611 кг", warnings[0],
                                  warnings[1], "В машине: 12 поддонов (предел: грузоподъемность)",
                                  "Машин: 1 (последняя: 10 поддонов)"}));
    // Without weights nothing is said of the balance.
    EXPECT_FALSE(Planned(Euro("480"), {Named("trailer")}).Balance);
}

// An order's pallets for a trip: 77 full euro pallets 1950 mm high and a last one of 10 bundles,
// three layers (4 a layer): 600 mm; 505 kg full, 125 kg last with 10 kg bundles.
TEST(VehiclePlan, AnOrdersPalletsGoToATripWithTheirOwnHeightsAndWeights) {
    CalculationInputs inputs = Euro("3706");
    inputs.Weights.BundleKg = "10";
    const Calculation c = CalculateTexts(inputs, '.', AdviceWanted::No);
    const std::vector<TripPallet> pallets = OrderTripPallets(c, true, 2, 17, 5);
    ASSERT_EQ(pallets.size(), 78u);
    const VehiclePlan plan = Planned(inputs, {Named("trailer")});
    for (std::size_t i = 0; i < pallets.size(); ++i) {
        const TripPallet& p = pallets[i];
        EXPECT_EQ(p.Length, plan.FootprintLength);
        EXPECT_EQ(p.Width, plan.FootprintWidth);
        EXPECT_TRUE(p.MayStack);
        EXPECT_EQ(p.Stop, 2);
        EXPECT_EQ(p.Order, 17);
        EXPECT_EQ(p.Customer, 5);
        EXPECT_EQ(p.Height, i + 1 < pallets.size() ? 1950 : 600) << i;
        EXPECT_EQ(p.GrossKg, i + 1 < pallets.size() ? 505.0 : 125.0) << i;
    }
    // An order of whole pallets ends with a full one; no order, no pallets.
    const Calculation whole = CalculateTexts(Euro("96"), '.', AdviceWanted::No);
    const std::vector<TripPallet> two = OrderTripPallets(whole, false, 1, 0, 0);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two.back().Height, 1950);
    EXPECT_TRUE(
        OrderTripPallets(CalculateTexts(Euro(), '.', AdviceWanted::No), false, 1, 0, 0).empty());
}

TEST(VehiclePlan, TheCalculationCarriesThePlanOnceAdded) {
    Calculation c = CalculateTexts(Euro("100"), '.', AdviceWanted::No);
    EXPECT_FALSE(c.Vehicles);
    VehicleOutcome outcome = PlanVehicles(c, {Named("swap")});
    AddVehiclePlan(c, std::get<VehiclePlan>(std::move(outcome)));
    ASSERT_TRUE(c.Vehicles);
    EXPECT_EQ(c.Vehicles->Order->Vehicles, 1);
    EXPECT_EQ(c.Vehicles->Order->PalletsOnLast, 3);
}

} // namespace
