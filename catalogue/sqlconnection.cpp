/*
 * Builds and opens Qt SQL connections for a SQLite file or a PostgreSQL server, and sorts driver
 * errors into the planner's categories. AddConnection only configures a named connection.
 * OpenConnection opens it and, on a failure, removes it before throwing, so a failed open leaves
 * nothing registered under that name. Reason asks Busy first and then, for PostgreSQL,
 * Unreachable, so a lock or a lost server outranks any other code the error carries.
 */
#include "catalogue/sqlconnection.h"

#include "catalogue/catalogue.h"
#include "shell/texts.h"

QSqlDatabase AddConnection(const DatabaseName& name, const QString& connection, int busyWaitMs) {
    if (name.Engine == DatabaseEngine::Sqlite) {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", connection);
        db.setDatabaseName(QString::fromStdString(name.Path));
        // SQLite waits up to busyWaitMs for another program's lock before it reports busy; the
        // PostgreSQL path below never uses busyWaitMs.
        db.setConnectOptions("QSQLITE_BUSY_TIMEOUT=" + QString::number(busyWaitMs));
        return db;
    }
    QSqlDatabase db = QSqlDatabase::addDatabase("QPSQL", connection);
    db.setDatabaseName(QString::fromStdString(name.Database));
    // An empty host, user or password, or a zero port, is left unset, so the driver's own defaults
    // apply.
    if (!name.Host.empty())
        db.setHostName(QString::fromStdString(name.Host));
    if (name.Port != 0)
        db.setPort(name.Port);
    if (!name.User.empty())
        db.setUserName(QString::fromStdString(name.User));
    if (!name.Password.empty())
        db.setPassword(QString::fromStdString(name.Password));
    db.setConnectOptions("connect_timeout=5;application_name=stowly");
    return db;
}

void OpenConnection(const DatabaseName& name, const QString& connection) {
    std::string reason;
    {
        QSqlDatabase db = QSqlDatabase::database(connection, false);
        if (db.open())
            return;
        // A PostgreSQL open failure is always worded as an unreachable server, whatever its code.
        // A SQLite failure goes through Reason: code "14" gives CannotOpen, for example.
        reason = name.Engine == DatabaseEngine::Postgresql
                     ? Texts::Catalogue::Unreachable(
                           db.lastError().databaseText().simplified().toStdString())
                     : Reason(name.Engine, db.lastError());
    }
    QSqlDatabase::removeDatabase(connection);
    throw CatalogueError(Texts::Catalogue::NotOpened(name.Shown(), reason));
}

namespace {

// The match is on the prefix, so "08006" counts, while "57P04" does not.
bool PostgresqlUnreachable(const QString& state) {
    // Class 08, a connection exception; 57P01 to 57P03, the server shutting down or starting.
    return state.startsWith("08") || state == "57P01" || state == "57P02" || state == "57P03";
}

} // namespace

// The codes are compared as strings, and the engine decides which set applies: "5" is busy for
// SQLite, while the same code from PostgreSQL is not.
bool Busy(DatabaseEngine engine, const QSqlError& error) {
    const QString code = error.nativeErrorCode();
    if (engine == DatabaseEngine::Sqlite)
        return code == "5" || code == "6";     // SQLITE_BUSY, SQLITE_LOCKED
    return code == "55P03" || code == "40P01"; // lock not available, deadlock
}

// SQLite is never unreachable. Take an error with an empty native code: with type StatementError
// it counts as unreachable, with NoError it does not.
bool Unreachable(DatabaseEngine engine, const QSqlError& error) {
    if (engine != DatabaseEngine::Postgresql)
        return false;
    // The driver names no state when the connection itself is gone.
    return PostgresqlUnreachable(error.nativeErrorCode()) ||
           (error.type() == QSqlError::ConnectionError) ||
           (error.nativeErrorCode().isEmpty() && error.type() != QSqlError::NoError);
}

// PostgreSQL codes are tested exactly or by prefix: "58030" gives DiskError. The PostgreSQL
// fallback squeezes the whitespace out of the server's text, while the SQLite fallback passes it
// through unchanged.
std::string Reason(DatabaseEngine engine, const QSqlError& error) {
    namespace T = Texts::Catalogue;
    const QString code = error.nativeErrorCode();
    if (Busy(engine, error))
        return T::Locked;
    if (engine == DatabaseEngine::Postgresql) {
        if (Unreachable(engine, error))
            return T::Unreachable(error.databaseText().simplified().toStdString());
        if (code == "25006" || code == "42501") // a read-only transaction, no privilege
            return T::ReadOnly;
        if (code == "53100") // disk full
            return T::DiskFull;
        if (code.startsWith("58")) // a system error: the server's disk
            return T::DiskError;
        return T::Failed(error.driverText().toStdString(),
                         error.databaseText().simplified().toStdString());
    }
    if (code == "8") // SQLITE_READONLY
        return T::ReadOnly;
    if (code == "11" || code == "26") // SQLITE_CORRUPT, SQLITE_NOTADB
        return T::Damaged;
    if (code == "13") // SQLITE_FULL
        return T::DiskFull;
    if (code == "14" || code == "3" || code == "23") // SQLITE_CANTOPEN, SQLITE_PERM, SQLITE_AUTH
        return T::CannotOpen;
    if (code == "10") // SQLITE_IOERR
        return T::DiskError;
    return T::Failed(error.driverText().toStdString(), error.databaseText().toStdString());
}
