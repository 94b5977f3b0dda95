#pragma once

#include "reportcore/options.h"
#include "shell/calculationinputs.h"

#include <ostream>

// --orders: every row of the order list calculated as the options ask, one line per order (or
// one JSON object for the list), the results table with --csv and --xlsx and the floor sheets
// with --pdf. Rows that give no calculation are reported and never stop the rest. Returns the
// exit status: 0 when every row was calculated, 2 when any was refused. Raises UsageError for
// a file that is no order list, TableError and CatalogueError.
int RunOrders(const Options& options, const CalculationInputs& base, std::ostream& out);
