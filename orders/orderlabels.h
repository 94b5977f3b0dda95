#pragma once

#include "orders/consolidation.h"
#include "orders/orderlist.h"
#include "orders/orderrun.h"
#include "report/labelpages.h"
#include "tables/rowproblem.h"

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// The pallet labels of a whole order list, one run of pages: every order's labels are made
// before anything is written, so a file holds them all or what it held before. The command
// line's --labels and the order window's "Этикетки…" both make them here.

// More pallets to label than MaxLabels at once: the list is refused as a whole, not row by row.
class TooManyLabelsError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class OrderListLabels {
  public:
    // With a GS1 prefix every pallet gets an SSCC when the sheets are made. With the catalogue's
    // products, a row's product is named on its labels beside its code.
    explicit OrderListLabels(std::string gs1Prefix, ProductLookup products = {})
        : prefix(std::move(gs1Prefix)), products(std::move(products)) {}

    // The order's labels, or why it gets none (a refused row has nothing to label and says
    // nothing here; a row without its bundle count, or labels whose data a QR code cannot
    // hold, is the row's problem as a whole). Raises TooManyLabelsError past MaxLabels.
    std::optional<RowProblem> Add(const OrderResult& result);

    // With the list's part pallets consolidated: the last pallet of each order on a consolidated
    // pallet gives up its label to that pallet's, which lists every order on it, bottom to top,
    // and follows the orders' labels. A consolidated pallet whose label a QR code cannot hold
    // leaves its orders' own labels as they were and is named in the answer.
    std::vector<std::string> Consolidated(const DayConsolidation& day);

    bool Empty() const { return labels.empty(); }
    // The sheets with their barcodes; with a prefix the whole list takes its SSCC serials from
    // `take` at once, in the order of its pages. Raises CommandFailure as LabelSheets does.
    std::vector<LabelSheet> Sheets(const TakeSerials& take) const;

  private:
    std::string prefix;
    ProductLookup products;
    std::vector<PalletLabel> labels;
    // Each order's last label in `labels`, by the order's line.
    std::map<std::int64_t, std::size_t> lastOf;
};
