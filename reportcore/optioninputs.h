#pragma once

#include "reportcore/options.h"
#include "shell/calculationinputs.h"
#include "shell/request.h"

#include <ostream>
#include <variant>

// Whether --pallet names a pallet rather than giving its sides: a standard pallet's name, or a
// text that does not start like a number (an own pallet's name, known only once the settings
// file is read). Sizes, and an empty value, are left to the size checks.
bool PalletByName(const std::string& value);

// The options over the inputs they start from (the defaults or the settings file's), as the
// window's fields would hold them: --pallet by name (an unknown name raises UsageError) or as
// LxW, the overhangs, the height, the counts, the weights, the colour and the text option. A
// named pallet brings its tare unless --pallet-weight is given; a box weight replaces a bundle
// weight from the settings file and the other way round.
void ApplyOptions(const Options& options, CalculationInputs& inputs);

// The sizes the options give, as the fields would hold them and as the window's command line and
// paste put them there: --box's into the box group, or else the bundle's arguments into the
// bundle's. The bundle of a box is left to DeriveBundleFromBox.
void ApplySizeOptions(const Options& options, CalculationInputs& inputs, char decimalSeparator);

// The one request of the calculation from the inputs the options made: a text that does not
// read raises UsageError naming its option and value, or, for a text no option gave (a bundle
// size, a settings file's value), the window's own message; a value the options may not take
// (a negative size or count) raises UsageError too. NoBundleSize when there is nothing to
// calculate and every option reads.
std::variant<CalculationRequest, NoBundleSize>
ReadOptionsRequest(const Options& options, const CalculationInputs& inputs, char decimalSeparator);

// --list-pallets: the standard pallets, then the inputs' own ones, one a line.
void PrintPalletTable(const CalculationInputs& inputs, std::ostream& out);
