#pragma once

#include <string>

// Where a catalogue lives, as the command lines, the settings and the server take it: a SQLite
// file ("sqlite:PATH", or just the path), or a PostgreSQL database, named as libpq's URI
// ("postgresql://USER@HOST:PORT/DB") or in its keyword form ("host=/run/postgresql
// dbname=stowly user=planner"). Read here only, so every front end understands the same names.

enum class DatabaseEngine { Sqlite, Postgresql };

struct DatabaseName {
    DatabaseEngine Engine = DatabaseEngine::Sqlite;
    // SQLite: the file.
    std::string Path;
    // PostgreSQL: a host name, an address, or the folder of the server's Unix socket (it begins
    // with "/"); empty for libpq's default. Port 0 for the default one.
    std::string Host, User, Password, Database;
    int Port = 0;

    // How messages name it: the path, or the PostgreSQL name without its password.
    std::string Shown() const;
    bool operator==(const DatabaseName&) const = default;
};

// Raises CatalogueError naming the text for a name of neither form: an empty one, an unknown
// scheme or keyword, a port that is no port, a PostgreSQL name without its database.
DatabaseName ParseDatabaseName(const std::string& text);

// The text with the password it gives, if any, replaced by "***", whatever else is right or
// wrong with it: a name is shown (in a field, a message, a log) only so.
std::string MaskedDatabaseName(const std::string& text);

// Whether the text names a PostgreSQL database rather than a SQLite file (nothing is checked).
bool NamesPostgresql(const std::string& text);
