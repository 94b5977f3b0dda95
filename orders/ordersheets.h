#pragma once

#include "orders/orderrun.h"
#include "shell/layerplans.h"

#include <memory>
#include <string>
#include <vector>

// The floor sheets of an order list as one PDF: for every calculated order the one-page report
// the window saves (ReportPageFor, painted by the report's own painter) headed by the order's
// row, then a summary page. Each page goes to the file as soon as it is painted, so memory holds
// one page whatever the number of orders.
class OrderSheets {
  public:
    // Starts the document on the open file descriptor `fd` (not closed here).
    OrderSheets(int fd, const std::string& title, Alternation alternation);
    ~OrderSheets();
    OrderSheets(const OrderSheets&) = delete;
    OrderSheets& operator=(const OrderSheets&) = delete;

    // The order's sheet; a refused order has none (the summary lists it).
    void Add(const OrderResult& result);
    // The summary page and the end of the document; false when anything could not be written.
    bool Finish(const OrderSummary& summary, const std::vector<std::string>& refusals);

  private:
    struct Writer;
    std::unique_ptr<Writer> writer;
    Alternation alternation;
    std::string time, title;
    bool started = false;
};
