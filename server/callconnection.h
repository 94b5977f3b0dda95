#pragma once

#include "catalogue/catalogue.h"
#include "catalogue/databasename.h"
#include "catalogue/sqlconnection.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <atomic>

// A connection for one call of the server's stores (tokens, order lists): Qt's connections
// belong to the thread that opened them, and a request may run on any thread. Every failure is
// raised as the store's own `Error`.
template <typename Error> class CallConnection {
  public:
    CallConnection(const DatabaseName& database, const char* store) : database(database) {
        static std::atomic<int> counter{0};
        name = QStringLiteral("stowly-%1-%2").arg(QLatin1String(store)).arg(++counter);
        { AddConnection(database, name, 5000); }
        try {
            OpenConnection(database, name);
        } catch (const CatalogueError& error) {
            throw Error(error.what());
        }
    }
    ~CallConnection() {
        {
            QSqlDatabase db = QSqlDatabase::database(name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    }
    CallConnection(const CallConnection&) = delete;
    CallConnection& operator=(const CallConnection&) = delete;

    // The column type of bytes, as the engine keeps them.
    QString BytesType() const {
        return database.Engine == DatabaseEngine::Sqlite ? "BLOB" : "BYTEA";
    }

    DatabaseEngine Engine() const { return database.Engine; }

    // A query on this connection, for a statement prepared once and run for many rows.
    QSqlQuery Query() const { return QSqlQuery(QSqlDatabase::database(name, false)); }

    QSqlQuery Run(const QString& sql, const QVariantList& values = {}) const {
        QSqlQuery query(QSqlDatabase::database(name, false));
        // PostgreSQL prepares no CREATE TABLE: a statement without values runs as it is.
        if (values.isEmpty()) {
            if (!query.exec(sql))
                throw Error(query.lastError().text().toStdString());
            return query;
        }
        if (!query.prepare(sql))
            throw Error(query.lastError().text().toStdString());
        for (const QVariant& value : values)
            query.addBindValue(value);
        if (!query.exec())
            throw Error(query.lastError().text().toStdString());
        return query;
    }

    // Runs `step` in one transaction: everything it wrote, or nothing.
    template <typename Step> void Atomically(Step step) const {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        if (!db.transaction())
            throw Error(db.lastError().text().toStdString());
        try {
            step();
        } catch (...) {
            db.rollback();
            throw;
        }
        if (!db.commit()) {
            const std::string reason = db.lastError().text().toStdString();
            db.rollback();
            throw Error(reason);
        }
    }

  private:
    DatabaseName database;
    QString name;
};
