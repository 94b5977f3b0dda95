#pragma once

#include "report/labelpages.h"
#include "reportcore/options.h"

// The SSCC serials of --gs1-prefix from the catalogue's counter; raises UsageError when none
// can be taken.
TakeSerials SerialsFor(const Options& options);
