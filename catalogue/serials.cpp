#include "catalogue/serials.h"

#include "catalogue/catalogue.h"
#include "catalogue/sqlconnection.h"
#include "numbers/sscc.h"
#include "shell/texts.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <atomic>

QString SsccSerialsTable(DatabaseEngine engine) {
    // A 7-digit prefix has ten thousand million serials: more than PostgreSQL's INTEGER holds.
    return QString("CREATE TABLE IF NOT EXISTS sscc_serials (prefix TEXT PRIMARY KEY NOT NULL, "
                   "next %1 NOT NULL)")
        .arg(engine == DatabaseEngine::Sqlite ? "INTEGER" : "BIGINT");
}

namespace {

QString ConnectionName() {
    static std::atomic<int> counter{0};
    return "stowly-serials-" + QString::number(++counter);
}

// Runs under its own connection, so a Catalogue the caller holds open is not disturbed; the
// connection is gone again, whatever happened, when this returns.
std::int64_t Take(QSqlDatabase& db, const DatabaseName& name, const std::string& prefix,
                  std::int64_t count) {
    QSqlQuery query(db);
    const auto fail = [&]() {
        const std::string message =
            Texts::Catalogue::NotOpened(name.Shown(), Reason(name.Engine, query.lastError()));
        if (Unreachable(name.Engine, query.lastError()))
            throw CatalogueUnavailable(message);
        throw CatalogueError(message);
    };
    const bool sqlite = name.Engine == DatabaseEngine::Sqlite;
    // The counter is locked before it is read: on SQLite IMMEDIATE takes the file's write lock,
    // on PostgreSQL FOR UPDATE the prefix's row, so two programs labelling at the same moment
    // queue here instead of reading the same counter. A block of consecutive serials, and the
    // refusal past the prefix's last one, need the counter read and moved in one transaction,
    // which a PostgreSQL sequence would not give.
    if (!query.exec(sqlite ? "BEGIN IMMEDIATE" : "BEGIN"))
        fail();
    try {
        if (sqlite && !query.exec(SsccSerialsTable(name.Engine)))
            fail();
        if (!query.prepare(
                "INSERT INTO sscc_serials (prefix, next) VALUES (?, 0) ON CONFLICT DO NOTHING"))
            fail();
        query.addBindValue(QString::fromStdString(prefix));
        if (!query.exec())
            fail();
        if (!query.prepare(QString("SELECT next FROM sscc_serials WHERE prefix = ?") +
                           (sqlite ? "" : " FOR UPDATE")))
            fail();
        query.addBindValue(QString::fromStdString(prefix));
        if (!query.exec())
            fail();
        const std::int64_t first = query.next() ? query.value(0).toLongLong() : 0;
        query.finish();
        if (first < 0 || count > SsccCount(prefix) - first)
            throw CatalogueError(Texts::Labels::SerialsUsedUp(prefix));
        if (!query.prepare("UPDATE sscc_serials SET next = ? WHERE prefix = ?"))
            fail();
        query.addBindValue(static_cast<qlonglong>(first + count));
        query.addBindValue(QString::fromStdString(prefix));
        if (!query.exec())
            fail();
        if (!query.exec("COMMIT"))
            fail();
        return first;
    } catch (...) {
        QSqlQuery rollback(db);
        rollback.exec("ROLLBACK");
        throw;
    }
}

} // namespace

std::int64_t TakeSsccSerials(const std::string& text, const std::string& prefix, std::int64_t count,
                             int busyWaitMs) {
    const DatabaseName name = ParseDatabaseName(text);
    // The catalogue's own checks first: a damaged, foreign or newer database is refused as it
    // is everywhere, and a missing one is made with the whole schema.
    { const Catalogue checked(name, CatalogueAccess::Change, busyWaitMs); }
    const QString connection = ConnectionName();
    std::int64_t first = 0;
    { AddConnection(name, connection, busyWaitMs); }
    OpenConnection(name, connection);
    {
        QSqlDatabase db = QSqlDatabase::database(connection, false);
        try {
            if (name.Engine == DatabaseEngine::Postgresql) {
                QSqlQuery wait(db);
                wait.exec("SET lock_timeout = " + QString::number(busyWaitMs));
            }
            first = Take(db, name, prefix, count);
        } catch (...) {
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(connection);
            throw;
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return first;
}
