#pragma once

#include "server/api.h"
#include "server/tokenstore.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// What the command line of stowly-server asks for: serving, or making a token.
class ServerUsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct TokenRequest {
    std::string Name;
    Role Given = Role::Viewer;
};

struct ServerCommand {
    ServerSettings Settings;
    std::optional<TokenRequest> AddToken;
    bool Help = false;
    bool Version = false;
};

// The default database: $XDG_DATA_HOME/stowly/server.sqlite.
std::string DefaultDatabasePath();

// Raises ServerUsageError naming the option at fault.
ServerCommand ParseServerArguments(const std::vector<std::string>& arguments);
