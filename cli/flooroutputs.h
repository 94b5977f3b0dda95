#pragma once

#include "report/labelpages.h"
#include "reportcore/options.h"
#include "shell/calculation.h"
#include "shell/request.h"

// The palletiser's pattern and the pallet labels, the files the floor takes beyond the sheets.

// Writes each file asked for. A file that cannot be written, a pattern with nothing to stack and
// labels that cannot be made raise UsageError naming the file or saying why; no file is left
// half written.
void WriteFloorFiles(const Options& options, const Calculation& result);

// The labels' sheets, with SSCCs from the catalogue's counter when --gs1-prefix is given. Raises
// CommandFailure for labels that cannot be made, UsageError when no serial can be taken.
std::vector<LabelSheet> LabelSheetsFor(const Options& options, std::vector<PalletLabel> labels);
// The SSCC serials of --gs1-prefix from the catalogue's counter; raises UsageError when none
// can be taken.
TakeSerials SerialsFor(const Options& options);
