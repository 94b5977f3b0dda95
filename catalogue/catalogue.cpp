#include "catalogue/catalogue.h"

#include "catalogue/searchfold.h"
#include "catalogue/serials.h"
#include "catalogue/sqlconnection.h"
#include "numbers/sscc.h"
#include "shell/texts.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QUrl>
#include <QVariant>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <set>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// "Stwl" in the file's header (in PostgreSQL, in the catalogue_schema table), so that another
// program's database is told apart from a catalogue rather than taken over.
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

// What the database searches a product by: its code, name and customer as the search compares
// them, in one letter case, apart by a line break (which a search may span; the matches are
// checked by ProductMatches after the database has narrowed them). Worked out here rather than
// in SQL, so the search does not depend on the database server's idea of letter case.
QString SearchText(const Product& product) {
    return SearchFolded(product.Code) + "\n" + SearchFolded(product.Name) + "\n" +
           SearchFolded(product.Customer);
}

bool FileThere(const std::string& path) {
    std::error_code ignored;
    return std::filesystem::exists(path, ignored);
}

// Whether nobody may write the file: no write permission for this user, or none for anyone
// (which even the superuser, who passes every permission check, is meant to respect).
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

// The SQLite files this process has checked whole, by the file itself (device and inode): a
// file is handed over once, when a person names it (a window's choice, a command line, a
// server's --database), and checked then; a program that opens it again for every request
// does not read the whole database again each time (a server's request took a tenth of a
// second per 200 MB). A file put in its place (a copy renamed over it) is another file and is
// checked again; a page damaged later is refused by SQLite's own reads when they meet it.
class CheckedFiles {
  public:
    static bool Seen(const std::string& path) {
        const std::optional<Key> key = KeyOf(path);
        const std::lock_guard<std::mutex> lock(mutex);
        return key && checked.contains(*key);
    }
    static void Add(const std::string& path) {
        if (const std::optional<Key> key = KeyOf(path)) {
            const std::lock_guard<std::mutex> lock(mutex);
            checked.insert(*key);
        }
    }

  private:
    using Key = std::pair<dev_t, ino_t>;
    static std::optional<Key> KeyOf(const std::string& path) {
        struct stat info {};
        if (::stat(path.c_str(), &info) != 0)
            return std::nullopt;
        return Key{info.st_dev, info.st_ino};
    }
    static inline std::mutex mutex;
    static inline std::set<Key> checked;
};

bool FolderWritable(const std::string& path) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    return ::access(folder.empty() ? "." : folder.c_str(), W_OK) == 0;
}

// SQLite's URI of the file, read as a file that does not change while it is open.
QString ImmutableUri(const std::string& path) {
    const QString absolute = QFileInfo(Q(path)).absoluteFilePath();
    return QUrl::fromLocalFile(absolute).toString(QUrl::FullyEncoded) + "?immutable=1";
}

QString CreateTable(DatabaseEngine engine) {
    // The colour is a 64-bit value: PostgreSQL's INTEGER would not hold it.
    const QString number =
        engine == DatabaseEngine::Sqlite ? " INTEGER NOT NULL" : " BIGINT NOT NULL";
    QString create = "CREATE TABLE products (";
    for (const QString& column : Columns()) {
        if (column != "code")
            create += ", ";
        create += column + (column == "code" ? " TEXT PRIMARY KEY NOT NULL"
                            : column == HeightIncludesPalletField || column == ColourField
                                ? number
                                : " TEXT NOT NULL DEFAULT ''");
    }
    return create + ")";
}

// The schema, one migration a version: a catalogue at version N gets N+1, N+2, ... in one
// transaction, so it is never left between two versions. A migration once shipped is never
// changed; a change of schema is a new one at the end.
std::vector<QString> MigrationTo(int version, DatabaseEngine engine) {
    switch (version) {
    case 1:
        // SQLite catalogues made before the counters got them with their first allocation.
        return {CreateTable(engine), SsccSerialsTable(engine)};
    case 2:
        // Each save gives the row the next version, so a form saving a product read at an
        // older one learns that somebody else saved it in between.
        return {"ALTER TABLE products ADD COLUMN row_version BIGINT NOT NULL DEFAULT 1"};
    case 3:
        // The search's text kept beside each product (filled in for the products there by
        // Migrate), so a search over a plant's whole catalogue is narrowed by the database.
        return {"ALTER TABLE products ADD COLUMN search_text TEXT NOT NULL DEFAULT ''"};
    case 4:
        // Each catalogue numbers a prefix's SSCCs from an extension digit of its own and knows
        // the digits of the catalogues copied into it (serials.h); the counters there are put
        // into their ranges by Migrate.
        return {"ALTER TABLE sscc_serials ADD COLUMN extension INTEGER NOT NULL DEFAULT 0",
                QString("CREATE TABLE sscc_taken (prefix TEXT NOT NULL, extension INTEGER NOT "
                        "NULL, next %1 NOT NULL, PRIMARY KEY (prefix, extension))")
                    .arg(engine == DatabaseEngine::Sqlite ? "INTEGER" : "BIGINT")};
    default:
        return {};
    }
}

// The ranges a counter of the first schemas stands for: its serials ran on through the
// extension digit, so a counter at `next` has numbered every digit below next / R whole (R the
// serials of a digit) and the next one up to the rest. A planner's file goes on where it stood.
// Moved on, as a plant's database is, it numbers from the next digit it has not used, away from
// the planners' own files, which number from digit 0 and would otherwise go on meeting it.
std::vector<SerialCounter> RangesOf(const std::string& prefix, std::int64_t next, bool moveOn) {
    if (CheckGs1Prefix(prefix) || next < 0)
        return {{prefix, next, 0, true}};
    const std::int64_t size = SsccRangeSize(prefix);
    std::vector<SerialCounter> ranges;
    if (!moveOn) {
        const auto digit = static_cast<int>(std::min<std::int64_t>(next / size, 9));
        ranges.push_back({prefix, next - digit * size, digit, true});
        for (int used = 0; used < digit; ++used)
            ranges.push_back({prefix, size, used, false});
        return ranges;
    }
    if (next == 0)
        return {{prefix, 0, 1, true}};
    const auto last = static_cast<int>(std::min<std::int64_t>((next - 1) / size, 9));
    if (last == 9) {
        ranges.push_back({prefix, next - 9 * size, 9, true});
    } else {
        ranges.push_back({prefix, 0, last + 1, true});
        ranges.push_back({prefix, next - last * size, last, false});
    }
    for (int used = 0; used < last; ++used)
        ranges.push_back({prefix, size, used, false});
    return ranges;
}

} // namespace

class Catalogue::Statement {
  public:
    Statement(const QSqlDatabase& db, const std::string& path, DatabaseEngine engine)
        : query(db), path(path), engine(engine) {}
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
        const std::string message =
            Texts::Catalogue::NotOpened(path, Reason(engine, query.lastError()));
        if (Unreachable(engine, query.lastError()))
            throw CatalogueUnavailable(message);
        throw CatalogueError(message);
    }
    // Runs `sql`, trying again while another program holds the file locked, for up to
    // `waitMs`. Switching to the write-ahead log answers busy at once rather than waiting
    // under the busy timeout when another program is making or reading the file just then.
    QSqlQuery& RunWhileBusy(const QString& sql, int waitMs) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
        while (!query.exec(sql)) {
            if (!Busy(engine, query.lastError()) || std::chrono::steady_clock::now() >= deadline)
                Fail();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return query;
    }
    QSqlQuery query;

  private:
    std::string path;
    DatabaseEngine engine;
};

namespace {

Product ProductFrom(const QSqlQuery& query) {
    Product product;
    int column = 0;
    for (const ProductTextField& field : ProductTextFields)
        product.*field.Member = query.value(column++).toString().toStdString();
    product.HeightIncludesPallet = query.value(column++).toInt() != 0;
    product.DrawingColour = static_cast<Colour>(query.value(column++).toLongLong());
    product.Version.Number = query.value(column).toLongLong();
    return product;
}

} // namespace

std::string Catalogue::SelectAll() const {
    QStringList columns;
    for (const QString& column : Columns())
        columns << column;
    // A catalogue read before its migration to row versions: every row is at the first.
    columns << (schema >= 2 ? "row_version" : "1");
    return "SELECT " + columns.join(", ").toStdString() + " FROM products";
}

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

Catalogue::Catalogue(const std::string& name, CatalogueAccess access, int busyWaitMs)
    : Catalogue(ParseDatabaseName(name), access, busyWaitMs) {}

Catalogue::Catalogue(const DatabaseName& name, CatalogueAccess access, int busyWaitMs)
    : name(name), path(name.Shown()), connection(NewConnectionName()) {
    writable = access == CatalogueAccess::Change;
    if (name.Engine == DatabaseEngine::Sqlite)
        OpenSqlite(access, busyWaitMs);
    else
        OpenPostgresql(busyWaitMs);
    try {
        Prepare(busyWaitMs);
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

void Catalogue::OpenSqlite(CatalogueAccess access, int busyWaitMs) {
    namespace fs = std::filesystem;
    const std::string& file = name.Path;
    const bool exists = FileThere(file);
    if (!exists && access == CatalogueAccess::Read)
        throw CatalogueError(Texts::Catalogue::NotOpened(path, Texts::Catalogue::NoFile));
    // A FIFO would hold the open forever and a device or a folder is no file SQLite can keep
    // a catalogue in: refused before SQLite sees them.
    if (exists && !RegularFile(file))
        throw CatalogueError(Texts::Catalogue::NotOpened(path, Texts::Catalogue::NotAFile));
    const bool readOnly = exists && ReadOnlyFile(file);
    if (readOnly && access == CatalogueAccess::Change)
        throw CatalogueError(Texts::Catalogue::NotOpened(path, Texts::Catalogue::ReadOnly));
    if (!exists) {
        const fs::path folder = fs::path(file).parent_path();
        std::error_code ignored;
        // Another program making the same catalogue may make the folder first.
        if (!folder.empty() && !fs::create_directories(folder, ignored) &&
            !fs::is_directory(folder, ignored))
            throw CatalogueError(Texts::Catalogue::NotOpened(path, Texts::Catalogue::NoFolder));
    }
    QSqlDatabase db = AddConnection(name, Q(connection), busyWaitMs);
    QString options = "QSQLITE_BUSY_TIMEOUT=" + QString::number(busyWaitMs);
    if (!writable && !FolderWritable(file)) {
        // Reading a catalogue in the write-ahead log's mode needs its shared-memory file
        // beside it, which a folder nobody may write cannot take; and where nobody may
        // write, nobody is changing the file while it is read.
        db.setDatabaseName(ImmutableUri(file));
        options += ";QSQLITE_OPEN_URI";
    }
    if (!writable)
        options += ";QSQLITE_OPEN_READONLY";
    db.setConnectOptions(options);
    db = QSqlDatabase();
    OpenConnection(name, Q(connection));
}

void Catalogue::OpenPostgresql(int busyWaitMs) {
    { AddConnection(name, Q(connection), busyWaitMs); }
    OpenConnection(name, Q(connection));
}

void Catalogue::Prepare(int busyWaitMs) {
    QSqlDatabase db = QSqlDatabase::database(Q(connection), false);
    Statement s(db, path, name.Engine);
    if (name.Engine == DatabaseEngine::Postgresql) {
        // A row another planner is saving is waited for as long as a busy SQLite file is. The
        // server's notices (a rollback with nothing to roll back) are no news to anyone.
        s.Run("SET lock_timeout = " + QString::number(busyWaitMs));
        s.Run("SET client_min_messages = error");
        if (!writable)
            s.Run("SET SESSION CHARACTERISTICS AS TRANSACTION READ ONLY");
    }
    // The header is read in one transaction: a program creating the catalogue at this
    // moment is seen before its schema or after it, never half way. A damaged file fails
    // here, on the first read of its header, before anything is written.
    s.Run("BEGIN");
    const Header header = ReadHeader(s);
    const bool checkWhole = name.Engine == DatabaseEngine::Sqlite && !CheckedFiles::Seen(name.Path);
    if (checkWhole && (!s.Run("PRAGMA quick_check").next() || s.query.value(0).toString() != "ok"))
        throw CatalogueError(Texts::Catalogue::NotOpened(path, Texts::Catalogue::Damaged));
    s.Run("COMMIT");
    if (checkWhole)
        CheckedFiles::Add(name.Path);
    CheckHeader(header);
    schema = header.Version;
    if (!writable)
        return; // An empty database opened for reading holds no products; nothing is made in it.
    if (name.Engine == DatabaseEngine::Sqlite) {
        // The write-ahead log lets readers go on while another program saves, and a change is
        // on the disk once its commit returns.
        s.RunWhileBusy("PRAGMA journal_mode=WAL", busyWaitMs);
        s.Run("PRAGMA synchronous=FULL");
    }
    if (header.Version >= SchemaVersion)
        return;
    // Several programs may find the schema old or missing at once: the first to take the
    // write lock (PostgreSQL: the catalogue's advisory lock) moves it on, the others wait for
    // it and then find it done.
    Begin(s);
    const Header now = ReadHeader(s);
    CheckHeader(now);
    if (now.Version < SchemaVersion)
        Migrate(s, now.Version);
    s.Run("COMMIT");
    schema = SchemaVersion;
}

void Catalogue::Begin(Statement& s) const {
    if (name.Engine == DatabaseEngine::Sqlite) {
        // IMMEDIATE takes the write lock at once: waiting for it happens here, under the busy
        // wait, rather than as a failure half way through.
        s.Run("BEGIN IMMEDIATE");
    } else {
        s.Run("BEGIN");
    }
}

void Catalogue::Migrate(Statement& s, int from) const {
    if (name.Engine == DatabaseEngine::Postgresql)
        s.Run("SELECT pg_advisory_xact_lock(" + QString::number(ApplicationId) + ")");
    // Read again under the lock: another program may have moved it on while this one waited.
    const int version = name.Engine == DatabaseEngine::Postgresql ? ReadHeader(s).Version : from;
    for (int next = version + 1; next <= SchemaVersion; ++next)
        for (const QString& statement : MigrationTo(next, name.Engine))
            s.Run(statement);
    if (version < 3)
        FillSearchText(s);
    if (version < 4)
        RangeCounters(s);
    if (name.Engine == DatabaseEngine::Sqlite) {
        s.Run("PRAGMA application_id=" + QString::number(ApplicationId));
        s.Run("PRAGMA user_version=" + QString::number(SchemaVersion));
        return;
    }
    if (version == 0)
        s.Run("CREATE TABLE catalogue_schema (application INTEGER NOT NULL, version INTEGER "
              "NOT NULL)");
    s.Run("DELETE FROM catalogue_schema");
    s.Run("INSERT INTO catalogue_schema (application, version) VALUES (" +
          QString::number(ApplicationId) + ", " + QString::number(SchemaVersion) + ")");
}

void Catalogue::FillSearchText(Statement& s) const {
    std::vector<Product> products;
    s.Run("SELECT code, name, customer FROM products");
    while (s.query.next()) {
        Product product;
        product.Code = s.query.value(0).toString().toStdString();
        product.Name = s.query.value(1).toString().toStdString();
        product.Customer = s.query.value(2).toString().toStdString();
        products.push_back(std::move(product));
    }
    s.query.finish();
    if (!products.empty())
        s.Prepare("UPDATE products SET search_text = ? WHERE code = ?");
    for (const Product& product : products) {
        s.query.addBindValue(SearchText(product));
        s.query.addBindValue(Q(product.Code));
        s.Execute();
    }
    if (name.Engine != DatabaseEngine::Postgresql)
        return;
    // A text anywhere in the search text is found through trigrams; where the server lacks
    // the extension the search is as right, only slower.
    s.Run("SAVEPOINT search_index");
    QSqlQuery extension(QSqlDatabase::database(Q(connection), false));
    if (extension.exec("CREATE EXTENSION IF NOT EXISTS pg_trgm")) {
        s.Run("CREATE INDEX products_search ON products USING gin (search_text gin_trgm_ops)");
        s.Run("RELEASE SAVEPOINT search_index");
    } else {
        s.Run("ROLLBACK TO SAVEPOINT search_index");
    }
}

void Catalogue::RangeCounters(Statement& s) const {
    std::vector<std::pair<std::string, std::int64_t>> counters;
    s.Run("SELECT prefix, next FROM sscc_serials");
    while (s.query.next())
        counters.emplace_back(s.query.value(0).toString().toStdString(),
                              s.query.value(1).toLongLong());
    s.query.finish();
    for (const auto& [prefix, next] : counters)
        for (const SerialCounter& range :
             RangesOf(prefix, next, name.Engine == DatabaseEngine::Postgresql)) {
            if (range.Own) {
                s.Prepare("UPDATE sscc_serials SET next = ?, extension = ? WHERE prefix = ?");
                s.query.addBindValue(static_cast<qlonglong>(range.Next));
                s.query.addBindValue(range.Extension);
                s.query.addBindValue(Q(prefix));
            } else {
                s.Prepare("INSERT INTO sscc_taken (prefix, extension, next) VALUES (?, ?, ?)");
                s.query.addBindValue(Q(prefix));
                s.query.addBindValue(range.Extension);
                s.query.addBindValue(static_cast<qlonglong>(range.Next));
            }
            s.Execute();
        }
}

bool Catalogue::HasTable(const char* table) const {
    QSqlDatabase db = QSqlDatabase::database(Q(connection), false);
    if (name.Engine == DatabaseEngine::Sqlite)
        return db.tables().contains(table);
    // Where the plant keeps the catalogue in a schema of its own (the user's search path), the
    // driver's list of tables names it with that schema; the server knows which one is meant.
    Statement s(db, path, name.Engine);
    s.Prepare("SELECT to_regclass(?) IS NOT NULL");
    s.query.addBindValue(QString(table));
    s.Execute();
    return s.query.next() && s.query.value(0).toBool();
}

Catalogue::Header Catalogue::ReadHeader(Statement& s) const {
    Header header;
    if (name.Engine == DatabaseEngine::Sqlite) {
        header.ApplicationId = s.Run("PRAGMA application_id").next() ? s.query.value(0).toInt() : 0;
        header.Version = s.Run("PRAGMA user_version").next() ? s.query.value(0).toInt() : 0;
        header.Tables =
            s.Run("SELECT count(*) FROM sqlite_schema").next() ? s.query.value(0).toInt() : 0;
        return header;
    }
    header.Tables = s.Run("SELECT count(*) FROM pg_catalog.pg_tables WHERE schemaname = "
                          "current_schema()")
                            .next()
                        ? s.query.value(0).toInt()
                        : 0;
    const bool marked = s.Run("SELECT to_regclass('catalogue_schema') IS NOT NULL").next() &&
                        s.query.value(0).toBool();
    if (marked && s.Run("SELECT application, version FROM catalogue_schema").next()) {
        header.ApplicationId = s.query.value(0).toInt();
        header.Version = s.query.value(1).toInt();
    }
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

bool ProductMatches(const Product& product, const std::string& search) {
    const QString wanted = SearchLetters(search);
    return wanted.isEmpty() || SearchLetters(product.Code).contains(wanted, Qt::CaseInsensitive) ||
           SearchLetters(product.Name).contains(wanted, Qt::CaseInsensitive) ||
           SearchLetters(product.Customer).contains(wanted, Qt::CaseInsensitive);
}

std::vector<Product> Catalogue::List(const std::string& search) const {
    std::vector<Product> products;
    const auto keep = [&](const Product& product) {
        if (ProductMatches(product, search))
            products.push_back(product);
    };
    if (search.empty() || schema < 3) {
        ForEach(keep);
        return products;
    }
    // The database narrows the products down by their search text; ProductMatches decides.
    QSqlDatabase db = QSqlDatabase::database(Q(connection), false);
    Statement s(db, path, name.Engine);
    s.query.setForwardOnly(true);
    s.Prepare(Q(SelectAll()) + " WHERE search_text LIKE ? ESCAPE '\\' ORDER BY code" +
              (name.Engine == DatabaseEngine::Sqlite ? "" : " COLLATE \"C\""));
    s.query.addBindValue(ContainsPattern(search));
    s.Execute();
    while (s.query.next())
        keep(ProductFrom(s.query));
    return products;
}

void Catalogue::ForEach(const std::function<void(const Product&)>& visit) const {
    QSqlDatabase db = QSqlDatabase::database(Q(connection), false);
    if (!HasTable("products"))
        return;
    Statement s(db, path, name.Engine);
    // Forward only: the driver keeps no row it has passed. The codes in the order of their
    // bytes on either engine, whatever the PostgreSQL server's collation.
    s.query.setForwardOnly(true);
    s.Run(Q(SelectAll()) + (name.Engine == DatabaseEngine::Sqlite
                                ? " ORDER BY code"
                                : " ORDER BY code COLLATE \"C\""));
    while (s.query.next())
        visit(ProductFrom(s.query));
}

std::optional<Product> Catalogue::Find(const std::string& code) const {
    QSqlDatabase db = QSqlDatabase::database(Q(connection), false);
    if (!HasTable("products"))
        return std::nullopt;
    Statement s(db, path, name.Engine);
    s.Prepare(Q(SelectAll()) + " WHERE code = ?");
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

void Catalogue::SaveAll(const std::vector<Product>& products,
                        const std::vector<SerialCounter>& counters) {
    Change(products, nullptr, nullptr, counters);
}

std::vector<SerialCounter> Catalogue::SerialCounters() const {
    QSqlDatabase db = QSqlDatabase::database(Q(connection), false);
    std::vector<SerialCounter> counters;
    if (!HasTable("sscc_serials"))
        return counters;
    Statement s(db, path, name.Engine);
    if (schema < 4) {
        // A catalogue read before its migration to ranges: its counters as the migration will
        // leave them.
        s.Run("SELECT prefix, next FROM sscc_serials ORDER BY prefix");
        while (s.query.next())
            for (SerialCounter& range :
                 RangesOf(s.query.value(0).toString().toStdString(), s.query.value(1).toLongLong(),
                          name.Engine == DatabaseEngine::Postgresql))
                counters.push_back(std::move(range));
        return counters;
    }
    s.Run("SELECT prefix, next, extension, 1 FROM sscc_serials UNION ALL SELECT prefix, next, "
          "extension, 0 FROM sscc_taken ORDER BY 1, 4 DESC, 3");
    while (s.query.next())
        counters.push_back({s.query.value(0).toString().toStdString(),
                            s.query.value(1).toLongLong(), s.query.value(2).toInt(),
                            s.query.value(3).toInt() != 0});
    return counters;
}

void Catalogue::KeepRange(Statement& s, const SerialCounter& counter) const {
    s.Prepare("SELECT extension FROM sscc_serials WHERE prefix = ?");
    s.query.addBindValue(Q(counter.Prefix));
    s.Execute();
    const bool ownDigit = s.query.next() && s.query.value(0).toInt() == counter.Extension;
    s.query.finish();
    if (ownDigit && counter.Own)
        throw CatalogueError(Texts::Catalogue::NotOpened(
            path, Texts::Catalogue::RangeClash(counter.Prefix, counter.Extension)));
    if (ownDigit) {
        s.Prepare("UPDATE sscc_serials SET next = CASE WHEN ? > next THEN ? ELSE next END WHERE "
                  "prefix = ?");
        s.query.addBindValue(static_cast<qlonglong>(counter.Next));
        s.query.addBindValue(static_cast<qlonglong>(counter.Next));
        s.query.addBindValue(Q(counter.Prefix));
    } else {
        s.Prepare("INSERT INTO sscc_taken (prefix, extension, next) VALUES (?, ?, ?) ON CONFLICT "
                  "(prefix, extension) DO UPDATE SET next = CASE WHEN excluded.next > "
                  "sscc_taken.next THEN excluded.next ELSE sscc_taken.next END");
        s.query.addBindValue(Q(counter.Prefix));
        s.query.addBindValue(counter.Extension);
        s.query.addBindValue(static_cast<qlonglong>(counter.Next));
    }
    s.Execute();
}

void Catalogue::Change(const std::vector<Product>& saves, const std::string* removal, bool* removed,
                       const std::vector<SerialCounter>& counters) {
    if (!writable)
        throw CatalogueError(Texts::Catalogue::NotOpened(path, Texts::Catalogue::ReadOnly));
    for (const Product& product : saves)
        if (product.Code.empty())
            throw CatalogueError(Texts::Catalogue::NeedsCode);
    QSqlDatabase db = QSqlDatabase::database(Q(connection), false);
    Statement s(db, path, name.Engine);
    Begin(s);
    try {
        // The versions the products were read at, checked before anything is written; the row
        // stays locked until the commit, so nobody saves it between the check and the write.
        const QString lock = name.Engine == DatabaseEngine::Postgresql ? " FOR UPDATE" : "";
        for (const Product& product : saves) {
            if (product.Version.Number == 0)
                continue;
            const std::string& stored = removal != nullptr ? *removal : product.Code;
            s.Prepare("SELECT row_version FROM products WHERE code = ?" + lock);
            s.query.addBindValue(Q(stored));
            s.Execute();
            if (!s.query.next() || s.query.value(0).toLongLong() != product.Version.Number)
                throw CatalogueConflict(Texts::Catalogue::Conflict(stored));
            s.query.finish();
        }
        // A product saved under the code it had is updated where it stands, so its row version
        // goes on rising; deleted and inserted afresh it would start again at 1, the version a
        // planner who read it before this change may hold, and that planner's save would then
        // go over this one unnoticed.
        const bool keptInPlace =
            removal != nullptr && std::any_of(saves.begin(), saves.end(),
                                              [&](const Product& p) { return p.Code == *removal; });
        if (keptInPlace) {
            *removed = true;
        } else if (removal != nullptr) {
            s.Prepare("DELETE FROM products WHERE code = ?");
            s.query.addBindValue(Q(*removal));
            s.Execute();
            *removed = s.query.numRowsAffected() > 0;
        }
        QStringList columns, marks, updates;
        for (const QString& column : Columns()) {
            columns << column;
            marks << "?";
            if (column != "code")
                updates << column + " = excluded." + column;
        }
        updates << "search_text = excluded.search_text"
                << "row_version = products.row_version + 1";
        const QString upsert = "INSERT INTO products (" + columns.join(", ") +
                               ", search_text, row_version) VALUES (" + marks.join(", ") +
                               ", ?, 1) ON CONFLICT (code) DO UPDATE SET " + updates.join(", ");
        if (!saves.empty())
            s.Prepare(upsert);
        for (const Product& product : saves) {
            for (const ProductTextField& field : ProductTextFields)
                s.query.addBindValue(Q(product.*field.Member));
            s.query.addBindValue(product.HeightIncludesPallet ? 1 : 0);
            s.query.addBindValue(static_cast<qlonglong>(product.DrawingColour));
            s.query.addBindValue(SearchText(product));
            s.Execute();
        }
        for (const SerialCounter& counter : counters)
            KeepRange(s, counter);
        s.Run("COMMIT");
    } catch (...) {
        QSqlQuery rollback(db);
        rollback.exec("ROLLBACK");
        throw;
    }
}

std::vector<Product> StoredProducts(const std::string& name) {
    const DatabaseName parsed = ParseDatabaseName(name);
    if (parsed.Engine == DatabaseEngine::Sqlite && !FileThere(parsed.Path))
        return {};
    return Catalogue(parsed, CatalogueAccess::Read).List();
}

std::optional<Product> StoredProduct(const std::string& name, const std::string& code) {
    const DatabaseName parsed = ParseDatabaseName(name);
    if (parsed.Engine == DatabaseEngine::Sqlite && !FileThere(parsed.Path))
        return std::nullopt;
    return Catalogue(parsed, CatalogueAccess::Read).Find(code);
}
