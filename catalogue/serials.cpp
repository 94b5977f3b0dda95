#include "catalogue/serials.h"

#include "catalogue/catalogue.h"
#include "numbers/sscc.h"
#include "shell/texts.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <atomic>

namespace {

QString ConnectionName() {
    static std::atomic<int> counter{0};
    return "stowly-serials-" + QString::number(++counter);
}

// The driver's reason, with SQLite's busy and read-only codes in the catalogue's own words.
std::string Reason(const QSqlError& error) {
    const QString code = error.nativeErrorCode();
    if (code == "5" || code == "6")
        return Texts::Catalogue::Locked;
    if (code == "8")
        return Texts::Catalogue::ReadOnly;
    return error.text().toStdString();
}

// Runs under its own connection, so a Catalogue the caller holds open is not disturbed; the
// connection is gone again, whatever happened, when this returns.
std::int64_t Take(QSqlDatabase& db, const std::string& path, const std::string& prefix,
                  std::int64_t count) {
    QSqlQuery query(db);
    const auto fail = [&]() {
        throw CatalogueError(Texts::Catalogue::NotOpened(path, Reason(query.lastError())));
    };
    // IMMEDIATE takes the write lock before the counter is read: two programs labelling at the
    // same moment queue here instead of reading the same counter.
    if (!query.exec("BEGIN IMMEDIATE"))
        fail();
    try {
        if (!query.exec(SsccSerialsTable))
            fail();
        if (!query.prepare("SELECT next FROM sscc_serials WHERE prefix = ?"))
            fail();
        query.addBindValue(QString::fromStdString(prefix));
        if (!query.exec())
            fail();
        const std::int64_t first = query.next() ? query.value(0).toLongLong() : 0;
        query.finish();
        if (first < 0 || count > SsccCount(prefix) - first)
            throw CatalogueError(Texts::Labels::SerialsUsedUp(prefix));
        if (!query.prepare("INSERT OR REPLACE INTO sscc_serials (prefix, next) VALUES (?, ?)"))
            fail();
        query.addBindValue(QString::fromStdString(prefix));
        query.addBindValue(static_cast<qlonglong>(first + count));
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

std::int64_t TakeSsccSerials(const std::string& path, const std::string& prefix, std::int64_t count,
                             int busyWaitMs) {
    // The catalogue's own checks first: a damaged, foreign or newer file is refused as it is
    // everywhere, and a missing one is made with the whole schema.
    { const Catalogue checked(path, CatalogueAccess::Change, busyWaitMs); }
    const QString name = ConnectionName();
    std::int64_t first = 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", name);
        db.setDatabaseName(QString::fromStdString(path));
        db.setConnectOptions("QSQLITE_BUSY_TIMEOUT=" + QString::number(busyWaitMs));
        try {
            if (!db.open())
                throw CatalogueError(Texts::Catalogue::NotOpened(path, Reason(db.lastError())));
            first = Take(db, path, prefix, count);
        } catch (...) {
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
            throw;
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return first;
}
