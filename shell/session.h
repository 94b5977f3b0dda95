#pragma once

#include "shell/calculation.h"
#include "shell/inputerror.h"
#include "shell/vehicleplan.h"

#include <optional>
#include <string>
#include <variant>

// One load from the inputs as typed to what every output shows. The window, stowly-cli, the
// browser edition and the order lists all run "Расчет" through a LoadSession and show what it
// answers; none of them strings the steps together itself.
//
// The sequence, as the window has always run it: nothing without a bundle size; a bundle size
// that is no whole number stops before anything changes; the vehicle is read; the rest of the
// request is read, and when only the order count does not read the load is calculated without
// it and the count's error follows the figures; the calculation; the picture options; then the
// errors that follow the figures, in the order they are reported. The layer advice and the
// vehicles planned with it take a few tenths of a second, so they are worked out apart
// (WorkOutAdvice), on whatever thread the front end likes, and handed back (TakeAdvice).

// The advice of one calculation and the vehicles of both its layers: the two-block one and,
// where the advice finds a better layer, that one (fuller pallets, perhaps fewer vehicles).
struct SessionAdvice {
    CalculationAdvice Advice;
    std::optional<VehicleOutcome> Vehicles, BestVehicles;
};

// What the advice step needs: a copy of the calculation and the vehicle chosen.
struct AdviceWork {
    Calculation Load;
    std::optional<VehicleChoice> Vehicle;
};

// Reads nothing but `work`, so it may run on any thread; `budget` cancels it.
SessionAdvice WorkOutAdvice(const AdviceWork& work, const AdvisorBudget& budget = {});

// What one "Расчет" answers.
struct SessionAnswer {
    enum class Stop {
        Nothing,     // a bundle size missing or zero: the command does nothing
        BeforeStart, // refused before anything changed (a bundle size that is no whole number)
        NoFigures,   // refused once started: another input, or the load, did not calculate
        Figures,     // calculated; FollowUp may still hold errors to report after the figures
    };
    Stop Reached = Stop::Nothing;
    // The error report when refused (BeforeStart, NoFigures).
    std::string Failure;
    // The input whose text did not read, for the front end to point at: the refusal's, or the
    // order count's when only that failed after the figures.
    std::optional<InputField> FailedField;
    // The calculation, with the picture options applied (Figures only).
    std::optional<Calculation> Result;
    // Reported after the figures, in this order; the calculation is kept all the same.
    std::optional<std::string> OrderError;
    std::optional<std::string> VehicleError;
};

// A request a front end read itself (the command line names its options in its errors, an
// order row its cells), calculated through to its vehicles.
using RequestOutcome = std::variant<Calculation, CalculationFailure, VehicleFailure>;

class LoadSession {
  public:
    // "Расчет" on the inputs as typed, numbers read with `decimalSeparator`. Past BeforeStart
    // the calculation kept before is gone, whatever comes of the new one.
    SessionAnswer Calculate(const CalculationInputs& typed, char decimalSeparator);

    // The same steps from a request on, with the advice worked out at once when `advice` asks
    // and the vehicle planned for the two-block layer. A vehicle that takes no pallet refuses
    // the load, as a load the planner refuses: the command line and the order lists show no
    // figure then.
    RequestOutcome Calculate(const CalculationRequest& request,
                             const std::optional<VehicleChoice>& vehicle, AdviceWanted advice);

    // A calculation is kept, and the outputs of the floor sheet may read it.
    bool HasCalculation() const { return kept.has_value(); }
    // The kept calculation: the two-block layer, with its advice and vehicles once they came.
    const Calculation& Calculated() const { return *kept; }
    // The advice step of the kept calculation, to run on another thread.
    AdviceWork PendingWork() const { return {workedOn, vehicle}; }
    // The advice and vehicles worked out for the kept calculation.
    void TakeAdvice(SessionAdvice advice);
    // The colour and the text option changed: the kept calculation looks as they say, with no
    // figure worked out again.
    void SetPictureOptions(Colour colour, bool addText);
    // Forgets the kept calculation.
    void Clear();

    // The kept calculation as the layer `wanted` reads: with the best layer where the advice
    // found one that helps, otherwise the two-block one. Every sheet is made from it.
    Calculation Shown(LayerKind wanted) const;
    // The vehicles of that layer; none without a vehicle chosen or before the advice came.
    const VehicleOutcome* ShownVehicles(LayerKind wanted) const;
    const VehiclePlan* ShownVehiclePlan(LayerKind wanted) const;

  private:
    std::optional<Calculation> kept;
    // The calculation as it was before the picture options, which the advice is worked on.
    Calculation workedOn;
    std::optional<VehicleChoice> vehicle;
    // The best layer's text block, which the advice brings whatever the text option says.
    std::vector<std::string> bestLines;
    std::optional<VehicleOutcome> vehicles, bestVehicles;
};
