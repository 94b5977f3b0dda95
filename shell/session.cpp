/*
 * Takes one load from the typed or pre-read request to a kept calculation that every output reads.
 * The typed `Calculate` reads the request, then the vehicle, then retries without the order count
 * when only that failed. It then calculates and keeps two copies: `workedOn` as calculated, and
 * `kept` with the picture options applied. `PendingWork` hands `workedOn` to `WorkOutAdvice`,
 * which may run on any thread, and `TakeAdvice` folds the result into `kept`. `TakeAdvice`,
 * `SetPictureOptions` and `Shown` dereference `kept`, so they need `HasCalculation()`.
 */
#include "shell/session.h"

#include "shell/pictureoptions.h"
#include "shell/request.h"
#include "shell/vehiclechoice.h"

#include <utility>

// The vehicles are planned only when a vehicle was chosen. The best-layer vehicles are planned
// only when the advice yields a layer of kind Best; otherwise `BestVehicles` stays empty.
SessionAdvice WorkOutAdvice(const AdviceWork& work, const AdvisorBudget& budget) {
    SessionAdvice answer;
    answer.Advice = AdviseOn(work.Load, budget);
    if (!work.Vehicle)
        return answer;
    answer.Vehicles = PlanVehicles(work.Load, *work.Vehicle, budget);
    Calculation advised = work.Load;
    AddAdvice(advised, answer.Advice);
    // `WithBestLayer` is given the copy that carries this advice, not the bare load.
    const Calculation best = WithBestLayer(advised);
    if (best.Layer == LayerKind::Best)
        answer.BestVehicles = PlanVehicles(best, *work.Vehicle, budget);
    return answer;
}

SessionAnswer LoadSession::Calculate(const CalculationInputs& typed, char separator) {
    using Stop = SessionAnswer::Stop;
    SessionAnswer answer;
    // The text block is worked out whatever the text option says: turning the option on later
    // shows it without a new calculation (SetPictureOptions).
    CalculationInputs withText = typed;
    withText.AddText = true;
    // The request is read with the text block on; only the text option is changed from what was
    // typed.
    RequestRead read = ReadRequest(withText, separator);
    // No bundle size: `Reached` stays Nothing and the kept calculation is left as it was.
    if (std::holds_alternative<NoBundleSize>(read))
        return answer;
    const InputError* readError = std::get_if<InputError>(&read);
    // A bundle-size error returns before `Clear`, so the calculation kept before survives only on
    // this path.
    if (readError != nullptr && IsBundleSizeField(readError->Field)) {
        answer.Reached = Stop::BeforeStart;
        answer.Failure = FailureOf(*readError).Report;
        answer.FailedField = readError->Field;
        return answer;
    }
    Clear();
    // A vehicle the settings kept that is no longer known leaves the figures standing and is
    // reported after them.
    ShippingChoice shipping = ReadShipping(typed.Shipping, typed.OwnVehicles, separator);
    vehicle = std::move(shipping.Vehicle);
    answer.VehicleError = std::move(shipping.Error);
    // When only the order count failed, its report is held in `OrderError` and the request is read
    // again with the count emptied. Any error from that second read becomes the refusal below and
    // overwrites `FailedField`.
    if (readError != nullptr && readError->Field == InputField::BundlesInOrder) {
        answer.OrderError = FailureOf(*readError).Report;
        answer.FailedField = readError->Field;
        CalculationInputs withoutOrder = withText;
        withoutOrder.BundlesInOrder.clear();
        read = ReadRequest(withoutOrder, separator);
        readError = std::get_if<InputError>(&read);
    }
    answer.Reached = Stop::NoFigures;
    if (readError != nullptr) {
        answer.Failure = FailureOf(*readError).Report;
        answer.FailedField = readError->Field;
        return answer;
    }
    // Advice is not worked out here; it comes later through `PendingWork`, `WorkOutAdvice` and
    // `TakeAdvice`.
    CalculationOutcome outcome = ::Calculate(std::get<CalculationRequest>(read), AdviceWanted::No);
    if (auto* failure = std::get_if<CalculationFailure>(&outcome)) {
        answer.Failure = std::move(failure->Report);
        return answer;
    }
    answer.Reached = Stop::Figures;
    Calculation result = std::get<Calculation>(std::move(outcome));
    // The copy is taken before the picture options, because the advice is worked on the text-on
    // calculation. `bestLines` is empty at this point, since no advice has come yet.
    Calculation asCalculated = result;
    ApplyPictureOptions(result, typed.DrawingColour, typed.AddText, {});
    answer.Result = result;
    workedOn = std::move(asCalculated);
    kept = std::move(result);
    return answer;
}

RequestOutcome LoadSession::Calculate(const CalculationRequest& request,
                                      const std::optional<VehicleChoice>& chosen,
                                      AdviceWanted advice) {
    // Cleared first, so a refused load or vehicle leaves nothing kept and no vehicle chosen.
    Clear();
    CalculationOutcome outcome = ::Calculate(request, advice);
    if (auto* failure = std::get_if<CalculationFailure>(&outcome))
        return std::move(*failure);
    Calculation result = std::get<Calculation>(std::move(outcome));
    if (chosen) {
        VehicleOutcome planned = PlanVehicles(result, *chosen);
        if (auto* failure = std::get_if<VehicleFailure>(&planned))
            return std::move(*failure);
        // The whole outcome is stored, so `ShownVehicles` can return it for the two-block layer.
        vehicles = planned;
        AddVehiclePlan(result, std::get<VehiclePlan>(std::move(planned)));
    }
    vehicle = chosen;
    workedOn = result;
    bestLines = result.BestPictureText;
    kept = result;
    return result;
}

void LoadSession::TakeAdvice(SessionAdvice advice) {
    Calculation& c = *kept;
    AddAdvice(c, std::move(advice.Advice));
    vehicles = std::move(advice.Vehicles);
    bestVehicles = std::move(advice.BestVehicles);
    // The vehicle plan is added only when the advice's two-block outcome is a plan and not a
    // failure.
    if (const VehiclePlan* plan = vehicles ? std::get_if<VehiclePlan>(&*vehicles) : nullptr)
        AddVehiclePlan(c, *plan);
    // The advice was worked out with the text block on; the option as it stands now decides.
    bestLines = c.BestPictureText;
    ApplyPictureOptions(c, c.Request.Typed.DrawingColour, c.Request.Typed.AddText, bestLines);
}

void LoadSession::SetPictureOptions(Colour colour, bool addText) {
    ApplyPictureOptions(*kept, colour, addText, bestLines);
}

void LoadSession::Clear() {
    kept.reset();
    // `workedOn` is not optional, so it is reset to a default `Calculation` instead.
    workedOn = {};
    vehicle.reset();
    bestLines.clear();
    vehicles.reset();
    bestVehicles.reset();
}

Calculation LoadSession::Shown(LayerKind wanted) const {
    if (wanted == LayerKind::TwoBlocks)
        return *kept;
    Calculation best = WithBestLayer(*kept);
    if (best.Layer == LayerKind::Best) {
        // Fuller pallets make fewer of them: the two-block layer's vehicles are not this one's.
        best.Vehicles.reset();
        if (const VehiclePlan* plan = ShownVehiclePlan(LayerKind::Best))
            AddVehiclePlan(best, *plan);
    }
    return best;
}

const VehicleOutcome* LoadSession::ShownVehicles(LayerKind wanted) const {
    // Falls back to the two-block vehicles when no best-layer vehicles were planned, or before the
    // advice came.
    if (wanted == LayerKind::Best && bestVehicles)
        return &*bestVehicles;
    return vehicles ? &*vehicles : nullptr;
}

const VehiclePlan* LoadSession::ShownVehiclePlan(LayerKind wanted) const {
    const VehicleOutcome* shown = ShownVehicles(wanted);
    return shown ? std::get_if<VehiclePlan>(shown) : nullptr;
}
