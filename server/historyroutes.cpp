/*
 * Registers the order-history GET route. SearchOf turns the query into a HistorySearch and stops
 * at the first bad parameter, answering 400 with that parameter's name. A valid search goes to
 * SearchHistory on the database path, and Described turns each matched entry into one JSON object.
 * A store failure is logged and answered 503 without the store's message. The answer holds the
 * page's orders, the cursor text for the next page or null, and the totals.
 */
#include "server/historyroutes.h"

#include "server/httpanswers.h"
#include "server/orderhistory.h"
#include "server/routes.h"
#include "shell/texts/history.h"
#include "shell/texts/server.h"

#include <QDate>
#include <QRegularExpression>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <variant>

namespace {

using Json = nlohmann::ordered_json;
namespace T = Texts::Server;

// Rows per page when the query gives no limit; LargestPage is the highest limit accepted.
constexpr int DefaultPage = 50;
constexpr int LargestPage = 500;

// A 400 problem that carries the name of the query parameter at fault.
Problem BadParameter(const std::string& detail, const char* parameter) {
    return {400, "invalid-parameter", "Invalid parameter", detail, std::string(parameter)};
}

// A day of the calendar as YYYY-MM-DD; none otherwise.
std::optional<std::string> Day(const std::string& text) {
    // The pattern checks only the shape, and QDate then refuses days that do not exist, such as
    // 2023-02-30, so a day must pass both.
    static const QRegularExpression form(R"(^\d{4}-\d{2}-\d{2}$)");
    const QString day = QString::fromStdString(text);
    if (!form.match(day).hasMatch() || !QDate::fromString(day, Qt::ISODate).isValid())
        return std::nullopt;
    return text;
}

// The search the query asks for, or the parameter at fault.
std::variant<HistorySearch, Problem> SearchOf(const HttpRequest& request) {
    HistorySearch search;
    search.Customer = request.get_param_value("customer");
    search.Order = request.get_param_value("order");
    // from and to are checked the same way. An absent one stays unset, and a present one that is
    // malformed, even an empty one, is refused.
    for (const auto& [name, bound] :
         {std::pair{"from", &search.From}, std::pair{"to", &search.To}}) {
        if (!request.has_param(name))
            continue;
        const std::string text = request.get_param_value(name);
        *bound = Day(text);
        if (!*bound)
            return BadParameter(Texts::History::BadDate(name, text), name);
    }
    // Both days are fixed-width YYYY-MM-DD, so comparing the texts orders them as dates; equal
    // days pass.
    if (search.From && search.To && *search.To < *search.From)
        return BadParameter(Texts::History::DatesReversed, "to");
    if (request.has_param("limit")) {
        const std::string text = request.get_param_value("limit");
        // At most three digits, so stoi can neither throw nor overflow. A sign, a space or a
        // longer text becomes 0 and is refused like 0 itself: "500" passes, "0500" and "501" are
        // refused.
        const bool digits = !text.empty() && text.size() <= 3 &&
                            text.find_first_not_of("0123456789") == std::string::npos;
        search.Limit = digits ? std::stoi(text) : 0;
        if (search.Limit < 1 || search.Limit > LargestPage)
            return BadParameter(T::BadLimit(LargestPage), "limit");
    } else {
        search.Limit = DefaultPage;
    }
    if (request.has_param("after")) {
        // A cursor text that cannot be read is refused, not ignored.
        search.After = CursorFrom(request.get_param_value("after"));
        if (!search.After)
            return BadParameter(Texts::History::BadAfter, "after");
    }
    return search;
}

// An absent value is written as JSON null rather than left out, so every entry has the same keys.
template <typename Value> Json OrNull(const std::optional<Value>& value) {
    return value ? Json(*value) : Json(nullptr);
}

Json Described(const HistoryEntry& entry) {
    Json json;
    json["listId"] = entry.ListId;
    json["sentAt"] = entry.SentAt;
    json["sentBy"] = entry.SentBy;
    json["listName"] = entry.ListName;
    json["line"] = entry.Line;
    json["order"] = entry.Order;
    json["customer"] = entry.Customer;
    json["date"] = OrNull(entry.Date);
    json["code"] = entry.Code;
    json["quantity"] = entry.Quantity;
    // Any entry not in boxes is reported as bundles.
    json["unit"] = entry.Boxes ? "boxes" : "bundles";
    json["pallets"] = OrNull(entry.Pallets);
    json["bundles"] = OrNull(entry.Bundles);
    json["grossKg"] = OrNull(entry.GrossKg);
    json["problem"] = OrNull(entry.Problem);
    return json;
}

} // namespace

void AddHistoryRoutes(Routes& routes, const std::string& databasePath) {
    // The handler captures its own copy, so it does not depend on the caller's string.
    const std::string path = databasePath;
    routes.Get(
        "/api/v1/order-history", Role::Viewer,
        [path](const HttpRequest& request, HttpResponse& response, const TokenHolder&) {
            const std::variant<HistorySearch, Problem> read = SearchOf(request);
            if (const auto* problem = std::get_if<Problem>(&read))
                return Answer(response, *problem);
            HistoryPage page;
            try {
                page = SearchHistory(path, std::get<HistorySearch>(read));
            } catch (const OrderListStoreError& error) {
                // The store's own message may name the database's host and user.
                std::fprintf(stderr, "stowly-server: %s\n", error.what());
                return Answer(response, {503, "unavailable", "Service unavailable", T::Unavailable,
                                         std::nullopt});
            }
            Json orders = Json::array();
            for (const HistoryEntry& entry : page.Entries)
                orders.push_back(Described(entry));
            Json answer;
            answer["orders"] = std::move(orders);
            // Null when the search has no further page.
            answer["next"] = page.Next ? Json(CursorText(*page.Next)) : Json(nullptr);
            answer["total"] = {
                {"orders", page.Orders}, {"refused", page.Refused}, {"pallets", page.Pallets}};
            // Compact output with non-ASCII text kept as is; invalid UTF-8 is replaced instead of
            // making dump throw.
            AnswerJson(response, answer.dump(-1, ' ', false, Json::error_handler_t::replace));
        });
}
