#pragma once

#include "server/api.h"
#include "server/tokenstore.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// What the command line of stowly-server asks for: serving, making a token, or a task on the
// database alone (its migrations, a catalogue copied in or out).
class ServerUsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct TokenRequest {
    std::string Name;
    Role Given = Role::Viewer;
};

enum class DatabaseTask { None, Migrate, ImportCatalogue, ExportCatalogue };

struct ServerCommand {
    ServerSettings Settings;
    std::optional<TokenRequest> AddToken;
    DatabaseTask Task = DatabaseTask::None;
    // The SQLite file a catalogue is imported from or exported to.
    std::string CatalogueFile;
    bool Help = false;
    bool Version = false;
};

// The default database: $XDG_DATA_HOME/stowly/server.sqlite. --database takes any name the
// catalogue takes (sqlite:PATH, a path, postgresql://…, host=… dbname=…), kept as given.
std::string DefaultDatabasePath();

// Raises ServerUsageError naming the option at fault.
ServerCommand ParseServerArguments(const std::vector<std::string>& arguments);
