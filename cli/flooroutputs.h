#pragma once

#include "cli/options.h"
#include "shell/calculation.h"
#include "shell/request.h"

// The palletiser's pattern and the pallet labels, the files the floor takes beyond the sheets.

// Whether the options need the layer advisor's answer: the pattern of the best layer does.
bool FloorFilesNeedAdvice(const Options& options);

// Labels asked for without an order to count the pallets of: raised as the option's mistake
// before anything is calculated or written.
void CheckLabelsHaveOrder(const Options& options, const CalculationRequest& request);

// Writes each file asked for. A file that cannot be written, a pattern with nothing to stack and
// labels that cannot be made raise UsageError naming the file or saying why; no file is left
// half written.
void WriteFloorFiles(const Options& options, const Calculation& result);
