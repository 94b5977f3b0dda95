/*
 * Keeps order lists in SQL tables: the lists themselves with their upload bytes, the files made,
 * the files still pending, and one heartbeat row per owning process; each call opens a fresh
 * Connection from `path`. A list is added as queued, claimed by one worker of its owner, given
 * progress, and closed by Finish or End; Finish records the made files and the names still
 * pending, which FileMade, FileNotMade and LabelsRefused later settle. Beat and Forget keep the
 * heartbeats that OwnersUnderWay reports, so that MarkUnfinished can close what a silent owner
 * left behind. Steps that change several rows are grouped under Atomically, and Find and Newest
 * read rows into ListEntry.
 */
#include "server/orderliststore.h"

#include "catalogue/catalogue.h"
#include "catalogue/databasename.h"
#include "catalogue/sqlconnection.h"
#include "server/callconnection.h"
#include "server/orderhistory.h"

#include <QByteArray>
#include <QDateTime>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <nlohmann/json.hpp>

#include <atomic>

namespace {

// A CatalogueError from parsing the name is rethrown as OrderListStoreError, so callers catch a
// single exception type.
DatabaseName Named(const std::string& database) {
    try {
        return ParseDatabaseName(database);
    } catch (const CatalogueError& error) {
        throw OrderListStoreError(error.what());
    }
}

// Every store method builds one of these for the length of the call, which is why any thread may
// call the store.
class Connection : public CallConnection<OrderListStoreError> {
  public:
    explicit Connection(const std::string& database)
        : CallConnection(Named(database), "order-lists") {}
};

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

// The size is passed explicitly, so upload bytes containing zero bytes are kept whole.
QByteArray Bytes(const std::string& bytes) {
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// Reads the full byte length back, zero bytes included, to match Bytes.
std::string StdBytes(const QVariant& value) {
    const QByteArray bytes = value.toByteArray();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// UTC with milliseconds in a fixed-width ISO form, so these strings sort by time when compared as
// text, which the ORDER BY sent_at in Claim and Newest relies on.
QString Now() {
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
}

// Every ListState value, so that each name ListStateName gives can be mapped back.
constexpr ListState States[] = {ListState::Queued, ListState::Running, ListState::Done,
                                ListState::Failed, ListState::Unfinished};

// A state text matching none of the names reads as Failed.
ListState StateNamed(const QString& name) {
    for (const ListState state : States)
        if (name == QLatin1String(ListStateName(state)))
            return state;
    return ListState::Failed;
}

// SQL NULL becomes no value, while an empty text stays an empty string.
std::optional<std::string> Optional(const QVariant& value) {
    if (value.isNull())
        return std::nullopt;
    return value.toString().toStdString();
}

// The column order must match the indices 0 to 9 that EntryOf reads.
const QString EntryColumns = "id, sent_by, sent_at, name, sha256, state, rows_done, rows, detail, "
                             "labels_problem";

ListEntry EntryOf(const QSqlQuery& query) {
    ListEntry entry;
    entry.Id = query.value(0).toString().toStdString();
    entry.SentBy = query.value(1).toString().toStdString();
    entry.SentAt = query.value(2).toString().toStdString();
    entry.Name = query.value(3).toString().toStdString();
    entry.Sha256 = query.value(4).toString().toStdString();
    entry.State = StateNamed(query.value(5).toString());
    entry.Done = query.value(6).toLongLong();
    entry.Rows = query.value(7).toLongLong();
    entry.Detail = Optional(query.value(8));
    entry.LabelsProblem = Optional(query.value(9));
    return entry;
}

} // namespace

// The final return covers a value outside the enum, such as one cast from an integer.
const char* ListStateName(ListState state) {
    switch (state) {
    case ListState::Queued:
        return "queued";
    case ListState::Running:
        return "running";
    case ListState::Done:
        return "done";
    case ListState::Failed:
        return "failed";
    case ListState::Unfinished:
        return "unfinished";
    }
    return "failed";
}

OrderListStore::OrderListStore(std::string databasePath) : path(std::move(databasePath)) {}

std::vector<std::pair<std::string, std::optional<std::int64_t>>>
OrderListStore::OwnersUnderWay() const {
    // An owner is under way while it has lists queued or running, or any pending file with no
    // problem yet; the LEFT JOIN leaves `seen` NULL when the owner never beat or has been
    // forgotten.
    const Connection connection(path);
    QSqlQuery query = connection.Run(
        "SELECT DISTINCT l.owner, s.seen FROM order_lists l LEFT JOIN order_list_servers s "
        "ON s.owner = l.owner WHERE l.state IN ('queued', 'running') OR l.id IN "
        "(SELECT list_id FROM order_list_pending WHERE problem IS NULL)");
    std::vector<std::pair<std::string, std::optional<std::int64_t>>> owners;
    while (query.next())
        owners.emplace_back(query.value(0).toString().toStdString(),
                            query.value(1).isNull() ? std::nullopt
                                                    : std::optional(query.value(1).toLongLong()));
    return owners;
}

// Both updates run under one Atomically call, and the count adds them: two lists left running plus
// three pending files gives 5.
std::int64_t OrderListStore::MarkUnfinished(const std::string& owner, const std::string& detail,
                                            const std::string& fileDetail) const {
    const Connection connection(path);
    std::int64_t marked = 0;
    connection.Atomically([&] {
        marked = connection
                     .Run("UPDATE order_lists SET state = 'unfinished', detail = ?, finished = ? "
                          "WHERE state IN ('queued', 'running') AND owner = ?",
                          {Text(detail), Now(), Text(owner)})
                     .numRowsAffected();
        // Only pending rows with no problem yet are marked, so a reason already recorded for a
        // file is kept.
        marked += connection
                      .Run("UPDATE order_list_pending SET problem = ? WHERE problem IS NULL AND "
                           "list_id IN (SELECT id FROM order_lists WHERE owner = ?)",
                           {Text(fileDetail), Text(owner)})
                      .numRowsAffected();
    });
    return marked;
}

// Update first, insert only when no row was changed, so an owner keeps a single heartbeat row
// holding seconds since the epoch.
void OrderListStore::Beat(const std::string& owner) const {
    const Connection connection(path);
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    connection.Atomically([&] {
        QSqlQuery update = connection.Run("UPDATE order_list_servers SET seen = ? WHERE owner = ?",
                                          {now, Text(owner)});
        if (update.numRowsAffected() == 0)
            connection.Run("INSERT INTO order_list_servers (owner, seen) VALUES (?, ?)",
                           {Text(owner), now});
    });
}

// With its row gone, OwnersUnderWay reports no `seen` for this owner.
void OrderListStore::Forget(const std::string& owner) const {
    const Connection connection(path);
    connection.Run("DELETE FROM order_list_servers WHERE owner = ?", {Text(owner)});
}

std::string OrderListStore::Add(const ListUpload& upload, const std::string& sentBy,
                                const std::string& owner) const {
    // 12 bytes from the system generator, whose hex form is the 24-character id that the routes'
    // pattern accepts.
    QByteArray random(12, Qt::Uninitialized);
    for (char& byte : random)
        byte = static_cast<char>(QRandomGenerator::system()->bounded(256));
    const std::string id = random.toHex().toStdString();
    const Connection connection(path);
    // The list starts queued with rows_done 0; its arguments are stored as a JSON array of
    // strings, which Claim parses back.
    connection.Run("INSERT INTO order_lists (id, sent_by, sent_at, name, sha256, kind, upload, "
                   "arguments, owner, state, rows_done, rows) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 'queued', 0, ?)",
                   {Text(id), Text(sentBy), Now(), Text(upload.Name), Text(upload.Sha256),
                    Text(upload.Kind), Bytes(upload.Bytes),
                    Text(nlohmann::json(upload.Arguments).dump()), Text(owner),
                    QVariant::fromValue<qlonglong>(upload.Rows)});
    return id;
}

std::optional<std::pair<std::string, ListUpload>>
OrderListStore::Claim(const std::string& owner) const {
    const Connection connection(path);
    std::optional<std::pair<std::string, ListUpload>> claimed;
    connection.Atomically([&] {
        // The oldest by sent_at, with the id breaking ties between lists sent in the same
        // millisecond.
        QSqlQuery next = connection.Run(
            "SELECT id, name, kind, upload, sha256, arguments, rows FROM order_lists "
            "WHERE state = 'queued' AND owner = ? ORDER BY sent_at, id LIMIT 1",
            {Text(owner)});
        if (!next.next())
            return;
        ListUpload upload;
        const std::string id = next.value(0).toString().toStdString();
        upload.Name = next.value(1).toString().toStdString();
        upload.Kind = next.value(2).toString().toStdString();
        upload.Bytes = StdBytes(next.value(3));
        upload.Sha256 = next.value(4).toString().toStdString();
        upload.Arguments = nlohmann::json::parse(next.value(5).toString().toStdString())
                               .get<std::vector<std::string>>();
        upload.Rows = next.value(6).toLongLong();
        // Only one claim of the list takes it, whichever thread asked first.
        QSqlQuery take = connection.Run(
            "UPDATE order_lists SET state = 'running' WHERE id = ? AND state = 'queued'",
            {Text(id)});
        // When another claim turned the list to running first, no row changes and this call
        // returns none, even if more lists are queued.
        if (take.numRowsAffected() == 1)
            claimed.emplace(id, std::move(upload));
    });
    return claimed;
}

// Rows is rewritten along with done, so a count learned during the run replaces the one stored
// when the list was added.
void OrderListStore::Progress(const std::string& id, std::int64_t done, std::int64_t rows) const {
    const Connection connection(path);
    connection.Run(
        "UPDATE order_lists SET rows_done = ?, rows = ? WHERE id = ?",
        {QVariant::fromValue<qlonglong>(done), QVariant::fromValue<qlonglong>(rows), Text(id)});
}

void OrderListStore::Finish(const std::string& id, const std::string& ordersJson,
                            const std::vector<ListFile>& files,
                            const std::vector<std::string>& pending,
                            const std::vector<OrderRow>& rows) const {
    const Connection connection(path);
    // History, files, pending names and the done state are written in one Atomically call;
    // rows_done = rows makes the progress read full.
    connection.Atomically([&] {
        KeepHistory(connection, id, ordersJson, rows);
        for (const auto& [name, content] : files)
            connection.Run("INSERT INTO order_list_files (list_id, name, content) VALUES (?, ?, ?)",
                           {Text(id), Text(name), Bytes(content)});
        for (const std::string& name : pending)
            connection.Run("INSERT INTO order_list_pending (list_id, name) VALUES (?, ?)",
                           {Text(id), Text(name)});
        connection.Run("UPDATE order_lists SET state = 'done', rows_done = rows, "
                       "orders_json = ?, finished = ? WHERE id = ?",
                       {Bytes(ordersJson), Now(), Text(id)});
    });
}

void OrderListStore::FileMade(const std::string& id, const ListFile& file) const {
    const Connection connection(path);
    // The insert and the removal of the pending name go together, so the file moves from pending
    // to made in one step.
    connection.Atomically([&] {
        connection.Run("INSERT INTO order_list_files (list_id, name, content) VALUES (?, ?, ?)",
                       {Text(id), Text(file.first), Bytes(file.second)});
        connection.Run("DELETE FROM order_list_pending WHERE list_id = ? AND name = ?",
                       {Text(id), Text(file.first)});
    });
}

// The pending row is kept with its reason, and Find then reports it in FilesNotMade rather than
// FilesPending.
void OrderListStore::FileNotMade(const std::string& id, const std::string& name,
                                 const std::string& why) const {
    const Connection connection(path);
    connection.Run("UPDATE order_list_pending SET problem = ? WHERE list_id = ? AND name = ?",
                   {Text(why), Text(id), Text(name)});
}

// The reason stored here is what the file route answers for labels.pdf, ahead of any per-file
// reason.
void OrderListStore::LabelsRefused(const std::string& id, const std::string& why) const {
    const Connection connection(path);
    connection.Atomically([&] {
        connection.Run("UPDATE order_lists SET labels_problem = ? WHERE id = ?",
                       {Text(why), Text(id)});
        // The labels' own problem says why, as it did when the list was done with its labels.
        connection.Run("DELETE FROM order_list_pending WHERE list_id = ? AND name = 'labels.pdf'",
                       {Text(id)});
    });
}

// The guard on state leaves a done list untouched, so a late failure cannot undo a Finish.
void OrderListStore::End(const std::string& id, ListState state, const std::string& detail) const {
    const Connection connection(path);
    connection.Run("UPDATE order_lists SET state = ?, detail = ?, finished = ? "
                   "WHERE id = ? AND state <> 'done'",
                   {QString::fromLatin1(ListStateName(state)), Text(detail), Now(), Text(id)});
}

// Three queries: the row, the made files by name, and the pending names split by whether a problem
// is recorded.
std::optional<ListEntry> OrderListStore::Find(const std::string& id) const {
    const Connection connection(path);
    QSqlQuery query =
        connection.Run("SELECT " + EntryColumns + " FROM order_lists WHERE id = ?", {Text(id)});
    if (!query.next())
        return std::nullopt;
    ListEntry entry = EntryOf(query);
    QSqlQuery files = connection.Run(
        "SELECT name FROM order_list_files WHERE list_id = ? ORDER BY name", {Text(id)});
    while (files.next())
        entry.Files.push_back(files.value(0).toString().toStdString());
    QSqlQuery pending = connection.Run(
        "SELECT name, problem FROM order_list_pending WHERE list_id = ? ORDER BY name", {Text(id)});
    while (pending.next()) {
        const std::string name = pending.value(0).toString().toStdString();
        if (pending.value(1).isNull())
            entry.FilesPending.push_back(name);
        else
            entry.FilesNotMade[name] = pending.value(1).toString().toStdString();
    }
    return entry;
}

// The count goes to LIMIT unchecked; the listing route keeps it within 1..1000.
std::vector<ListEntry> OrderListStore::Newest(int count) const {
    const Connection connection(path);
    QSqlQuery query = connection.Run("SELECT " + EntryColumns +
                                         " FROM order_lists ORDER BY sent_at DESC, id DESC "
                                         "LIMIT ?",
                                     {count});
    std::vector<ListEntry> entries;
    while (query.next())
        entries.push_back(EntryOf(query));
    return entries;
}

// No value unless the list is done and its orders JSON is stored; the bytes come back exactly as
// Finish wrote them.
std::optional<std::string> OrderListStore::OrdersJson(const std::string& id) const {
    const Connection connection(path);
    QSqlQuery query = connection.Run(
        "SELECT orders_json FROM order_lists WHERE id = ? AND state = 'done'", {Text(id)});
    if (!query.next() || query.value(0).isNull())
        return std::nullopt;
    return StdBytes(query.value(0));
}

// No value when no file of that name was stored for the list, pending or not.
std::optional<std::string> OrderListStore::File(const std::string& id,
                                                const std::string& name) const {
    const Connection connection(path);
    QSqlQuery query =
        connection.Run("SELECT content FROM order_list_files WHERE list_id = ? AND name = ?",
                       {Text(id), Text(name)});
    if (!query.next())
        return std::nullopt;
    return StdBytes(query.value(0));
}
