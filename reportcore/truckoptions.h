#pragma once

#include "reportcore/options.h"
#include "shell/calculationinputs.h"
#include "shell/vehicleresult.h"

#include <optional>
#include <ostream>

// The vehicle options: --truck, --stack, --side-loading, --list-trucks and the vehicle plan's
// files. Each raises UsageError naming the option and its value.

// The forms and combinations, before anything is read: --stack is 1 or 2, and the options that
// only make sense with a vehicle need --truck.
void CheckTruckOptions(const Options& options);

// The vehicle chosen, looked up among the standard vehicles and the inputs' own ones, or read
// from its sizes; none without --truck.
std::optional<VehicleChoice> TruckChoice(const Options& options, const CalculationInputs& inputs,
                                         char decimalSeparator);

// --list-trucks: the standard vehicles, then the inputs' own ones, one a line.
void PrintTruckTable(const CalculationInputs& inputs, std::ostream& out);
