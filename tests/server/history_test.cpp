#include "cli/report.h"
#include "orders/orderlist.h"
#include "server/orderhistory.h"
#include "server/orderliststore.h"
#include "server/serverschema.h"
#include "tables/table.h"
#include "tests/support/privatecluster.h"

#include <QDate>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Json = nlohmann::json;

// Two lists: the first with orders of three customers over several days, one order without a
// date, one with a date that is none, and one refused; the second, sent later, with an order of
// a day the first has too.
const std::string FirstList = "Заказ;Дата;Заказчик;Количество;Пачка\n"
                              "А-1;14.12.2025;ООО «Берёза»;500;600x400x150\n"
                              "А-2;2025-12-10;ООО Береза, склад;120;600x400x150\n"
                              "Б-3;;ИП Васильев;50;410x300x100\n"
                              "Б-4;завтра;ИП Васильев;abc;600x400x150\n"
                              "В-5;1.12.25;100%_ Лотос;10;600x400x150\n";
const std::string SecondList = "Заказ;Дата;Заказчик;Количество;Пачка\n"
                               "Г-6;14.12.2025;АО Север;900;600x400x150\n";

class HistoryStore : public ::testing::TestWithParam<DatabaseEngine> {
  protected:
    void SetUp() override {
        if (GetParam() == DatabaseEngine::Postgresql) {
            PrivateCluster* cluster = PrivateCluster::Shared();
            if (cluster == nullptr)
                GTEST_SKIP() << "no PostgreSQL to test on: " << PrivateCluster::Missing();
            path = cluster->NewDatabase();
            ASSERT_FALSE(path.empty()) << "createdb failed";
        }
        PrepareServerDatabase(path);
        store.emplace(path);
        Send(FirstList);
        // A later sending time than the first list's, to the millisecond the lists keep.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        Send(SecondList);
    }

    // The list kept, run as stowly-cli runs it and finished as the server finishes it.
    void Send(const std::string& csv) {
        const std::string file = dir.filePath("list.csv").toStdString();
        std::ofstream(file, std::ios::binary) << csv;
        std::ostringstream out, err;
        RunReport({"--orders", file, "--json", "--bundle-weight", "10"}, out, err);
        ASSERT_FALSE(out.str().empty()) << err.str();
        ListUpload upload{"list.csv", "csv", csv, "00", {}, 1};
        store->Add(upload, "office", "tester");
        const auto claimed = store->Claim("tester");
        ASSERT_TRUE(claimed);
        const OrderList list(ReadCsvTable(csv));
        std::vector<OrderRow> rows;
        for (std::size_t k = 0; k < list.Size(); ++k)
            rows.push_back(list.Row(k));
        store->Finish(claimed->first, out.str(), {}, {}, rows);
        ids.push_back(claimed->first);
        answers.push_back(Json::parse(out.str()));
    }

    std::vector<std::string> Orders(const HistorySearch& search) const {
        std::vector<std::string> orders;
        for (const HistoryEntry& entry : SearchHistory(path, search).Entries)
            orders.push_back(entry.Order);
        return orders;
    }

    QTemporaryDir dir;
    std::string path = "sqlite:" + dir.filePath("history.sqlite").toStdString();
    std::optional<OrderListStore> store; // on the engine's database, once it is made
    std::vector<Json> answers;           // each list's orders' JSON
    std::vector<std::string> ids;
};

std::string EngineName(const ::testing::TestParamInfo<DatabaseEngine>& info) {
    return info.param == DatabaseEngine::Sqlite ? "Sqlite" : "Postgresql";
}

INSTANTIATE_TEST_SUITE_P(History, HistoryStore,
                         ::testing::Values(DatabaseEngine::Sqlite, DatabaseEngine::Postgresql),
                         EngineName);

// Each order is kept as the list wrote it and as the run answered it: its pallets, bundles and
// gross weight from the order's report, or the run's own words for a refused row.
TEST_P(HistoryStore, KeepsEachOrderAsTheRunAnsweredIt) {
    HistorySearch all;
    all.Limit = 500;
    const HistoryPage page = SearchHistory(path, all);
    ASSERT_EQ(page.Entries.size(), 6u);
    std::size_t compared = 0;
    for (const HistoryEntry& entry : page.Entries) {
        SCOPED_TRACE(entry.Order);
        const Json& list = entry.Order == "Г-6" ? answers[1] : answers[0];
        for (const Json& order : list["orders"]) {
            if (order["line"] != entry.Line)
                continue;
            ++compared;
            if (order.contains("error")) {
                EXPECT_EQ(entry.Problem, order["error"].get<std::string>());
                EXPECT_EQ(entry.Pallets, std::nullopt);
                continue;
            }
            const Json& report = order["report"];
            EXPECT_EQ(entry.Problem, std::nullopt);
            EXPECT_EQ(entry.Pallets, report["order"]["pallets"].get<std::int64_t>());
            EXPECT_EQ(entry.Bundles, report["order"]["bundles"].get<std::int64_t>());
            EXPECT_EQ(entry.GrossKg, report["weights"]["order"]["grossKg"].get<double>());
        }
    }
    EXPECT_EQ(compared, 6u);
    const auto find = [&](const std::string& order) {
        for (const HistoryEntry& entry : page.Entries)
            if (entry.Order == order)
                return entry;
        return HistoryEntry();
    };
    EXPECT_EQ(find("А-1").Date, "2025-12-14");
    EXPECT_EQ(find("А-1").Customer, "ООО «Берёза»");
    EXPECT_EQ(find("А-1").Quantity, "500");
    EXPECT_EQ(find("А-1").SentBy, "office");
    EXPECT_EQ(find("А-1").ListName, "list.csv");
    EXPECT_EQ(find("В-5").Date, "2025-12-01");
    EXPECT_EQ(find("Б-3").Date, std::nullopt);
    EXPECT_EQ(find("Б-4").Date, "завтра");
    EXPECT_EQ(find("Б-4").Line, 5);
    std::int64_t pallets = 0;
    for (const Json& list : answers)
        pallets += list["summary"]["pallets"].get<std::int64_t>();
    EXPECT_EQ(page.Pallets, pallets);
    EXPECT_EQ(page.Orders, 6);
    EXPECT_EQ(page.Refused, 1);
}

// The searches: a part of the customer or the order in any letter case, "е" for "ё", LIKE's
// wildcards as themselves; days from and to, both included, an order without a date (or with
// a date that is none) by its list's sending day. Newest first: by the day, then the later list,
// then each list's order.
TEST_P(HistoryStore, FindsByCustomerOrderAndDays) {
    const std::string today = QDate::currentDate().toString(Qt::ISODate).toStdString();
    struct Case {
        const char* Customer;
        const char* Order;
        std::optional<std::string> From, To;
        std::vector<std::string> Found;
    };
    const Case cases[] = {
        {"", "", {}, {}, {"Б-3", "Б-4", "Г-6", "А-1", "А-2", "В-5"}},
        {"берёза", "", {}, {}, {"А-1", "А-2"}},
        {"БЕРЕЗА", "", {}, {}, {"А-1", "А-2"}},
        {"склад", "", {}, {}, {"А-2"}},
        {"%_", "", {}, {}, {"В-5"}},
        {"_", "", {}, {}, {"В-5"}},
        {"ООО_", "", {}, {}, {}},
        {"", "б-", {}, {}, {"Б-3", "Б-4"}},
        {"", "-6", {}, {}, {"Г-6"}},
        {"васильев", "4", {}, {}, {"Б-4"}},
        {"", "", "2025-12-10", "2025-12-14", {"Г-6", "А-1", "А-2"}},
        {"", "", "2025-12-11", {}, {"Б-3", "Б-4", "Г-6", "А-1"}},
        {"", "", {}, "2025-12-09", {"В-5"}},
        {"", "", today, today, {"Б-3", "Б-4"}},
        {"ромашка", "", {}, {}, {}},
        {"берёза", "", "2025-12-11", "2025-12-31", {"А-1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Customer) + " / " + c.Order + " / " + c.From.value_or("") +
                     " / " + c.To.value_or(""));
        HistorySearch search;
        search.Customer = c.Customer;
        search.Order = c.Order;
        search.From = c.From;
        search.To = c.To;
        EXPECT_EQ(Orders(search), c.Found);
        EXPECT_EQ(SearchHistory(path, search).Orders, static_cast<std::int64_t>(c.Found.size()));
    }
}

// Page after page, each starting where the last ended, gives every order once in the same
// order as one page; every page carries the totals of the whole search.
TEST_P(HistoryStore, PagesFollowOneAnother) {
    HistorySearch all;
    all.Limit = 500;
    const std::vector<std::string> whole = Orders(all);
    const HistoryPage one = SearchHistory(path, all);
    EXPECT_EQ(one.Next, std::nullopt);
    for (const int limit : {1, 2, 4, 5}) {
        SCOPED_TRACE(limit);
        HistorySearch search;
        search.Limit = limit;
        std::vector<std::string> paged;
        int pages = 0;
        for (;;) {
            const HistoryPage page = SearchHistory(path, search);
            EXPECT_EQ(page.Orders, one.Orders);
            EXPECT_EQ(page.Pallets, one.Pallets);
            EXPECT_LE(page.Entries.size(), static_cast<std::size_t>(limit));
            for (const HistoryEntry& entry : page.Entries)
                paged.push_back(entry.Order);
            ++pages;
            if (!page.Next || pages > 10)
                break;
            // The cursor goes through its text, as a client hands it back.
            search.After = CursorFrom(CursorText(*page.Next));
            ASSERT_TRUE(search.After);
        }
        EXPECT_EQ(paged, whole);
        EXPECT_EQ(pages, (6 + limit - 1) / limit);
    }
}

// A list done by a server that kept no history gets its history, the same as kept at its end,
// once; the lists that have theirs are left as they are.
TEST_P(HistoryStore, ListsDoneBeforeGetTheirHistory) {
    HistorySearch all;
    all.Limit = 500;
    const HistoryPage before = SearchHistory(path, all);
    {
        const StoreConnection connection(ParseDatabaseName(path), "test");
        connection.Run("DELETE FROM order_history WHERE list_id = ?",
                       {QString::fromStdString(ids[0])});
    }
    ASSERT_EQ(SearchHistory(path, all).Orders, 1);
    EXPECT_EQ(KeepEarlierHistory(path), 1);
    EXPECT_EQ(KeepEarlierHistory(path), 0);
    const HistoryPage after = SearchHistory(path, all);
    ASSERT_EQ(after.Entries.size(), before.Entries.size());
    for (std::size_t k = 0; k < after.Entries.size(); ++k) {
        const HistoryEntry &was = before.Entries[k], &is = after.Entries[k];
        EXPECT_EQ(std::tie(is.ListId, is.Line, is.Order, is.Customer, is.Date, is.Code, is.Quantity,
                           is.Boxes, is.Pallets, is.Bundles, is.GrossKg, is.Problem),
                  std::tie(was.ListId, was.Line, was.Order, was.Customer, was.Date, was.Code,
                           was.Quantity, was.Boxes, was.Pallets, was.Bundles, was.GrossKg,
                           was.Problem))
            << k;
    }
    EXPECT_EQ(after.Pallets, before.Pallets);
}

// A list's dates as the plant writes them, and texts that are no day of the calendar.
TEST(OrderDates, ReadAsIsoDays) {
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"14.12.2026", "2026-12-14"}, {"4.1.2026", "2026-01-04"},
        {"04/01/2026", "2026-01-04"}, {"2026-12-14", "2026-12-14"},
        {"14.12.26", "2026-12-14"},   {" 1.3.2024 ", "2024-03-01"},
        {"29.02.2024", "2024-02-29"}, {"29.02.2025", std::nullopt},
        {"31.04.2026", std::nullopt}, {"14.13.2026", std::nullopt},
        {"14.12/2026", std::nullopt}, {"завтра", std::nullopt},
        {"", std::nullopt},           {"2026-12-14T10:00", std::nullopt},
    };
    for (const auto& [written, day] : cases)
        EXPECT_EQ(IsoDate(written), day) << written;
}

// A cursor no page gave is refused, not read into a search.
TEST(HistoryCursors, OnlyAPagesOwnReadBack) {
    const HistoryCursor cursor{"2026-12-14", "2026-12-14T08:00:00.123Z", "0123456789abcdef01234567",
                               42};
    const std::optional<HistoryCursor> back = CursorFrom(CursorText(cursor));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Day, cursor.Day);
    EXPECT_EQ(back->SentAt, cursor.SentAt);
    EXPECT_EQ(back->ListId, cursor.ListId);
    EXPECT_EQ(back->Line, 42);
    for (const char* bad : {"", "x", "2026-12-14", "!!!!", "MjAyNi0xMi0xNHx4fHl8eg"})
        EXPECT_FALSE(CursorFrom(bad)) << bad;
}

} // namespace
