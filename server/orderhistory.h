#pragma once

#include "orders/orderlist.h"
#include "server/callconnection.h"
#include "server/orderliststore.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The plant's order history: one row per order of every list calculated, kept beside the list
// in the same transaction that marks it done, so that the orders shipped to a customer, or under
// an order number, over some days, are one search. Each row holds what the list said of the
// order (as written) and what the run answered for it (its pallets and bundles, or why it was
// refused), taken from the run's own JSON: nothing is worked out again here.

using StoreConnection = CallConnection<OrderListStoreError>;

// Keeps the orders of the list `listId`: `ordersJson` as the run printed it, `rows` what the list
// said of each order. Part of the caller's transaction. Raises OrderListStoreError.
void KeepHistory(const StoreConnection& connection, const std::string& listId,
                 const std::string& ordersJson, const std::vector<OrderRow>& rows);

// What the list said of each of its orders, for KeepHistory.
std::vector<OrderRow> HistoryRows(const OrderList& list);

// The lists done before their server kept the history (an older version) get theirs, each in
// a transaction of its own, from the list and the orders' JSON kept with it; how many. Raises
// OrderListStoreError.
std::int64_t KeepEarlierHistory(const std::string& databasePath);

// An order's date as written in a list ("14.12.2026", "2026-12-14", "4/1/26") as YYYY-MM-DD;
// none for a text that is no date of the calendar.
std::optional<std::string> IsoDate(const std::string& written);

// Where a page of the history ends: the next starts after this order.
struct HistoryCursor {
    std::string Day, SentAt, ListId;
    std::int64_t Line = 0;
};
std::string CursorText(const HistoryCursor& cursor);
// None for a text no page gave.
std::optional<HistoryCursor> CursorFrom(const std::string& text);

struct HistorySearch {
    std::string Customer, Order;         // a part of either, in any letter case; empty: any
    std::optional<std::string> From, To; // YYYY-MM-DD, both days included
    int Limit = 50;
    std::optional<HistoryCursor> After;
};

struct HistoryEntry {
    std::string ListId, SentAt, SentBy, ListName;
    std::int64_t Line = 0;
    std::string Order, Customer, Code, Quantity;
    std::optional<std::string> Date; // YYYY-MM-DD when it reads as one, else as written
    bool Boxes = false;
    std::optional<std::int64_t> Pallets, Bundles;
    std::optional<double> GrossKg;
    std::optional<std::string> Problem;
};

struct HistoryPage {
    std::vector<HistoryEntry> Entries;
    std::optional<HistoryCursor> Next;
    // Over every order the search matched, not only this page's.
    std::int64_t Orders = 0, Refused = 0, Pallets = 0;
};

// The orders matching the search, newest first: by the order's date, or the list's sending date
// for an order without one, then the lists' sending times, each list's orders in its order.
// Raises OrderListStoreError.
HistoryPage SearchHistory(const std::string& databasePath, const HistorySearch& search);
