#include "catalogue/catalogue.h"

#include "catalogue/serials.h"
#include "shell/texts.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QUrl>
#include <QVariant>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// "Stwl" in the file's header, so that another program's SQLite file is told apart from a
// catalogue rather than taken over.
constexpr int ApplicationId = 0x5374776c;

// Each Catalogue its own connection, so two in one process (the window's dialog and its batch
// worker) never share a transaction.
std::string NewConnectionName() {
    static std::atomic<int> counter{0};
    return "stowly-catalogue-" + std::to_string(++counter);
}

// The columns of the table: the product's texts, then the flag and the colour.
std::vector<QString> Columns() {
    std::vector<QString> columns;
    for (const ProductTextField& field : ProductTextFields)
        columns.push_back(field.Name);
    columns.push_back(HeightIncludesPalletField);
    columns.push_back(ColourField);
    return columns;
}

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// Another program holds the file locked just now (SQLITE_BUSY, SQLITE_LOCKED).
bool Busy(const QSqlError& error) {
    const QString code = error.nativeErrorCode();
    return code == "5" || code == "6";
}

// Why SQLite refused, in the planner's words: the three failures a planner can act on have
// their own message, anything else is the driver's.
std::string Reason(const QSqlError& error) {
    const QString code = error.nativeErrorCode();
    if (Busy(error))
        return Texts::Catalogue::Locked;
    if (code == "8") // SQLITE_READONLY
        return Texts::Catalogue::ReadOnly;
    if (code == "11" || code == "26") // SQLITE_CORRUPT, SQLITE_NOTADB
        return Texts::Catalogue::Damaged;
    if (code == "13") // SQLITE_FULL
        return Texts::Catalogue::DiskFull;
    if (code == "14" || code == "3" || code == "23") // SQLITE_CANTOPEN, SQLITE_PERM, SQLITE_AUTH
        return Texts::Catalogue::CannotOpen;
    if (code == "10") // SQLITE_IOERR
        return Texts::Catalogue::DiskError;
    return Texts::Catalogue::Failed(error.driverText().toStdString(),
                                    error.databaseText().toStdString());
}

// Whether nobody may write the file: no write permission for this user, or none for anyone
// (which even the superuser, who passes every permission check, is meant to respect).
bool FileThere(const std::string& path) {
    std::error_code ignored;
    return std::filesystem::exists(path, ignored);
}

bool ReadOnlyFile(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return false;
    return ::access(path.c_str(), W_OK) != 0 || (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

bool RegularFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool FolderWritable(const std::string& path) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    return ::access(folder.empty() ? "." : folder.c_str(), W_OK) == 0;
}

// SQLite's URI of the file, read as a file that does not change while it is open.
QString ImmutableUri(const std::string& path) {
    const QString absolute = QFileInfo(Q(path)).absoluteFilePath();
    return QUrl::fromLocalFile(absolute).toString(QUrl::FullyEncoded) + "?immutable=1";
}

QString CreateTable() {
    QString create = "CREATE TABLE products (";
    for (const QString& column : Columns()) {
        if (column != "code")
            create += ", ";
        create += column + (column == "code" ? " TEXT PRIMARY KEY NOT NULL"
                            : column == HeightIncludesPalletField || column == ColourField
                                ? " INTEGER NOT NULL"
                                : " TEXT NOT NULL DEFAULT ''");
    }
    return create + ")";
}

} // namespace

class Catalogue::Statement {
  public:
    Statement(const QSqlDatabase& db, const std::string& path) : query(db), path(path) {}
    QSqlQuery& Run(const QString& sql) {
        if (!query.exec(sql))
            Fail();
        return query;
    }
    void Prepare(const QString& sql) {
        if (!query.prepare(sql))
            Fail();
    }
    void Execute() {
        if (!query.exec())
            Fail();
    }
    [[noreturn]] void Fail() const {
        throw CatalogueError(Texts::Catalogue::NotOpened(path, Reason(query.lastError())));
    }
    // Runs `sql`, trying again while another program holds the file locked, for up to
    // `waitMs`. Switching to the write-ahead log answers busy at once rather than waiting
    // under the busy timeout when another program is making or reading the file just then.
    QSqlQuery& RunWhileBusy(const QString& sql, int waitMs) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
        while (!query.exec(sql)) {
            if (!Busy(query.lastError()) || std::chrono::steady_clock::now() >= deadline)
                Fail();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return query;
    }
    QSqlQuery query;

  private:
    std::string path;
};

namespace {

Product ProductFrom(const QSqlQuery& query) {
    Product product;
    int column = 0;
    for (const ProductTextField& field : ProductTextFields)
        product.*field.Member = query.value(column++).toString().toStdString();
    product.HeightIncludesPallet = query.value(column++).toInt() != 0;
    product.DrawingColour = static_cast<Colour>(query.value(column).toLongLong());
    return product;
}

QString SelectAll() {
    QStringList columns;
    for (const QString& column : Columns())
        columns << column;
    return "SELECT " + columns.join(", ") + " FROM products";
}

} // namespace

std::string Catalogue::DefaultPath() {
    const char* data = std::getenv("XDG_DATA_HOME");
    std::string base;
    if (data != nullptr && data[0] == '/') {
        base = data;
    } else {
        const char* home = std::getenv("HOME");
        base = std::string(home != nullptr ? home : ".") + "/.local/share";
    }
    return base + "/stowly/catalogue.sqlite";
}

Catalogue::Catalogue(const std::string& path, CatalogueAccess access, int busyWaitMs)
    : path(path), connection(NewConnectionName()) {
    namespace fs = std::filesystem;
    const bool exists = FileThere(path);
    if (!exists && access == CatalogueAccess::Read)
        throw CatalogueError(Texts::Catalogue::NotOpened(path, Texts::Catalogue::NoFile));
    // A FIFO would hold the open forever and a device or a folder is no file SQLite can keep
    // a catalogue in: refused before SQLite sees them.
    if (exists && !RegularFile(path))
        throw CatalogueError(Texts::Catalogue::NotOpened(path, Texts::Catalogue::NotAFile));
    const bool readOnly = exists && ReadOnlyFile(path);
    if (readOnly && access == CatalogueAccess::Change)
        throw CatalogueError(Texts::Catalogue::NotOpened(path, Texts::Catalogue::ReadOnly));
    if (!exists) {
        const fs::path folder = fs::path(path).parent_path();
        std::error_code ignored;
        // Another program making the same catalogue may make the folder first.
        if (!folder.empty() && !fs::create_directories(folder, ignored) &&
            !fs::is_directory(folder, ignored))
            throw CatalogueError(Texts::Catalogue::NotOpened(path, Texts::Catalogue::NoFolder));
    }
    writable = access == CatalogueAccess::Change;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", Q(connection));
        QString options = "QSQLITE_BUSY_TIMEOUT=" + QString::number(busyWaitMs);
        if (!writable && !FolderWritable(path)) {
            // Reading a catalogue in the write-ahead log's mode needs its shared-memory file
            // beside it, which a folder nobody may write cannot take; and where nobody may
            // write, nobody is changing the file while it is read.
            db.setDatabaseName(ImmutableUri(path));
            options += ";QSQLITE_OPEN_URI";
        } else {
            db.setDatabaseName(Q(path));
        }
        if (!writable)
            options += ";QSQLITE_OPEN_READONLY";
        db.setConnectOptions(options);
        if (!db.open()) {
            const std::string reason = Reason(db.lastError());
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(Q(connection));
            throw CatalogueError(Texts::Catalogue::NotOpened(path, reason));
        }
    }
    try {
        QSqlDatabase db = QSqlDatabase::database(Q(connection), false);
        Statement s(db, path);
        // The header is read in one transaction: a program creating the catalogue at this
        // moment is seen before its schema or after it, never half way. A damaged file fails
        // here, on the first read of its header, before anything is written.
        s.Run("BEGIN");
        const Header header = ReadHeader(s);
        if (!s.Run("PRAGMA quick_check").next() || s.query.value(0).toString() != "ok")
            throw CatalogueError(Texts::Catalogue::NotOpened(path, Texts::Catalogue::Damaged));
        s.Run("COMMIT");
        CheckHeader(header);
        if (writable) {
            // The write-ahead log lets readers go on while another program saves, and a
            // change is on the disk once its commit returns.
            s.RunWhileBusy("PRAGMA journal_mode=WAL", busyWaitMs);
            s.Run("PRAGMA synchronous=FULL");
            if (header.Fresh()) {
                // Several programs may find the file new at once: the first to take the write
                // lock creates the schema, the others wait for it and then find it there.
                s.Run("BEGIN IMMEDIATE");
                const Header now = ReadHeader(s);
                if (now.Fresh()) {
                    s.Run(CreateTable());
                    s.Run(SsccSerialsTable);
                    s.Run("PRAGMA application_id=" + QString::number(ApplicationId));
                    s.Run("PRAGMA user_version=" + QString::number(SchemaVersion));
                }
                s.Run("COMMIT");
                CheckHeader(now);
            }
        }
        // An empty file opened for reading holds no products; nothing is made in it.
    } catch (...) {
        {
            QSqlDatabase db = QSqlDatabase::database(Q(connection), false);
            QSqlQuery rollback(db);
            rollback.exec("ROLLBACK");
            rollback.finish();
            db.close();
        }
        QSqlDatabase::removeDatabase(Q(connection));
        throw;
    }
}

Catalogue::Header Catalogue::ReadHeader(Statement& s) const {
    Header header;
    header.ApplicationId = s.Run("PRAGMA application_id").next() ? s.query.value(0).toInt() : 0;
    header.Version = s.Run("PRAGMA user_version").next() ? s.query.value(0).toInt() : 0;
    header.Tables =
        s.Run("SELECT count(*) FROM sqlite_schema").next() ? s.query.value(0).toInt() : 0;
    return header;
}

void Catalogue::CheckHeader(const Header& header) const {
    if (!header.Fresh() && header.ApplicationId != ApplicationId)
        throw CatalogueError(Texts::Catalogue::NotOpened(path, Texts::Catalogue::NotACatalogue));
    if (header.Version > SchemaVersion)
        throw CatalogueError(Texts::Catalogue::NotOpened(path, Texts::Catalogue::Newer));
}

Catalogue::~Catalogue() {
    {
        QSqlDatabase db = QSqlDatabase::database(Q(connection), false);
        db.close();
    }
    QSqlDatabase::removeDatabase(Q(connection));
}

namespace {

// A text as the search compares it: "ё" is typed as "е" as often as not, so they are one letter.
QString Searchable(const std::string& text) {
    return Q(text).replace(QChar(0x0451), QChar(0x0435)).replace(QChar(0x0401), QChar(0x0415));
}

} // namespace

bool ProductMatches(const Product& product, const std::string& search) {
    const QString wanted = Searchable(search);
    return wanted.isEmpty() || Searchable(product.Code).contains(wanted, Qt::CaseInsensitive) ||
           Searchable(product.Name).contains(wanted, Qt::CaseInsensitive) ||
           Searchable(product.Customer).contains(wanted, Qt::CaseInsensitive);
}

std::vector<Product> Catalogue::List(const std::string& search) const {
    std::vector<Product> products;
    ForEach([&](const Product& product) {
        if (ProductMatches(product, search))
            products.push_back(product);
    });
    return products;
}

void Catalogue::ForEach(const std::function<void(const Product&)>& visit) const {
    QSqlDatabase db = QSqlDatabase::database(Q(connection), false);
    Statement s(db, path);
    if (!db.tables().contains("products"))
        return;
    // Forward only: the driver keeps no row it has passed.
    s.query.setForwardOnly(true);
    s.Run(SelectAll() + " ORDER BY code");
    while (s.query.next())
        visit(ProductFrom(s.query));
}

std::optional<Product> Catalogue::Find(const std::string& code) const {
    QSqlDatabase db = QSqlDatabase::database(Q(connection), false);
    if (!db.tables().contains("products"))
        return std::nullopt;
    Statement s(db, path);
    s.Prepare(SelectAll() + " WHERE code = ?");
    s.query.addBindValue(Q(code));
    s.Execute();
    if (!s.query.next())
        return std::nullopt;
    return ProductFrom(s.query);
}

void Catalogue::Save(const Product& product) {
    Change({product}, nullptr, nullptr);
}

void Catalogue::SaveAll(const std::vector<Product>& products) {
    Change(products, nullptr, nullptr);
}

bool Catalogue::Remove(const std::string& code) {
    bool removed = false;
    Change({}, &code, &removed);
    return removed;
}

void Catalogue::Replace(const std::string& code, const Product& product) {
    bool removed = false;
    Change({product}, &code, &removed);
}

void Catalogue::Change(const std::vector<Product>& saves, const std::string* removal,
                       bool* removed) {
    if (!writable)
        throw CatalogueError(Texts::Catalogue::NotOpened(path, Texts::Catalogue::ReadOnly));
    for (const Product& product : saves)
        if (product.Code.empty())
            throw CatalogueError(Texts::Catalogue::NeedsCode);
    QSqlDatabase db = QSqlDatabase::database(Q(connection), false);
    Statement s(db, path);
    // IMMEDIATE takes the write lock at once: waiting for it happens here, under the busy
    // wait, rather than as a failure half way through.
    s.Run("BEGIN IMMEDIATE");
    try {
        if (removal != nullptr) {
            s.Prepare("DELETE FROM products WHERE code = ?");
            s.query.addBindValue(Q(*removal));
            s.Execute();
            *removed = s.query.numRowsAffected() > 0;
        }
        QStringList columns, marks;
        for (const QString& column : Columns()) {
            columns << column;
            marks << "?";
        }
        const QString insert = "INSERT OR REPLACE INTO products (" + columns.join(", ") +
                               ") VALUES (" + marks.join(", ") + ")";
        if (!saves.empty())
            s.Prepare(insert);
        for (const Product& product : saves) {
            for (const ProductTextField& field : ProductTextFields)
                s.query.addBindValue(Q(product.*field.Member));
            s.query.addBindValue(product.HeightIncludesPallet ? 1 : 0);
            s.query.addBindValue(static_cast<qlonglong>(product.DrawingColour));
            s.Execute();
        }
        s.Run("COMMIT");
    } catch (...) {
        QSqlQuery rollback(db);
        rollback.exec("ROLLBACK");
        throw;
    }
}

std::vector<Product> StoredProducts(const std::string& path) {
    if (!FileThere(path))
        return {};
    return Catalogue(path, CatalogueAccess::Read).List();
}

std::optional<Product> StoredProduct(const std::string& path, const std::string& code) {
    if (!FileThere(path))
        return std::nullopt;
    return Catalogue(path, CatalogueAccess::Read).Find(code);
}
