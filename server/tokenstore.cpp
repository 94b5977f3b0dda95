/*
 * Makes access tokens and tells whose a presented token is. Add prepares the server's tables and
 * draws a random id, secret and salt. It stores the id, name, role, salt and the SHA-256 of salt
 * and secret, and hands back prefix, id and secret joined. HolderOf cuts a token the same way,
 * finds the row by its id, hashes the given secret with the stored salt and compares the result
 * with the stored hash. Each call opens its own Connection on the database name parsed once in the
 * constructor.
 */
#include "server/tokenstore.h"

#include "server/serverschema.h"

#include "server/callconnection.h"

#include "catalogue/catalogue.h"
#include "catalogue/sqlconnection.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDateTime>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <atomic>
#include <cstring>

namespace {

constexpr const char* Prefix = "stw_";

class Connection : public CallConnection<TokenStoreError> {
  public:
    explicit Connection(const DatabaseName& database) : CallConnection(database, "tokens") {}
};

// Every byte comes from Qt's system-wide generator; bounded(256) covers 0 to 255.
QByteArray RandomBytes(int count) {
    QByteArray bytes(count, Qt::Uninitialized);
    QRandomGenerator* random = QRandomGenerator::system();
    for (char& byte : bytes)
        byte = static_cast<char>(random->bounded(256));
    return bytes;
}

// The salt goes before the secret, and HolderOf hashes in the same order, so a token matches only
// if both do.
QByteArray Hash(const QByteArray& salt, const QByteArray& secret) {
    return QCryptographicHash::hash(salt + secret, QCryptographicHash::Sha256);
}

// Equal without telling, by its time, how much of it was equal.
bool SameBytes(const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size())
        return false;
    // Every byte pair is XORed into one accumulator and the loop never stops early, so a mismatch
    // in the first byte takes as long as one in the last.
    unsigned char difference = 0;
    for (qsizetype k = 0; k < a.size(); ++k)
        difference |= static_cast<unsigned char>(a[k] ^ b[k]);
    return difference == 0;
}

} // namespace

std::optional<Role> RoleNamed(const std::string& name) {
    for (const Role role : {Role::Viewer, Role::Planner, Role::Admin})
        if (name == RoleName(role))
            return role;
    return std::nullopt;
}

const char* RoleName(Role role) {
    switch (role) {
    case Role::Viewer:
        return "viewer";
    case Role::Planner:
        return "planner";
    case Role::Admin:
        return "admin";
    }
    return "viewer";
}

// The name is parsed once here, so a bad name fails when the store is made; the catalogue's error
// becomes a TokenStoreError.
TokenStore::TokenStore(std::string databaseName) : path(std::move(databaseName)) {
    try {
        database = std::make_shared<DatabaseName>(ParseDatabaseName(path));
    } catch (const CatalogueError& error) {
        throw TokenStoreError(error.what());
    }
}

MadeToken TokenStore::Add(const std::string& name, Role role) const {
    // Before the insert, so that api_tokens exists and the database is at this server's version; a
    // database a newer server moved on is refused here.
    PrepareServerDatabase(path);
    // 8 random bytes give the 16 hex digits HolderOf cuts out; 24 bytes of secret give 32 URL-safe
    // Base64 characters, making a 53-character token.
    const QByteArray id = RandomBytes(8).toHex();
    const QByteArray secret =
        RandomBytes(24).toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    const QByteArray salt = RandomBytes(16);
    const Connection connection(*database);
    connection.Run("INSERT INTO api_tokens (id, name, role, salt, hash, created) "
                   "VALUES (?, ?, ?, ?, ?, ?)",
                   {QString::fromLatin1(id), QString::fromStdString(name),
                    QString::fromLatin1(RoleName(role)), salt, Hash(salt, secret),
                    QDateTime::currentDateTimeUtc().toString(Qt::ISODate)});
    return {Prefix + id.toStdString() + "_" + secret.toStdString()};
}

std::optional<TokenHolder> TokenStore::HolderOf(const std::string& token) const {
    // "stw_" + 16 hex digits + "_" + the secret.
    const std::size_t prefix = std::strlen(Prefix);
    // The bound prefix + 18 asks for at least one character of secret after the id's underscore; a
    // token over 200 characters is refused before the database is asked.
    if (token.size() < prefix + 18 || token.compare(0, prefix, Prefix) != 0 ||
        token[prefix + 16] != '_' || token.size() > 200)
        return std::nullopt;
    const QString id = QString::fromStdString(token.substr(prefix, 16));
    // Everything after the underscore that ends the id is the secret, so an underscore inside the
    // Base64url secret is kept.
    const QByteArray secret = QByteArray::fromStdString(token.substr(prefix + 17));
    const Connection connection(*database);
    QSqlQuery query =
        connection.Run("SELECT role, salt, hash, name FROM api_tokens WHERE id = ?", {id});
    if (!query.next())
        return std::nullopt;
    // An unknown id and a wrong secret both give none, so the caller cannot tell them apart.
    if (!SameBytes(Hash(query.value(1).toByteArray(), secret), query.value(2).toByteArray()))
        return std::nullopt;
    // A row whose role text names no Role grants nothing rather than a default.
    const std::optional<Role> role = RoleNamed(query.value(0).toString().toStdString());
    if (!role)
        return std::nullopt;
    return TokenHolder{query.value(3).toString().toStdString(), *role};
}
