#include "catalogue/serials.h"

#include "catalogue/catalogue.h"
#include "catalogue/sqlconnection.h"
#include "numbers/sscc.h"
#include "shell/texts.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <atomic>
#include <filesystem>

QString SsccSerialsTable(DatabaseEngine engine) {
    // A 7-digit prefix has ten thousand million serials: more than PostgreSQL's INTEGER holds.
    return QString("CREATE TABLE IF NOT EXISTS sscc_serials (prefix TEXT PRIMARY KEY NOT NULL, "
                   "next %1 NOT NULL)")
        .arg(engine == DatabaseEngine::Sqlite ? "INTEGER" : "BIGINT");
}

std::int64_t SsccRangeSize(const std::string& prefix) {
    return SsccCount(prefix) / SsccExtensions;
}

namespace {

QString ConnectionName() {
    static std::atomic<int> counter{0};
    return "stowly-serials-" + QString::number(++counter);
}

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// Whether the digit is the catalogue's own or another's already.
bool Used(int digit, const std::optional<int>& own, const std::vector<int>& taken) {
    return (own && *own == digit) || std::find(taken.begin(), taken.end(), digit) != taken.end();
}

// The digit a first take of the prefix gets: the lowest free one from where the engine's
// catalogues start (a plant's database at 1, a planner's file at 0), round to the start again;
// none when every digit is used.
std::optional<int> DefaultDigit(DatabaseEngine engine, const std::vector<int>& taken) {
    const int start = engine == DatabaseEngine::Postgresql ? 1 : 0;
    for (int k = 0; k < SsccExtensions; ++k) {
        const int digit = (start + k) % SsccExtensions;
        if (!Used(digit, std::nullopt, taken))
            return digit;
    }
    return std::nullopt;
}

// Runs under its own connection, so a Catalogue the caller holds open is not disturbed; the
// connection is gone again, whatever happened, when this returns.
std::int64_t Take(QSqlDatabase& db, const DatabaseName& name, const std::string& prefix,
                  std::int64_t count, std::optional<int> extension) {
    namespace T = Texts::Labels;
    QSqlQuery query(db);
    const auto fail = [&]() {
        const std::string message =
            Texts::Catalogue::NotOpened(name.Shown(), Reason(name.Engine, query.lastError()));
        if (Unreachable(name.Engine, query.lastError()))
            throw CatalogueUnavailable(message);
        throw CatalogueError(message);
    };
    const auto run = [&](const QString& sql, std::initializer_list<QVariant> values) {
        if (!query.prepare(sql))
            fail();
        for (const QVariant& value : values)
            query.addBindValue(value);
        if (!query.exec())
            fail();
    };
    if (extension && (*extension < 0 || *extension >= SsccExtensions))
        throw CatalogueError(T::NotAnExtension(*extension));
    const bool sqlite = name.Engine == DatabaseEngine::Sqlite;
    const QString number = sqlite ? "INTEGER" : "BIGINT";
    // The counter is locked before it is read: on SQLite IMMEDIATE takes the file's write lock,
    // on PostgreSQL FOR UPDATE the prefix's row, so two programs labelling at the same moment
    // queue here instead of reading the same counter. A block of consecutive serials, and the
    // refusal past the range's last one, need the counter read and moved in one transaction,
    // which a PostgreSQL sequence would not give.
    if (!query.exec(sqlite ? "BEGIN IMMEDIATE" : "BEGIN"))
        fail();
    try {
        // A file whose tables were lost gets them back in the shape they have now.
        if (sqlite) {
            run("CREATE TABLE IF NOT EXISTS sscc_serials (prefix TEXT PRIMARY KEY NOT NULL, next " +
                    number + " NOT NULL, extension INTEGER NOT NULL DEFAULT 0)",
                {});
            run("CREATE TABLE IF NOT EXISTS sscc_taken (prefix TEXT NOT NULL, extension INTEGER "
                "NOT NULL, next " +
                    number + " NOT NULL, PRIMARY KEY (prefix, extension))",
                {});
        }
        const QString locked = sqlite ? "" : " FOR UPDATE";
        struct Own {
            int Extension = 0;
            std::int64_t Next = 0;
        };
        const auto readOwn = [&]() -> std::optional<Own> {
            run("SELECT extension, next FROM sscc_serials WHERE prefix = ?" + locked, {Q(prefix)});
            std::optional<Own> own;
            if (query.next())
                own = Own{query.value(0).toInt(), query.value(1).toLongLong()};
            query.finish();
            return own;
        };
        std::optional<Own> own = readOwn();
        std::vector<int> taken;
        run("SELECT extension FROM sscc_taken WHERE prefix = ?", {Q(prefix)});
        while (query.next())
            taken.push_back(query.value(0).toInt());
        query.finish();

        if (!own) {
            const std::optional<int> digit =
                extension ? extension : DefaultDigit(name.Engine, taken);
            if (!digit)
                throw CatalogueError(T::NoFreeExtension(prefix));
            if (Used(*digit, std::nullopt, taken))
                throw CatalogueError(T::ExtensionTaken(prefix, *digit));
            // Another program taking its first serials of the prefix at this moment makes the
            // row first; its digit then stands.
            run("INSERT INTO sscc_serials (prefix, next, extension) VALUES (?, 0, ?) ON CONFLICT "
                "DO NOTHING",
                {Q(prefix), *digit});
            own = readOwn();
            if (!own)
                fail();
        } else if (extension && *extension != own->Extension) {
            if (Used(*extension, std::nullopt, taken))
                throw CatalogueError(T::ExtensionTaken(prefix, *extension));
            // The range left is one the catalogue never numbers from again.
            run("INSERT INTO sscc_taken (prefix, extension, next) VALUES (?, ?, ?) ON CONFLICT "
                "(prefix, extension) DO UPDATE SET next = CASE WHEN excluded.next > "
                "sscc_taken.next THEN excluded.next ELSE sscc_taken.next END",
                {Q(prefix), own->Extension, static_cast<qlonglong>(own->Next)});
            run("UPDATE sscc_serials SET extension = ?, next = 0 WHERE prefix = ?",
                {*extension, Q(prefix)});
            own = Own{*extension, 0};
        }
        const std::int64_t size = SsccRangeSize(prefix);
        if (own->Next < 0 || own->Extension < 0 || own->Extension >= SsccExtensions ||
            count > size - own->Next)
            throw CatalogueError(T::SerialsUsedUp(prefix, own->Extension));
        run("UPDATE sscc_serials SET next = ? WHERE prefix = ?",
            {static_cast<qlonglong>(own->Next + count), Q(prefix)});
        if (!query.exec("COMMIT"))
            fail();
        return own->Extension * size + own->Next;
    } catch (...) {
        QSqlQuery rollback(db);
        rollback.exec("ROLLBACK");
        throw;
    }
}

} // namespace

SsccRange ReadSsccRange(const std::string& text, const std::string& prefix) {
    const DatabaseName name = ParseDatabaseName(text);
    SsccRange range;
    if (name.Engine != DatabaseEngine::Sqlite || std::filesystem::exists(name.Path))
        for (const SerialCounter& counter :
             Catalogue(name, CatalogueAccess::Read).SerialCounters()) {
            if (counter.Prefix != prefix)
                continue;
            if (counter.Own) {
                range.Extension = counter.Extension;
                range.Next = counter.Next;
            } else {
                range.Taken.push_back(counter.Extension);
            }
        }
    range.Default =
        range.Extension ? *range.Extension : DefaultDigit(name.Engine, range.Taken).value_or(0);
    return range;
}

std::int64_t TakeSsccSerials(const std::string& text, const std::string& prefix, std::int64_t count,
                             int busyWaitMs, std::optional<int> extension) {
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
            first = Take(db, name, prefix, count, extension);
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
