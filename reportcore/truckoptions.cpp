/*
 * Checks and reads the vehicle options and prints the known vehicles. CheckTruckOptions judges
 * only forms and combinations, and ReadDocumentInputs runs it before any option is applied.
 * TruckChoice then turns --truck into a VehicleChoice through ReadVehicleText, looking among the
 * inputs' own vehicles too. It maps each read failure to a message through ProblemOf and raises it
 * as a UsageError naming --truck and its value.
 */
#include "reportcore/truckoptions.h"

#include "numbers/numbertext.h"
#include "shell/calculation.h"
#include "shell/texts.h"
#include "shell/vehiclechoice.h"
#include "numbers/decimalseparator.h"

// Ties the limit to the message texts: changing LargestVehicleMm stops the build until this
// assertion, and the messages naming the limit, are changed as well.
static_assert(LargestVehicleMm == 200'000, "the --truck messages name this limit");

namespace {

using Texts::Report::OptionError;

// The two size-form errors share one message; BadPayload leaves the switch and takes the return
// below, which also answers any value outside the listed cases.
const char* ProblemOf(VehicleTextError error) {
    switch (error) {
    case VehicleTextError::UnknownName:
        return Texts::Report::UnknownTruck;
    case VehicleTextError::NotThreeSizes:
    case VehicleTextError::SizeNotANumber:
        return Texts::Report::TruckSizes;
    case VehicleTextError::BadSize:
        return Texts::Report::TruckSizeRange;
    case VehicleTextError::BadPayload:
        break;
    }
    return Texts::Report::TruckPayload;
}

} // namespace

void CheckTruckOptions(const Options& options) {
    // The --stack form is judged even with --truck given; the tests after the early return only
    // refuse options that need a vehicle, and the first one found is reported.
    if (options.stack && !ReadTiers(*options.stack))
        throw UsageError(OptionError("--stack", *options.stack, Texts::Report::StackTiers));
    if (options.truck)
        return;
    if (options.stack)
        throw UsageError(OptionError("--stack", *options.stack, Texts::Report::NeedsTruck));
    if (options.sideLoading)
        throw UsageError(OptionError("--side-loading", Texts::Report::NeedsTruck));
    for (const auto& [option, value] : {std::pair{"--truck-plan-svg", &options.truckPlanSvg},
                                        std::pair{"--truck-plan-png", &options.truckPlanPng}})
        if (*value)
            throw UsageError(OptionError(option, **value, Texts::Report::NeedsTruck));
}

std::optional<VehicleChoice> TruckChoice(const Options& options, const CalculationInputs& inputs,
                                         char separator) {
    if (!options.truck)
        return std::nullopt;
    const VehicleRead read = ReadVehicleText(*options.truck, inputs.OwnVehicles, separator);
    if (const auto* error = std::get_if<VehicleTextError>(&read))
        throw UsageError(OptionError("--truck", *options.truck, ProblemOf(*error)));
    VehicleChoice choice;
    choice.Choice = std::get<Vehicle>(read);
    // Without --stack the choice allows one tier; a value ReadTiers refuses also falls back to 1,
    // though CheckTruckOptions refuses such a value first when it has run.
    choice.TiersAllowed = options.stack ? ReadTiers(*options.stack).value_or(1) : 1;
    choice.SideLoading = options.sideLoading;
    return choice;
}

void PrintTruckTable(const CalculationInputs& inputs, std::ostream& out) {
    // The table uses the locale's decimal separator rather than one passed in; a vehicle without a
    // payload passes none to the line's text.
    const char separator = LocaleDecimalSeparator();
    const auto number = [separator](double value) { return FormatGeneral(value, separator); };
    for (const Vehicle& v : KnownVehicles(inputs.OwnVehicles))
        out << Texts::Vehicles::ListItem(
                   v.Key, v.Name, number(v.Length), number(v.Width), number(v.Height),
                   v.PayloadKg ? std::optional(number(*v.PayloadKg)) : std::nullopt,
                   v.LengthClearance)
            << "\n";
}
