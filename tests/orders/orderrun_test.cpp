/*
 * Tests CalculateOrders, which takes a row count and a read callback, runs the reads and
 * calculations on a given number of workers, and hands each OrderResult to a take callback.
 * RunList boils each result down to Figures so whole runs compare with one `==`. The tests check
 * that any worker count gives one thread's results in row order, that the take callback runs on
 * the caller's thread with bounded read-ahead, that a throwing read reaches the caller, that a
 * cancel flag stops delivery, and that refused rows carry their reason.
 */
#include "orders/orderrun.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace {

// A list of loads the advisor has work on, with a refused row among them.
std::string Loads(int rows) {
    // Row i becomes e.g. for i = 1: 337x253x100;101, so the sizes vary. Row 5 has only two sizes,
    // which the advisor cannot take, so it is refused.
    std::ostringstream csv;
    csv << "bundle;quantity\n";
    for (int i = 0; i < rows; ++i) {
        if (i == 5)
            csv << "600x400;10\n";
        else
            csv << 300 + (i * 37) % 200 << "x" << 200 + (i * 53) % 150 << "x100;" << 100 + i
                << "\n";
    }
    return csv.str();
}

// The defaulted operator== compares all four fields, so a different total, advice count or refusal
// text fails the run comparison.
struct Figures {
    std::int64_t Line, Total;
    std::optional<std::int64_t> Best;
    std::string Problem;
    bool operator==(const Figures&) const = default;
};

// Reads each row with default inputs and a '.' decimal separator, and records results in the order
// the take callback gets them.
std::vector<Figures> RunList(const OrderList& list, AdviceWanted advice, unsigned workers) {
    std::vector<Figures> figures;
    CalculateOrders(
        list.Size(),
        [&](std::size_t row) { return list.Read(row, CalculationInputs{}, nullptr, nullptr, '.'); },
        advice, workers,
        [&](OrderResult&& r) {
            // A refused row has no Result: its Total is -1 and Best is empty. Best holds a count
            // only when the advice was both asked for and produced.
            figures.push_back({r.Row.Line, r.Result ? r.Result->Plan.Total : -1,
                               r.Result && r.Result->Advice
                                   ? std::optional(r.Result->Advice->Best.Count)
                                   : std::nullopt,
                               r.Refusal()});
        });
    return figures;
}

// The pool gives what one thread gives, in the rows' order, the advice included.
TEST(CalculateOrders, WorkersGiveTheSameResultsInRowOrder) {
    const OrderList list(ReadCsvTable(Loads(24)));
    const std::vector<Figures> alone = RunList(list, AdviceWanted::Yes, 1);
    ASSERT_EQ(alone.size(), 24u);
    for (std::size_t i = 0; i < alone.size(); ++i)
        EXPECT_EQ(alone[i].Line, static_cast<std::int64_t>(i) + 2);
    EXPECT_FALSE(alone[5].Problem.empty());
    EXPECT_TRUE(alone[0].Best.has_value()) << "the advice was not asked for";
    // Workers must not reorder results or change any figure.
    EXPECT_EQ(RunList(list, AdviceWanted::Yes, 2), alone);
    EXPECT_EQ(RunList(list, AdviceWanted::Yes, 5), alone);
    EXPECT_FALSE(RunList(list, AdviceWanted::No, 2)[0].Best.has_value());
}

// Results are taken on the calling thread, never more than a few rows ahead of it.
TEST(CalculateOrders, TakesOnTheCallingThreadAndReadsOnlyAFewRowsAhead) {
    const OrderList list(ReadCsvTable(Loads(40)));
    const std::thread::id caller = std::this_thread::get_id();
    std::atomic<std::size_t> readRows{0};
    std::size_t taken = 0, mostAhead = 0;
    CalculateOrders(
        list.Size(),
        [&](std::size_t row) {
            ++readRows;
            return list.Read(row, CalculationInputs{}, nullptr, nullptr, '.');
        },
        AdviceWanted::No, 2,
        [&](OrderResult&&) {
            EXPECT_EQ(std::this_thread::get_id(), caller);
            ++taken;
            // readRows counts reads already started, so readRows - taken is how far the workers
            // have run ahead of the consumer. The 2 ms sleep keeps the consumer slow, so unbounded
            // reading would show up here.
            mostAhead = std::max(mostAhead, readRows.load() - taken);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        });
    EXPECT_EQ(taken, 40u);
    EXPECT_LE(mostAhead, 4u);
}

TEST(CalculateOrders, AFailureInAWorkerReachesTheCallerAndACancelStops) {
    const OrderList list(ReadCsvTable(Loads(10)));
    const auto read = [&](std::size_t row) -> OrderRead {
        if (row == 3)
            throw std::runtime_error("broken row");
        return list.Read(row, CalculationInputs{}, nullptr, nullptr, '.');
    };
    // Row 3 throws inside a worker, and the exception must come out of the CalculateOrders call
    // itself.
    EXPECT_THROW(CalculateOrders(list.Size(), read, AdviceWanted::No, 2, [](OrderResult&&) {}),
                 std::runtime_error);
    std::atomic<bool> cancel{false};
    std::size_t taken = 0;
    CalculateOrders(
        list.Size(),
        [&](std::size_t row) { return list.Read(row, CalculationInputs{}, nullptr, nullptr, '.'); },
        AdviceWanted::No, 2,
        [&](OrderResult&&) {
            // The flag is raised inside the third take, and exactly three takes are expected, so
            // no result already calculated is delivered after the cancel.
            if (++taken == 3)
                cancel = true;
        },
        &cancel);
    EXPECT_EQ(taken, 3u);
}

// Rows that give no order to ship are refused with the reason, whoever reads the list: the
// table, the summary, the JSON and the sheets all take the refusal from here.
TEST(CalculateOrders, RowsThatShipNothingAreRefusedWithTheirReason) {
    // Row 2's bundle is larger than its 1200x800 pallet, and row 4's 500x300 pallet is smaller
    // than its bundle. Both are refused, and only row 3 yields a total of 48.
    const OrderList list(ReadCsvTable("bundle;quantity;pallet\n"
                                      "2010x1414x100;100;1200x800\n"
                                      "600x400x150;100;1200x800\n"
                                      "600x400x150;100;500x300\n"));
    const std::vector<Figures> figures = RunList(list, AdviceWanted::No, 1);
    const std::vector<Figures> expected{
        {2, -1, std::nullopt, "строка 2: Пачка не помещается на поддон."},
        {3, 48, std::nullopt, ""},
        {4, -1, std::nullopt, "строка 4: Пачка не помещается на поддон."},
    };
    EXPECT_EQ(figures, expected);
}

} // namespace
