/*
 * Drives LoadSession through whole calculations and checks how each answer's stop point, failure
 * text and failed field relate to the calculation the session keeps. Calculate reads the typed
 * inputs and then replaces, keeps or drops the kept calculation. The per-layer vehicle plans
 * appear only after PendingWork is handed to WorkOutAdvice and the result is given back through
 * TakeAdvice. SetPictureOptions changes the kept calculation without calculating again. A second
 * Calculate overload takes a request already read by ReadRequest, together with an optional
 * vehicle.
 */
#include "shell/session.h"

#include <gtest/gtest.h>

namespace {

using Stop = SessionAnswer::Stop;

// 600 x 400 x 300 bundles on the usual pallet: 4 a layer, 6 layers, 24 bundles.
CalculationInputs Load(const char* bundlesInOrder = "") {
    CalculationInputs inputs;
    inputs.BundleLength = "600";
    inputs.BundleWidth = "400";
    inputs.BundleHeight = "300";
    inputs.BundlesInOrder = bundlesInOrder;
    return inputs;
}

// 410 x 310 x 100: 5 a layer in two blocks, 6 in the advisor's best layer; 18 layers.
CalculationInputs Advised(const char* vehicle) {
    CalculationInputs inputs;
    inputs.BundleLength = "410";
    inputs.BundleWidth = "310";
    inputs.BundleHeight = "100";
    inputs.BundlesInOrder = "500";
    inputs.Shipping.Vehicle = vehicle;
    return inputs;
}

TEST(LoadSession, TheWindowsSequenceStopsWhereTheWindowStops) {
    LoadSession session;
    // 100 bundles at 24 a pallet need 5 pallets: four full ones (96 bundles) and one holding the
    // last 4.
    const SessionAnswer first = session.Calculate(Load("100"), '.');
    ASSERT_EQ(first.Reached, Stop::Figures);
    EXPECT_EQ(first.Result->Lines.Total, "Всего в укладке 24 пачек.");
    EXPECT_EQ(first.Result->Lines.Pallets, "Количество поддонов: 5");
    EXPECT_FALSE(first.OrderError);
    EXPECT_FALSE(first.VehicleError);
    EXPECT_FALSE(first.FailedField);
    ASSERT_TRUE(session.HasCalculation());

    // Nothing to calculate, and a bundle size that is no whole number, change nothing: the
    // calculation kept before still answers the sheets.
    CalculationInputs empty = Load();
    empty.BundleHeight = "";
    EXPECT_EQ(session.Calculate(empty, '.').Reached, Stop::Nothing);
    CalculationInputs badSize = Load();
    // The letter o in place of a zero makes the width unreadable. A bundle size refused this way
    // stops before the calculation starts, so the session still holds the first calculation, as
    // its order count of 100 shows below.
    badSize.BundleWidth = "4o0";
    const SessionAnswer refused = session.Calculate(badSize, '.');
    EXPECT_EQ(refused.Reached, Stop::BeforeStart);
    EXPECT_EQ(refused.Failure, "'4o0' is not a valid integer value.");
    EXPECT_EQ(refused.FailedField, InputField::BundleWidth);
    ASSERT_TRUE(session.HasCalculation());
    EXPECT_EQ(session.Calculated().Request.BundlesInOrder, 100);

    // Any other input that does not read ends the kept calculation with no figure.
    CalculationInputs badPallet = Load();
    // Letters O in place of zeros make the pallet length unreadable. This failure is reported as a
    // floating point value and, unlike a bad bundle size, drops the kept calculation, so
    // HasCalculation turns false.
    badPallet.PalletLength = "12OO";
    const SessionAnswer noFigures = session.Calculate(badPallet, '.');
    EXPECT_EQ(noFigures.Reached, Stop::NoFigures);
    EXPECT_EQ(noFigures.Failure, "'12OO' is not a valid floating point value.");
    EXPECT_EQ(noFigures.FailedField, InputField::PalletLength);
    EXPECT_FALSE(noFigures.Result);
    EXPECT_FALSE(session.HasCalculation());
}

TEST(LoadSession, AnOrderCountOrAVehicleThatDoesNotReadFollowsTheFigures) {
    LoadSession session;
    // The order count fails to read, but the figures are still worked out. The layer line stays,
    // and only the pallet count line, which needs the order, is missing.
    CalculationInputs inputs = Load("1o0");
    inputs.Shipping.Vehicle = "ЗИЛ-130";
    const SessionAnswer answer = session.Calculate(inputs, '.');
    ASSERT_EQ(answer.Reached, Stop::Figures);
    EXPECT_EQ(answer.Result->Lines.Layers, "6 слоев по 4 пачек.");
    EXPECT_FALSE(answer.Result->Lines.Pallets);
    EXPECT_EQ(answer.OrderError, "'1o0' is not a valid integer value.");
    EXPECT_EQ(answer.FailedField, InputField::BundlesInOrder);
    EXPECT_EQ(answer.VehicleError,
              "Машины не рассчитаны: машина «ЗИЛ-130» не найдена среди известных и своих. "
              "Выберите ее заново в «Транспорт…».");
    // The unknown vehicle is not planned with the advice.
    EXPECT_FALSE(session.PendingWork().Vehicle);
}

TEST(LoadSession, TheAdviceBringsTheVehiclesOfEachLayer) {
    LoadSession session;
    ASSERT_EQ(session.Calculate(Advised("trailer"), '.').Reached, Stop::Figures);
    EXPECT_EQ(session.ShownVehicles(LayerKind::TwoBlocks), nullptr);
    // The advice is worked out from the session's pending work and then taken back. ShownVehicles
    // for a layer stays null until this is done.
    session.TakeAdvice(WorkOutAdvice(session.PendingWork()));

    // Two blocks: 90 a pallet, 6 pallets; the best layer: 108 a pallet, 5 pallets.
    const Calculation twoBlocks = session.Shown(LayerKind::TwoBlocks);
    EXPECT_EQ(twoBlocks.Plan.Total, 90);
    ASSERT_TRUE(twoBlocks.Vehicles && twoBlocks.Vehicles->Order);
    // 500 bundles in 18 layers: two blocks give 5 x 18 = 90 a pallet, and 500 / 90 rounds up to 6
    // pallets. The best layer gives 6 x 18 = 108, and 500 / 108 rounds up to 5. Either count fits
    // one trailer, so PalletsOnLast equals the whole order.
    EXPECT_EQ(twoBlocks.Vehicles->Order->PalletsOnLast, 6);
    const Calculation best = session.Shown(LayerKind::Best);
    EXPECT_EQ(best.Layer, LayerKind::Best);
    EXPECT_EQ(best.Plan.Total, 108);
    ASSERT_TRUE(best.Vehicles && best.Vehicles->Order);
    EXPECT_EQ(best.Vehicles->Order->PalletsOnLast, 5);
    EXPECT_EQ(session.ShownVehiclePlan(LayerKind::Best)->Order->PalletsOnLast, 5);
}

TEST(LoadSession, PictureOptionsChangeTheLooksAndNoFigure) {
    LoadSession session;
    CalculationInputs inputs = Advised("");
    // With AddText off, both picture texts stay empty, yet the text block is still worked out;
    // SetPictureOptions relies on it below.
    inputs.AddText = false;
    ASSERT_EQ(session.Calculate(inputs, '.').Reached, Stop::Figures);
    session.TakeAdvice(WorkOutAdvice(session.PendingWork()));
    EXPECT_TRUE(session.Calculated().PictureText.empty());
    EXPECT_TRUE(session.Calculated().BestPictureText.empty());

    // The text block was worked out all the same: the option brings it without a calculation.
    session.SetPictureOptions(clBlack, true);
    // Read by reference after SetPictureOptions, so it sees the updated kept calculation.
    const Calculation& shown = session.Calculated();
    EXPECT_EQ(shown.PictureText, shown.TextBlock);
    ASSERT_FALSE(shown.BestPictureText.empty());
    EXPECT_EQ(shown.BestPictureText.front(), "Всего в укладке 108 пачек.");
    EXPECT_EQ(shown.Request.Typed.DrawingColour, clBlack);
}

TEST(LoadSession, ARequestReadElsewhereIsRefusedByItsVehicleAsByItsLoad) {
    CalculationInputs inputs = Load("100");
    // std::get throws unless ReadRequest gave a CalculationRequest, so these inputs must read.
    const CalculationRequest request = std::get<CalculationRequest>(ReadRequest(inputs, '.'));
    VehicleChoice low;
    low.Choice.Name = "3000x1000x500";
    low.Choice.Length = 3000;
    low.Choice.Width = 1000;
    low.Choice.Height = 500;

    LoadSession session;
    // Six layers of 300 mm over a 150 mm pallet make the 1950 mm loaded height in the message, far
    // above the 500 mm inside this vehicle.
    const RequestOutcome refused = session.Calculate(request, low, AdviceWanted::No);
    ASSERT_TRUE(std::holds_alternative<VehicleFailure>(refused));
    EXPECT_EQ(std::get<VehicleFailure>(refused).Message,
              "Поддон с грузом высотой 1950 мм выше машины «3000x1000x500» (500 мм внутри)");

    // With no vehicle and advice wanted, the same request is calculated, carries advice and
    // becomes the session's kept calculation.
    const RequestOutcome done = session.Calculate(request, std::nullopt, AdviceWanted::Yes);
    ASSERT_TRUE(std::holds_alternative<Calculation>(done));
    EXPECT_TRUE(std::get<Calculation>(done).Advice);
    EXPECT_TRUE(session.HasCalculation());
}

} // namespace
