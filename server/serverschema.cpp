#include "server/serverschema.h"

#include "catalogue/catalogue.h"
#include "catalogue/databasename.h"
#include "server/callconnection.h"
#include "shell/texts/catalogue.h"

#include <QString>
#include <iterator>

namespace {

class Connection : public CallConnection<ServerSchemaError> {
  public:
    explicit Connection(const DatabaseName& database) : CallConnection(database, "schema") {}
};

// A step moving the tables on by one version.
using Migration = void (*)(const Connection&);

// 1: tokens, order lists, their files, and the processes that run them. It takes on the tables
// of servers older than the versioning, which made them wherever they found them missing.
void ListsAndTokens(const Connection& connection) {
    const QString bytes = connection.BytesType();
    connection.Run("CREATE TABLE IF NOT EXISTS api_tokens (id TEXT PRIMARY KEY NOT NULL, name "
                   "TEXT NOT NULL, role TEXT NOT NULL, salt " +
                   bytes + " NOT NULL, hash " + bytes + " NOT NULL, created TEXT NOT NULL)");
    connection.Run("CREATE TABLE IF NOT EXISTS order_lists (id TEXT PRIMARY KEY NOT NULL, sent_by "
                   "TEXT NOT NULL, sent_at TEXT NOT NULL, name TEXT NOT NULL, sha256 TEXT NOT "
                   "NULL, kind TEXT NOT NULL, upload " +
                   bytes +
                   " NOT NULL, arguments TEXT NOT NULL, owner TEXT NOT NULL, state TEXT NOT "
                   "NULL, rows_done INTEGER NOT NULL, rows INTEGER NOT NULL, detail TEXT, "
                   "labels_problem TEXT, orders_json " +
                   bytes + ", finished TEXT)");
    connection.Run("CREATE INDEX IF NOT EXISTS order_lists_by_time ON order_lists (sent_at)");
    connection.Run("CREATE INDEX IF NOT EXISTS order_lists_by_state ON order_lists (state, owner)");
    // The server processes sharing the database, each saying now and then that it lives.
    connection.Run("CREATE TABLE IF NOT EXISTS order_list_servers (owner TEXT PRIMARY KEY NOT "
                   "NULL, seen BIGINT NOT NULL)");
    connection.Run("CREATE TABLE IF NOT EXISTS order_list_files (list_id TEXT NOT NULL "
                   "REFERENCES order_lists (id), name TEXT NOT NULL, content " +
                   bytes + " NOT NULL, PRIMARY KEY (list_id, name))");
}

// 2: the order history, an order a row (the lists done before it are filled in at start).
void OrderHistory(const Connection& connection) {
    // The texts the pages are ordered and cut by compare byte by byte on either engine,
    // whatever the PostgreSQL server's collation.
    const bool postgresql = connection.Engine() == DatabaseEngine::Postgresql;
    const QString bytewise = postgresql ? " COLLATE \"C\"" : "";
    connection.Run("CREATE TABLE IF NOT EXISTS order_history (list_id TEXT" + bytewise +
                   " NOT NULL REFERENCES order_lists (id), line BIGINT NOT NULL, sent_at TEXT" +
                   bytewise + " NOT NULL, day TEXT" + bytewise +
                   " NOT NULL, order_number TEXT NOT NULL, order_key TEXT NOT NULL, "
                   "customer TEXT NOT NULL, customer_key TEXT NOT NULL, order_date TEXT, "
                   "code TEXT NOT NULL, quantity TEXT NOT NULL, unit TEXT NOT NULL, "
                   "pallets BIGINT, bundles BIGINT, gross_kg DOUBLE PRECISION, problem TEXT, "
                   "PRIMARY KEY (list_id, line))");
    // A page, newest first, read straight off the index, a range of days too; the customer and
    // the order are in it, so a search for a part of either that few orders match walks the
    // index alone rather than every row. No ordinary index finds a part of a text.
    connection.Run("CREATE INDEX IF NOT EXISTS order_history_newest ON order_history "
                   "(day DESC, sent_at DESC, list_id DESC, line, customer_key, order_key)");
    if (!postgresql)
        return;
    // A part of a customer's name or an order number is found through trigrams; where the
    // server lacks the extension the search is as right, only slower.
    connection.Run("SAVEPOINT history_search");
    try {
        connection.Run("CREATE EXTENSION IF NOT EXISTS pg_trgm");
        connection.Run("CREATE INDEX IF NOT EXISTS order_history_customer_part ON order_history "
                       "USING gin (customer_key gin_trgm_ops)");
        connection.Run("CREATE INDEX IF NOT EXISTS order_history_order_part ON order_history "
                       "USING gin (order_key gin_trgm_ops)");
        connection.Run("RELEASE SAVEPOINT history_search");
    } catch (const ServerSchemaError&) {
        connection.Run("ROLLBACK TO SAVEPOINT history_search");
    }
}

// 3: the files of a done list still being made (no problem), or that never will be (why): a
// list is done once its orders and tables are in, before its sheets and labels.
void PendingFiles(const Connection& connection) {
    connection.Run("CREATE TABLE IF NOT EXISTS order_list_pending (list_id TEXT NOT NULL "
                   "REFERENCES order_lists (id), name TEXT NOT NULL, problem TEXT, "
                   "PRIMARY KEY (list_id, name))");
}

// Each migration by the version it moves the tables to, the first first.
constexpr Migration Migrations[] = {ListsAndTokens, OrderHistory, PendingFiles};
constexpr int Latest = static_cast<int>(std::size(Migrations));

// Apart from the catalogue's lock: a server moving its tables on holds the catalogue open.
constexpr int SchemaLock = 0x5374776d;

} // namespace

int ServerSchemaVersion() {
    return Latest;
}

void PrepareServerDatabase(const std::string& database) {
    const DatabaseName name = ParseDatabaseName(database);
    {
        // The catalogue's schema first: it refuses a file that holds someone else's tables.
        const Catalogue catalogue(name, CatalogueAccess::Change);
    }
    const Connection connection(name);
    const bool sqlite = name.Engine == DatabaseEngine::Sqlite;
    // SQLite takes the write lock at once, so two servers starting together wait in turn
    // instead of one failing half way; PostgreSQL waits on a lock of the server's tables.
    connection.Run(sqlite ? "BEGIN IMMEDIATE" : "BEGIN");
    try {
        if (!sqlite)
            connection.Run("SELECT pg_advisory_xact_lock(" + QString::number(SchemaLock) + ")");
        connection.Run("CREATE TABLE IF NOT EXISTS server_schema (version INTEGER NOT NULL)");
        QSqlQuery read = connection.Run("SELECT max(version) FROM server_schema");
        const int version = read.next() ? read.value(0).toInt() : 0;
        read.finish();
        if (version > Latest)
            throw CatalogueError(
                Texts::Catalogue::NotOpened(name.Shown(), Texts::Catalogue::Newer));
        for (int next = version; next < Latest; ++next)
            Migrations[next](connection);
        if (version < Latest) {
            connection.Run("DELETE FROM server_schema");
            connection.Run("INSERT INTO server_schema (version) VALUES (" +
                           QString::number(Latest) + ")");
        }
        connection.Run("COMMIT");
    } catch (...) {
        try {
            connection.Run("ROLLBACK");
        } catch (const ServerSchemaError&) {
            // The connection is gone: the database rolled the transaction back itself.
        }
        throw;
    }
}
