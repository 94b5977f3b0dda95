/*
 * Reads and calculates the rows of an order list and hands each result on in row order, and keeps
 * the day's counts and totals over those results. Work turns one row into an OrderResult, making
 * every reader refusal, calculation or vehicle failure, or empty load into a refused order.
 * CalculateOrders runs Work either on the calling thread or on a pool of threads that claim rows
 * under one mutex, park finished results in a map keyed by row, and wait while they are too far
 * ahead. The calling thread takes the results back out in order and passes each to `take` outside
 * the lock; the first exception from any worker stops the pool and is rethrown once every thread
 * is joined.
 */
#include "orders/orderrun.h"

#include "numbers/numbertext.h"
#include "planning/loadplan.h"
#include "shell/session.h"
#include "shell/texts.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <exception>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// A problem of the row as a whole: only the line is filled, the other fields are left empty.
RowProblem WholeRow(const OrderRow& row, const std::string& what) {
    return {row.Line, {}, std::nullopt, what};
}

OrderResult Work(const ReadOrder& read, std::size_t row, const ListCalculation& how) {
    OrderRead order = read(row);
    if (auto* refusal = std::get_if<OrderRefusal>(&order))
        return {std::move(refusal->Row), std::nullopt, std::move(refusal->Problem)};
    OrderRequest& request = std::get<OrderRequest>(order);
    // Each row gets its own session, so nothing carries over from one row to the next and the
    // threads share none.
    LoadSession session;
    RequestOutcome outcome = session.Calculate(request.Request, how.Vehicle, how.Advice);
    if (const auto* failure = std::get_if<CalculationFailure>(&outcome))
        return {request.Row, std::nullopt, WholeRow(request.Row, failure->Report)};
    if (const auto* failure = std::get_if<VehicleFailure>(&outcome))
        return {request.Row, std::nullopt, WholeRow(request.Row, failure->Message)};
    Calculation& c = std::get<Calculation>(outcome);
    // A bundle that does not fit its pallet gives a load of nothing: the single load says so in
    // its lines, a list refuses the order, so that it is never counted among those calculated.
    if (c.Plan.Total <= 0)
        return {request.Row, std::nullopt, WholeRow(request.Row, Texts::Result::BundleOffPallet)};
    return {std::move(request.Row), std::move(c), {}};
}

} // namespace

void OrderSummary::Count(const OrderResult& result) {
    ++Rows;
    if (!result.Result) {
        ++Refused;
        return;
    }
    ++Calculated;
    const Calculation& c = *result.Result;
    if (c.Request.BundlesInOrder && c.Plan.Total > 0)
        Pallets += PalletsForOrder(*c.Request.BundlesInOrder, c.Plan.Total);
    if (c.Weights.Loaded && c.Weights.Loaded->Order) {
        ++Weighed;
        NetKg += c.Weights.Loaded->Order->NetKg;
        GrossKg += c.Weights.Loaded->Order->GrossKg;
    }
    if (c.Vehicles && c.Vehicles->Order)
        Vehicles = Vehicles.value_or(0) + c.Vehicles->Order->Vehicles;
}

std::string OrderSummary::TotalsLine() const {
    if (Calculated == 0)
        return {};
    // Whole kilograms, so no decimal separator: a day's loads are weighed at the gate, not to
    // the gram.
    const auto kg = [](double value) { return FormatGeneral(std::round(value), '.'); };
    std::optional<std::string> net, gross;
    if (Weighed > 0) {
        net = kg(NetKg);
        gross = kg(GrossKg);
    }
    return Texts::Orders::TotalsLine(Calculated, Pallets, net, gross, Weighed, Vehicles);
}

unsigned OrderWorkers(AdviceWanted advice) {
    // hardware_concurrency may return 0, and max keeps at least one worker.
    return advice == AdviceWanted::Yes ? std::max(1u, std::thread::hardware_concurrency()) : 1;
}

void CalculateOrders(std::size_t count, const ReadOrder& read, const ListCalculation& how,
                     unsigned workers, const TakeOrder& take, const std::atomic<bool>* cancel) {
    const auto cancelled = [cancel] { return cancel != nullptr && cancel->load(); };
    if (workers <= 1) {
        for (std::size_t row = 0; row < count && !cancelled(); ++row)
            take(Work(read, row, how));
        return;
    }
    // The workers take the next row while it is within `window` of the row `take` waits for;
    // the results wait in `done` until their turn.
    const std::size_t window = 2 * static_cast<std::size_t>(workers);
    std::mutex mutex;
    std::condition_variable changed;
    std::map<std::size_t, OrderResult> done;
    std::size_t next = 0, taken = 0;
    bool stop = false;
    std::exception_ptr failure;
    const auto worker = [&] {
        for (;;) {
            std::size_t row = 0;
            {
                std::unique_lock lock(mutex);
                changed.wait(lock, [&] { return stop || next >= count || next < taken + window; });
                if (stop || next >= count)
                    return;
                row = next++;
            }
            try {
                OrderResult result = Work(read, row, how);
                std::lock_guard lock(mutex);
                // Results finish out of order; the map holds them until `take` reaches their row.
                done.emplace(row, std::move(result));
            } catch (...) {
                std::lock_guard lock(mutex);
                if (!failure)
                    failure = std::current_exception();
                // The first exception is kept, and `stop` makes every other worker quit at its
                // next claim.
                stop = true;
            }
            // This wakes the caller waiting for its row and any worker waiting for room in the
            // window.
            changed.notify_all();
        }
    };
    std::vector<std::thread> pool;
    for (unsigned k = 0; k < workers; ++k)
        pool.emplace_back(worker);
    // Runs on a normal end and also when `take` throws, so no thread outlives the locals it refers
    // to.
    const auto finish = [&] {
        {
            std::lock_guard lock(mutex);
            stop = true;
        }
        changed.notify_all();
        for (std::thread& thread : pool)
            thread.join();
    };
    try {
        while (!cancelled()) {
            OrderResult result;
            {
                std::unique_lock lock(mutex);
                if (taken >= count)
                    break;
                // A failure breaks the loop even when later results are already done, so those
                // rows are never handed over.
                changed.wait(lock, [&] { return failure || done.contains(taken); });
                if (failure)
                    break;
                auto found = done.find(taken);
                result = std::move(found->second);
                done.erase(found);
                ++taken;
            }
            changed.notify_all();
            // `take` runs outside the lock, so the workers keep calculating meanwhile.
            take(std::move(result));
        }
    } catch (...) {
        finish();
        throw;
    }
    finish();
    if (failure)
        std::rethrow_exception(failure);
}
