#pragma once

#include "planning/loadplan.h"
#include "shell/advice.h"
#include "shell/calculationinputs.h"
#include "shell/request.h"
#include "shell/vehicleresult.h"
#include "shell/weightresult.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

// The calculation every front end runs: a front end reads what the user typed into one
// CalculationRequest (ReadRequest), calls Calculate, and shows the answer or the failure. An
// output added later reads Calculation and nothing else.

// What "Расчет пачки" does: the bundle from the box group. Nothing changes while a box size is
// missing or zero; the length and width follow from the box and the flute, the height needs the
// boxes per bundle, the bundles in the order need the boxes in the order as well. The inputs are
// changed step by step, so when a later count does not convert (ConversionError) the sizes
// derived before it stay changed, as the window shows them.
void DeriveBundleFromBox(CalculationInputs& inputs, char decimalSeparator);

// The result lines beside the picture: the total, the layers, the overhangs, and the pallets
// an order fills when the order is given.
struct ResultLines {
    std::string Total, Layers, Overhangs;
    std::optional<std::string> Pallets;
};

enum class AdviceWanted { No, Yes };

// The layer advisor's answer for one calculation: the advice, its lines, and the text block of
// the best layer's picture (empty with the text option off).
struct CalculationAdvice {
    LayerAdvice Advice;
    std::vector<std::string> Lines;
    std::vector<std::string> BestPictureText;
};

// The pallet fields as the plan leaves them: when it turned the pallet, the sides and the
// overhangs exchanged. The window writes them into its fields, the text block repeats them.
struct ShownPallet {
    std::string Length, Width, LengthOverhang, WidthOverhang;
};

// The loaded pallet's outer size: the pallet or the load with the overhangs it uses, whichever
// is larger each way, and the height with the pallet.
struct OuterSize {
    double LengthMm = 0, WidthMm = 0, HeightMm = 0;
};

// Boxes on the pallets, when the bundle came from a box group with its boxes per bundle.
struct BoxCounts {
    std::int64_t PerPallet = 0;
    // With the boxes of the order: the boxes on its last pallet, the last bundle's share only.
    std::optional<std::int64_t> OnLastPallet;
};

// The layer a calculation's figures describe: the two-block layer it planned, or the layer
// advisor's best one (WithBestLayer).
enum class LayerKind { TwoBlocks, Best };

// Everything one calculation gives its outputs.
struct Calculation {
    LayerKind Layer = LayerKind::TwoBlocks;
    // The request as read: the pallet as typed, before any turn.
    CalculationRequest Request;
    LoadPlan Plan;
    ShownPallet Pallet;
    ResultLines Lines;
    // The text block, top line first: the report prints it, the picture shows it when the text
    // option is on (PictureText is then the same lines, otherwise empty).
    std::vector<std::string> TextBlock;
    std::vector<std::string> PictureText;
    // The same lines as the sheets print them, their nouns agreeing with their numbers.
    std::vector<std::string> SheetTextBlock;
    // The layer advisor's answer (see CalculationAdvice), once AddAdvice has put it here.
    std::optional<LayerAdvice> Advice;
    std::vector<std::string> AdviceLines;
    std::vector<std::string> BestPictureText;
    // The weights: the limit's cut, already applied to Plan and every line above, and the
    // pallet, last pallet and order weights with their lines, printed after the result lines.
    // Empty when no box or bundle weight was given.
    WeightResult Weights;
    std::vector<std::string> WeightLines;
    // What the floor sheet adds for the planner: the outer size and the boxes, with their lines.
    OuterSize Outer;
    std::optional<BoxCounts> Boxes;
    std::vector<std::string> SheetLines;
    // The vehicles the order takes, once AddVehiclePlan has put a plan here (see vehicleplan.h);
    // its lines follow the weight lines.
    std::optional<VehiclePlan> Vehicles;
};

// A calculation the planner refused: the error report's text, as the window's message box and
// the command line's standard error show it.
struct CalculationFailure {
    std::string Report;
};

using CalculationOutcome = std::variant<Calculation, CalculationFailure>;

// The load calculation of a request. Fails for sizes the planner refuses and when the maximum
// gross weight leaves no room for a single bundle. With AdviceWanted::Yes the advice step
// follows at once, as AddAdvice(c, AdviseOn(c)).
CalculationOutcome Calculate(const CalculationRequest& request, AdviceWanted advice);

// The error report of an input that did not read, as a failed calculation's.
CalculationFailure FailureOf(const InputError& error);

// The advice step, apart from the calculation because it takes up to a few tenths of a second.
// It reads nothing but `calculation`, so a front end that should not
// keep its user waiting runs it on a copy in another thread, with a cancel flag in `budget`.
CalculationAdvice AdviseOn(const Calculation& calculation, const AdvisorBudget& budget = {});

// The calculation as it reads with the advisor's best layer in every layer: its plan, lines,
// text block, weights and picture text, made by the same steps as the two-block ones. The
// calculation itself where the best layer does not help (BestLayerHelps) or no advice came.
Calculation WithBestLayer(const Calculation& calculation);

// Puts the advice into the calculation, where every output reads it.
void AddAdvice(Calculation& calculation, CalculationAdvice advice);
