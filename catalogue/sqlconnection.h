#pragma once

#include "catalogue/databasename.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

#include <string>

// The one way the catalogue, its serials and the server's tokens reach a database through Qt
// SQL: QSQLITE for a file, QPSQL for PostgreSQL, so the same statements serve both.

// Adds the connection under `connection` with the database's driver and its name set, not yet
// opened: the caller may add options of its own. A PostgreSQL connection gives up after a few
// seconds when the server does not answer, rather than hanging a request.
QSqlDatabase AddConnection(const DatabaseName& name, const QString& connection, int busyWaitMs);

// Opens the connection added by AddConnection; on a failure removes it again and raises
// CatalogueError naming the database with the reason in the planner's words.
void OpenConnection(const DatabaseName& name, const QString& connection);

// Why the database refused, in the planner's words where there are some, the driver's otherwise.
std::string Reason(DatabaseEngine engine, const QSqlError& error);
// Another program holds what this one needs just now (SQLite's busy file, a PostgreSQL lock
// waited for too long or a deadlock).
bool Busy(DatabaseEngine engine, const QSqlError& error);
// The PostgreSQL server went away or cannot be reached: the request may succeed again later.
bool Unreachable(DatabaseEngine engine, const QSqlError& error);
