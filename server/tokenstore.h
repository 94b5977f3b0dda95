#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

// Who may use the API: access tokens, each with a name (whose it is) and a role. A token is
// shown once when it is made; the database keeps its id, a random salt and the SHA-256 of the
// salt and the secret, so a copy of the database gives nobody a token.

// What a token allows, each role everything the one before it does.
enum class Role { Viewer, Planner, Admin };

std::optional<Role> RoleNamed(const std::string& name);
const char* RoleName(Role role);

class TokenStoreError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Who a request comes from: the name its token was made for, and what it may do.
struct TokenHolder {
    std::string Name;
    Role Allowed = Role::Viewer;
};

struct MadeToken {
    std::string Token; // "stw_<id>_<secret>", shown once
};

struct DatabaseName;

// The tokens in the server's database (an SQLite file or a PostgreSQL database holding the
// product catalogue too, named as the catalogue is). Each
// call opens its own connection, so any thread may call; another server process on the same
// database sees a token made here at once. Raises TokenStoreError for a database that cannot be
// named, opened or written.
class TokenStore {
  public:
    explicit TokenStore(std::string databaseName);

    MadeToken Add(const std::string& name, Role role) const;
    // Whose the token is, or none for a token that is malformed, unknown or does not match.
    std::optional<TokenHolder> HolderOf(const std::string& token) const;

  private:
    std::string path;
    std::shared_ptr<const DatabaseName> database;
};
