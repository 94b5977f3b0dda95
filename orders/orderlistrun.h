#pragma once

#include "orders/orderlist.h"
#include "reportcore/options.h"
#include "shell/calculationinputs.h"

#include <atomic>
#include <cstddef>
#include <functional>
#include <ostream>
#include <string>

// An order list run as stowly-cli --orders runs it, for every front end that runs a whole list
// without showing it row by row (the command line, the plant server): every row calculated as
// the options ask, one line per order (or one JSON object for the list, docs/orders.schema.json),
// the results table with --csv and --xlsx, the floor sheets with --pdf and the labels with
// --labels. Rows that give no calculation are reported and never stop the rest.

// The options a list refuses: what its rows give, and the files of a single load. Raises
// UsageError naming the option.
void CheckOrderOptions(const Options& options);

// What a run finds outside the list and the options.
struct OrderListPlace {
    // The catalogue of the rows' product codes, which keeps the SSCC counter of --gs1-prefix too;
    // `CatalogueNamed` when the planner named it, so that a file that is not there is refused.
    std::string Catalogue;
    bool CatalogueNamed = false;
    // Called after each row is taken, with the rows done and the rows of the list.
    std::function<void(std::size_t done, std::size_t rows)> Progress;
    // Told why the list gets no labels at all (no order has a pallet to label, more pallets
    // than one file takes), which then no longer ends the run: the list is done without its
    // labels. Unset, that raises UsageError as for the command line.
    std::function<void(const std::string& why)> LabelsRefused;
    // Once set, the run stops before the next row; what it wrote is then not the whole list.
    const std::atomic<bool>* Cancel = nullptr;
    // Set, the run hands the list over in two steps, for a front end that serves the orders
    // before their pages (the plant server): the JSON and the results tables are written, then
    // `TablesDone` is called, and only then are the floor sheets and the labels made, the rows
    // calculated once more from the products read for the tables. The pages are those of a run
    // in one step, the SSCC serials taken once; a row costs its calculation twice (with the
    // advice, the advisor twice). A cancelled run never calls it and makes no pages. The
    // labels' refusals then reach the sheets' summary and the exit status, not the text.
    std::function<void()> TablesDone;
    // Told the path of the floor sheets and of the labels, each once it is in place.
    std::function<void(const std::string& path)> Made;
};

// Runs the list; the text or JSON goes to `out`, the files through the atomic writer. Returns
// the exit status: 0 when every row was calculated, 2 when any was refused. Raises UsageError
// for options or a file that cannot be written, CatalogueError.
int RunOrderList(const Options& options, const OrderList& list, const CalculationInputs& base,
                 const OrderListPlace& place, std::ostream& out);
