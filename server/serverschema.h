#pragma once

#include <stdexcept>
#include <string>

// The server's own tables beside the catalogue's in one database: the tokens, the order lists
// and their files, and the processes that run them. They are moved on in numbered migrations,
// as the catalogue is, each applied once, all of them in one transaction, so a database is
// always at one version whichever servers start on it at once. A database a newer server moved
// on is refused rather than written by a server that does not know its tables.

class ServerSchemaError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The version of the server's tables this program makes and knows.
int ServerSchemaVersion();

// Opens the catalogue (applying its migrations), then applies the server's migrations the
// database lacks. Raises CatalogueError for a catalogue that cannot be opened or is newer, and
// ServerSchemaError for server tables that cannot be moved on or are newer.
void PrepareServerDatabase(const std::string& database);
