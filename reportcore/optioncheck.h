#pragma once

#include "reportcore/options.h"
#include "render/canvas.h"
#include "shell/request.h"

#include <string>

// The options' forms and combinations, checked before anything is read or calculated, so that
// a mistake is reported with the option and the value that made it ("--pallet 1200: give both
// sizes") rather than silently used. The numbers themselves are read once, with the request
// (ReadOptionsRequest), which names the option of a value that does not read. Raises UsageError.
void CheckOptions(const Options& options, char decimalSeparator);

// The colour of --color: what the settings file takes (clRed, $000000FF, 255), the names
// without their "cl" (red, silver), or "#RRGGBB". Raises UsageError naming the option.
Colour ColourFromOption(const std::string& text);

// Whether the options need the layer advisor's answer: the pattern of the best layer does.
bool FloorFilesNeedAdvice(const Options& options);

// Labels asked for without an order to count the pallets of: raised as the option's mistake
// before anything is calculated or written.
void CheckLabelsHaveOrder(const Options& options, const CalculationRequest& request);
