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
