/*
 * Registers the order-list HTTP routes on a Routes table: an upload route that waits for an upload
 * turn, reads and checks the request, stores the list as queued and wakes the workers; a
 * newest-first listing; one list's state; and a route serving a single made file. Every handler
 * reads through the shared OrderListStore and turns an OrderListStoreError into a 503 whose
 * message goes only to stderr. A list's state is built as ordered JSON, and the stored orders JSON
 * is then spliced into that text without being parsed. Handlers capture `store` and `workers` by
 * reference, so both must outlive the routes.
 */
#include "server/orderlistroutes.h"

#include "server/httpanswers.h"
#include "server/orderliststore.h"
#include "server/orderlistupload.h"
#include "server/orderlistworkers.h"
#include "server/routes.h"
#include "server/uploadgate.h"
#include "shell/texts/server.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string_view>

namespace {

using Json = nlohmann::ordered_json;
namespace T = Texts::Server;

constexpr const char* Lists = "/api/v1/order-lists";
// The id must be exactly 24 lowercase hex digits, the length of the ids OrderListStore::Add makes
// from 12 random bytes; any other path never reaches the handlers.
constexpr const char* OneList = R"(/api/v1/order-lists/([0-9a-f]{24}))";
// Only these five names route here; the second capture group is the file name handed to the store
// and echoed in Content-Disposition.
constexpr const char* ListFileRoute =
    R"(/api/v1/order-lists/([0-9a-f]{24})/(orders\.json|results\.xlsx|results\.csv|sheets\.pdf|labels\.pdf))";
// A listing without `limit` gets 100 lists; a `limit` outside 1..1000 is refused.
constexpr int DefaultListed = 100, MostListed = 1000;

// The store's own message may name the database's host and user: the log keeps it.
Problem Unavailable(const OrderListStoreError& error) {
    // The caller only gets the generic 503 text, while stderr gets the store's full message.
    std::fprintf(stderr, "stowly-server: %s\n", error.what());
    return {503, "unavailable", "Service unavailable", T::Unavailable, std::nullopt};
}

// For id "0123456789abcdef01234567" this gives "/api/v1/order-lists/0123456789abcdef01234567".
std::string ListPath(const std::string& id) {
    return std::string(Lists) + "/" + id;
}

// Chosen by suffix alone; "orders.json" matches none of the three and falls through to JsonType.
std::string MediaTypeOf(std::string_view name) {
    if (name.ends_with(".xlsx"))
        return "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";
    if (name.ends_with(".csv"))
        return "text/csv; charset=utf-8";
    if (name.ends_with(".pdf"))
        return "application/pdf";
    return JsonType;
}

// The members shared by the listing and the state document; `detail` is JSON null when the store
// holds none, so the member is always present.
Json Described(const ListEntry& entry) {
    Json json;
    json["id"] = entry.Id;
    json["name"] = entry.Name;
    json["sha256"] = entry.Sha256;
    json["sentBy"] = entry.SentBy;
    json["sentAt"] = entry.SentAt;
    json["state"] = ListStateName(entry.State);
    json["progress"] = {{"done", entry.Done}, {"rows", entry.Rows}};
    json["detail"] = entry.Detail ? Json(*entry.Detail) : Json(nullptr);
    return json;
}

// The list's state; once done, its files and the orders' JSON as stowly-cli printed it, byte
// for byte (it is put in as it stands, never parsed and written again).
std::string StateDocument(const ListEntry& entry, const OrderListStore& store) {
    Json json = Described(entry);
    json["location"] = ListPath(entry.Id);
    std::optional<std::string> orders;
    if (entry.State == ListState::Done) {
        Json files = Json::object();
        files["orders.json"] = ListPath(entry.Id) + "/orders.json";
        for (const std::string& name : entry.Files)
            files[name] = ListPath(entry.Id) + "/" + name;
        json["files"] = files;
        json["filesPending"] = entry.FilesPending;
        json["labelsProblem"] = entry.LabelsProblem ? Json(*entry.LabelsProblem) : Json(nullptr);
        // Read only for a done list; it stays empty when the store has no orders JSON for it, and
        // then no "orders" member is added.
        orders = store.OrdersJson(entry.Id);
    }
    // The replace handler turns invalid UTF-8 in names or details into replacement characters
    // instead of throwing.
    std::string text = json.dump(-1, ' ', false, Json::error_handler_t::replace);
    if (orders) {
        // Trailing newlines are dropped so the spliced value sits directly before the closing
        // brace.
        while (!orders->empty() && orders->back() == '\n')
            orders->pop_back();
        // The dump of a non-empty object always ends in '}': it is removed and put back after the
        // new member, so {"id":"a"} becomes {"id":"a","orders":[...]}.
        text.pop_back();
        text += ",\"orders\":" + *orders + "}";
    }
    return text;
}

} // namespace

void AddOrderListRoutes(Routes& routes, const OrderListStore& store, OrderListWorkers& workers) {
    routes.Post(
        Lists, Role::Planner,
        [&store, &workers](const HttpRequest& request, HttpResponse& response,
                           const TokenHolder& caller) {
            // The upload turn is taken before the body is read and stays in scope to the end of
            // the handler; when none comes within UploadWait, AnswerNoTurn answers.
            const std::optional<UploadGate::Pass> turn = Uploads().Enter(UploadWait);
            if (!turn)
                return AnswerNoTurn(response);
            // ReadListUpload yields a ListUpload, a Problem, or a CellProblem that also names a
            // row and column, and each problem kind has its own answer.
            UploadRead read = ReadListUpload(request);
            if (const auto* problem = std::get_if<Problem>(&read))
                return Answer(response, *problem);
            if (const auto* problem = std::get_if<CellProblem>(&read))
                return AnswerCell(response, *problem);
            try {
                // The caller's name is kept as the sender, and workers.Owner() decides which
                // process's workers may claim the list.
                const std::string id =
                    store.Add(std::get<ListUpload>(read), caller.Name, workers.Owner());
                // Woken only after Add has stored the list, so a worker that looks at once can
                // find it.
                workers.Wake();
                response.set_header("Location", ListPath(id));
                // 202, because the list is only queued; the body is the same state document a GET
                // of the Location returns.
                AnswerJson(response, StateDocument(*store.Find(id), store), 202);
            } catch (const OrderListStoreError& error) {
                Answer(response, Unavailable(error));
            }
        },
        MostUploadBytes);
    routes.Get(Lists, Role::Viewer,
               [&store](const HttpRequest& request, HttpResponse& response, const TokenHolder&) {
                   int count = DefaultListed;
                   // At most four digits keeps std::stoi from overflowing; anything else becomes 0
                   // and is refused, so "abc", "0", "10000" and "1001" are all 400 and "25" lists
                   // 25.
                   if (request.has_param("limit")) {
                       const std::string limit = request.get_param_value("limit");
                       const bool digits =
                           !limit.empty() && limit.size() <= 4 &&
                           std::all_of(limit.begin(), limit.end(),
                                       [](unsigned char c) { return std::isdigit(c); });
                       count = digits ? std::stoi(limit) : 0;
                       if (count < 1 || count > MostListed)
                           return Answer(response, {400, "invalid-request", "Invalid request",
                                                    T::BadLimit(MostListed), std::string("limit")});
                   }
                   try {
                       Json lists = Json::array();
                       for (const ListEntry& entry : store.Newest(count)) {
                           Json json = Described(entry);
                           json["location"] = ListPath(entry.Id);
                           lists.push_back(std::move(json));
                       }
                       AnswerJson(response, Json{{"orderLists", lists}}.dump(
                                                -1, ' ', false, Json::error_handler_t::replace));
                   } catch (const OrderListStoreError& error) {
                       Answer(response, Unavailable(error));
                   }
               });
    routes.Get(OneList, Role::Viewer,
               [&store](const HttpRequest& request, HttpResponse& response, const TokenHolder&) {
                   try {
                       // matches[1] is the 24-digit id captured by OneList.
                       const std::optional<ListEntry> entry = store.Find(request.matches[1]);
                       if (!entry)
                           return Answer(response, {404, "not-found", "Not found", T::ListNotFound,
                                                    std::nullopt});
                       AnswerJson(response, StateDocument(*entry, store));
                   } catch (const OrderListStoreError& error) {
                       Answer(response, Unavailable(error));
                   }
               });
    routes.Get(
        ListFileRoute, Role::Viewer,
        [&store](const HttpRequest& request, HttpResponse& response, const TokenHolder&) {
            const std::string id = request.matches[1], name = request.matches[2];
            try {
                const std::optional<ListEntry> entry = store.Find(id);
                if (!entry)
                    return Answer(response,
                                  {404, "not-found", "Not found", T::ListNotFound, std::nullopt});
                // A list that is queued, running, failed or unfinished has no files yet; the 409
                // names its state.
                if (entry->State != ListState::Done)
                    return Answer(response,
                                  {409, "not-done", "Not calculated",
                                   T::ListNotDone(ListStateName(entry->State)), std::nullopt});
                const std::optional<std::string> content =
                    name == "orders.json" ? store.OrdersJson(id) : store.File(id, name);
                // Done, but the file is still listed as pending: a 409 with Retry-After of one
                // second, unlike the 404 below, invites the client to ask again.
                if (!content && std::find(entry->FilesPending.begin(), entry->FilesPending.end(),
                                          name) != entry->FilesPending.end()) {
                    // The list is done and its pages are being painted: worth asking again.
                    Answer(response, {409, "file-not-ready", "File not ready yet",
                                      T::FileNotReady(name), std::nullopt});
                    response.set_header("Retry-After", "1");
                    return;
                }
                // The reason given is, in order: the labels' own problem for labels.pdf, the
                // reason recorded for that file, or a generic text that the list has no such file.
                if (!content) {
                    const auto notMade = entry->FilesNotMade.find(name);
                    return Answer(response,
                                  {404, "no-file", "No such file",
                                   name == "labels.pdf" && entry->LabelsProblem
                                       ? *entry->LabelsProblem
                                   : notMade != entry->FilesNotMade.end() ? notMade->second
                                                                          : T::ListHasNoFile(name),
                                   std::nullopt});
                }
                // The name is one of the five fixed by ListFileRoute, so it goes into the header
                // as it is.
                response.set_header("Content-Disposition", "attachment; filename=\"" + name + "\"");
                response.status = 200;
                response.set_content(*content, MediaTypeOf(name));
            } catch (const OrderListStoreError& error) {
                Answer(response, Unavailable(error));
            }
        });
}
