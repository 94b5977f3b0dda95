#pragma once

#include "orders/orderlist.h"
#include "shell/calculation.h"
#include "shell/vehicleresult.h"

#include <atomic>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <utility>

// One order after the calculation: its row as written, and the calculation or why there is
// none (a row the reader refused, or a load the calculation refused, which is the row's as a
// whole).
struct OrderResult {
    OrderRow Row;
    std::optional<Calculation> Result;
    std::optional<RowProblem> Problem; // exactly when there is no Result

    // The problem as every table, sheet and message words it; empty for a calculated order.
    std::string Refusal() const { return Problem ? Problem->Worded() : std::string(); }
};

// The rows' counts, so that nothing is skipped without a word, and the day's totals of the
// orders calculated: what the dispatcher books the loading bays and the vehicles by.
struct OrderSummary {
    std::int64_t Rows = 0, Calculated = 0, Refused = 0;
    // The pallets of the orders that give their quantity (every row of a list does).
    std::int64_t Pallets = 0;
    // The weights of the orders that have them (a weight given for the bundle or the box), and
    // how many orders that is: a total of some orders must not pass for the whole day's.
    std::int64_t Weighed = 0;
    double NetKg = 0, GrossKg = 0;
    // The vehicles, with a vehicle chosen for the list: each order fills its own.
    std::optional<std::int64_t> Vehicles;

    void Count(const OrderResult& result);
    // "Итого: 4 заказа, 45 поддонов, нетто 16700 кг, брутто 17600 кг, 3 машины"; nothing before
    // any order is calculated.
    std::string TotalsLine() const;
};

// What every order of a list is calculated with besides its own row: the advice when asked, and
// the vehicle the list ships in, planned for each order as the single load plans it.
struct ListCalculation {
    ListCalculation(AdviceWanted advice = AdviceWanted::No,
                    std::optional<VehicleChoice> vehicle = std::nullopt)
        : Advice(advice), Vehicle(std::move(vehicle)) {}
    AdviceWanted Advice;
    std::optional<VehicleChoice> Vehicle;
};

using ReadOrder = std::function<OrderRead(std::size_t row)>;
using TakeOrder = std::function<void(OrderResult&& result)>;

// The workers a run is worth: the advisor takes a few tenths of a second a row, worth every
// core; without it a row is calculated faster than a thread is woken.
unsigned OrderWorkers(AdviceWanted advice);

// Reads and calculates rows 0 .. count-1, each through its own LoadSession (with the advice
// when asked, and the vehicle: one that takes no pallet of the order refuses the order), and hands
// each result to `take` in row order on the calling thread. With more than one worker the rows are
// read and calculated on that many threads, at most a few rows ahead of `take`, so that memory
// holds a handful of calculations whatever the number of rows; `read` must then be safe to call
// from several threads at once. A set `cancel` stops the run before the next row is taken.
void CalculateOrders(std::size_t count, const ReadOrder& read, const ListCalculation& how,
                     unsigned workers, const TakeOrder& take,
                     const std::atomic<bool>* cancel = nullptr);
