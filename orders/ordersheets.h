#pragma once

#include "orders/consolidation.h"
#include "orders/orderrun.h"
#include "sheets/layerplans.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The floor sheets of an order list as one PDF: for every calculated order the one-page report
// the window saves (ReportPageFor, painted by the report's own painter) headed by the order's
// row, then a summary page. Each page goes to the file as soon as it is painted, so memory holds
// one page whatever the number of orders.
class QPagedPaintDevice;

class OrderSheets {
  public:
    // Starts the document on the open file descriptor `fd` (not closed here).
    OrderSheets(int fd, const std::string& title, Alternation alternation);
    // Paints the pages on `device` (a printer), whose page is A4 already.
    OrderSheets(QPagedPaintDevice& device, const std::string& title, Alternation alternation);
    ~OrderSheets();
    OrderSheets(const OrderSheets&) = delete;
    OrderSheets& operator=(const OrderSheets&) = delete;

    // The order's sheet; a refused order has none (the summary lists it).
    void Add(const OrderResult& result);
    // A sheet for each consolidated pallet, after the orders': its orders bottom to top, the
    // loaded pallet in 3D with each order's bundles in its product's colour, and the side view
    // naming them.
    void AddConsolidated(const DayConsolidation& day);
    // The summary page and the end of the document; false when anything could not be written.
    bool Finish(const OrderSummary& summary, const std::vector<std::string>& refusals);

  private:
    // Starts the next page; false when the document refuses it.
    bool NextPage();

    struct Writer;
    std::unique_ptr<Writer> writer;
    Alternation alternation;
    std::string time, title;
    bool started = false;
};

// The sheets as a PDF at `path`, through a temporary file renamed over it: `add` adds every
// order's sheet and returns false to give the file up (the old file then stays, errno is
// ECANCELED); the summary page follows with `summary` and `refusals` as `add` left them. False
// with errno set when the file cannot be written.
bool WriteOrderSheets(const std::string& path, Alternation alternation,
                      const std::function<bool(OrderSheets&)>& add, const OrderSummary& summary,
                      const std::vector<std::string>& refusals);
