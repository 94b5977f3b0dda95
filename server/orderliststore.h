#pragma once

#include "orders/orderlist.h"

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// The order lists sent to the server, kept in its database beside the catalogue and the tokens:
// each list with who sent it and when, the file as it came (so whichever process runs it needs
// nothing but the database), its state and progress, and once done the orders' JSON and the
// files made from it. All the SQL of the order lists is here, so the store can move to another
// database without the routes knowing. Each call opens its own connection, so any thread may
// call. Raises OrderListStoreError for a database that cannot be opened, read or written.

class OrderListStoreError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// queued -> running -> done or failed; a list the server stopped under is unfinished.
enum class ListState { Queued, Running, Done, Failed, Unfinished };
const char* ListStateName(ListState state);

// A list as it was sent: the file's name, its kind ("csv", "xlsx", or "json" for rows sent as
// JSON), its bytes and their SHA-256 in hex, and the list-wide options as the command line's
// arguments.
struct ListUpload {
    std::string Name, Kind, Bytes, Sha256;
    std::vector<std::string> Arguments;
    std::int64_t Rows = 0;
};

// A list as the API describes it.
struct ListEntry {
    std::string Id, SentBy, SentAt, Name, Sha256;
    ListState State = ListState::Queued;
    std::int64_t Done = 0, Rows = 0;
    std::optional<std::string> Detail;        // why it failed or stopped
    std::optional<std::string> LabelsProblem; // why it has no labels, when it has none
    std::vector<std::string> Files;           // the files made, by name
    // Once done: the files still being made, and those that never will be with why.
    std::vector<std::string> FilesPending;
    std::map<std::string, std::string> FilesNotMade;
};

// A file made from a list, by its name in the API ("results.xlsx") and its bytes.
using ListFile = std::pair<std::string, std::string>;

class OrderListStore {
  public:
    explicit OrderListStore(std::string databasePath);

    // The processes with lists queued or running, each with when it last said it was alive
    // (seconds since the epoch; none when it never did or has ended).
    std::vector<std::pair<std::string, std::optional<std::int64_t>>> OwnersUnderWay() const;
    // The lists `owner` left queued or running become unfinished, saying `detail`, and the files
    // its done lists still waited for are not made, saying `fileDetail`; how many lists and
    // files that was.
    std::int64_t MarkUnfinished(const std::string& owner, const std::string& detail,
                                const std::string& fileDetail) const;
    // The process `owner` is alive now; Forget: it has ended.
    void Beat(const std::string& owner) const;
    void Forget(const std::string& owner) const;

    // Keeps the list as queued for the process `owner`; its id.
    std::string Add(const ListUpload& upload, const std::string& sentBy,
                    const std::string& owner) const;
    // The oldest list queued for `owner`, now running; none when there is none.
    std::optional<std::pair<std::string, ListUpload>> Claim(const std::string& owner) const;
    void Progress(const std::string& id, std::int64_t done, std::int64_t rows) const;
    // Done, with the orders' JSON and the files, all at once, and each order in the history
    // with what the list's `rows` said of it; the files named `pending` follow.
    void Finish(const std::string& id, const std::string& ordersJson,
                const std::vector<ListFile>& files, const std::vector<std::string>& pending,
                const std::vector<OrderRow>& rows) const;
    // A pending file made; one that never will be, and why; the labels refused, and why.
    void FileMade(const std::string& id, const ListFile& file) const;
    void FileNotMade(const std::string& id, const std::string& name, const std::string& why) const;
    void LabelsRefused(const std::string& id, const std::string& why) const;
    // Failed, or unfinished, with the reason; a list done already stays done.
    void End(const std::string& id, ListState state, const std::string& detail) const;

    std::optional<ListEntry> Find(const std::string& id) const;
    // The newest lists first, at most `count`.
    std::vector<ListEntry> Newest(int count) const;
    std::optional<std::string> OrdersJson(const std::string& id) const;
    std::optional<std::string> File(const std::string& id, const std::string& name) const;

  private:
    std::string path;
};
