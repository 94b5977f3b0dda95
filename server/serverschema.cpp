#include "server/serverschema.h"

#include "catalogue/catalogue.h"
#include "catalogue/databasename.h"
#include "server/callconnection.h"
#include "shell/texts/catalogue.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace {

class Connection : public CallConnection<ServerSchemaError> {
  public:
    explicit Connection(const DatabaseName& database) : CallConnection(database, "schema") {}
};

// Each migration's statements, by the version it moves the tables to. The first adopts the
// tables of servers older than the versioning, which made them as it found them missing.
std::vector<QStringList> Migrations(const QString& bytes) {
    return {
        // 1: tokens, order lists, their files, and the processes that run them.
        {"CREATE TABLE IF NOT EXISTS api_tokens (id TEXT PRIMARY KEY NOT NULL, name TEXT NOT "
         "NULL, role TEXT NOT NULL, salt " +
             bytes + " NOT NULL, hash " + bytes + " NOT NULL, created TEXT NOT NULL)",
         "CREATE TABLE IF NOT EXISTS order_lists (id TEXT PRIMARY KEY NOT NULL, sent_by TEXT NOT "
         "NULL, sent_at TEXT NOT NULL, name TEXT NOT NULL, sha256 TEXT NOT NULL, kind TEXT NOT "
         "NULL, upload " +
             bytes +
             " NOT NULL, arguments TEXT NOT NULL, owner TEXT NOT NULL, state TEXT NOT NULL, "
             "rows_done INTEGER NOT NULL, rows INTEGER NOT NULL, detail TEXT, labels_problem "
             "TEXT, orders_json " +
             bytes + ", finished TEXT)",
         "CREATE INDEX IF NOT EXISTS order_lists_by_time ON order_lists (sent_at)",
         "CREATE INDEX IF NOT EXISTS order_lists_by_state ON order_lists (state, owner)",
         "CREATE TABLE IF NOT EXISTS order_list_servers (owner TEXT PRIMARY KEY NOT NULL, seen "
         "BIGINT NOT NULL)",
         "CREATE TABLE IF NOT EXISTS order_list_files (list_id TEXT NOT NULL REFERENCES "
         "order_lists (id), name TEXT NOT NULL, content " +
             bytes + " NOT NULL, PRIMARY KEY (list_id, name))"},
    };
}

// Apart from the catalogue's lock: a server moving its tables on holds the catalogue open.
constexpr int SchemaLock = 0x5374776d;

} // namespace

int ServerSchemaVersion() {
    return static_cast<int>(Migrations("BLOB").size());
}

void PrepareServerDatabase(const std::string& database) {
    const DatabaseName name = ParseDatabaseName(database);
    {
        // The catalogue's schema first: it refuses a file that holds someone else's tables.
        const Catalogue catalogue(name, CatalogueAccess::Change);
    }
    const Connection connection(name);
    const bool sqlite = name.Engine == DatabaseEngine::Sqlite;
    const std::vector<QStringList> migrations = Migrations(connection.BytesType());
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
        if (version > static_cast<int>(migrations.size()))
            throw CatalogueError(
                Texts::Catalogue::NotOpened(name.Shown(), Texts::Catalogue::Newer));
        for (std::size_t next = static_cast<std::size_t>(version); next < migrations.size(); ++next)
            for (const QString& statement : migrations[next])
                connection.Run(statement);
        if (version < static_cast<int>(migrations.size())) {
            connection.Run("DELETE FROM server_schema");
            connection.Run("INSERT INTO server_schema (version) VALUES (" +
                           QString::number(migrations.size()) + ")");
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
