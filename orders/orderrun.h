#pragma once

#include "orders/orderlist.h"
#include "shell/calculation.h"

#include <atomic>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

// One order after the calculation: its row as written, and the calculation or why there is
// none (a row the reader refused, or a load the planner refused).
struct OrderResult {
    OrderRow Row;
    std::optional<Calculation> Result;
    std::string Problem;
};

// The rows' counts, so that nothing is skipped without a word.
struct OrderSummary {
    std::int64_t Rows = 0, Calculated = 0, Refused = 0;
    void Count(const OrderResult& result) {
        ++Rows;
        ++(result.Result ? Calculated : Refused);
    }
};

using ReadOrder = std::function<OrderRead(std::size_t row)>;
using TakeOrder = std::function<void(OrderResult&& result)>;

// The workers a run is worth: the advisor takes a few tenths of a second a row, worth every
// core; without it a row is calculated faster than a thread is woken.
unsigned OrderWorkers(AdviceWanted advice);

// Reads and calculates rows 0 .. count-1, each by the one calculation (with the advice when
// asked), and hands each result to `take` in row order on the calling thread. With more than
// one worker the rows are read and calculated on that many threads, at most a few rows ahead
// of `take`, so that memory holds a handful of calculations whatever the number of rows;
// `read` must then be safe to call from several threads at once. A set `cancel` stops the
// run before the next row is taken.
void CalculateOrders(std::size_t count, const ReadOrder& read, AdviceWanted advice,
                     unsigned workers, const TakeOrder& take,
                     const std::atomic<bool>* cancel = nullptr);
