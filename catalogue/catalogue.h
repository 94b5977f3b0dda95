#pragma once

#include "catalogue/databasename.h"
#include "catalogue/product.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// The product catalogue: one SQLite file that the window and stowly-cli share, or a PostgreSQL
// database a plant's planners and its server share, and that more than one of them may have
// open at once. Every change is one transaction, committed to the
// disk before it returns, so a program killed in the middle of saving leaves the catalogue as
// it was before that change, with every change before it. A file that is locked for longer
// than the wait, read-only, damaged, not a catalogue, or written by a newer version is refused
// with a CatalogueError naming it, and is never written to or replaced.

class CatalogueError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A save that names the row version its product was read at, finding another one stored (or the
// product gone): somebody else changed the product in between, and nothing was saved.
class CatalogueConflict : public CatalogueError {
  public:
    using CatalogueError::CatalogueError;
};

// The database is not answering: a PostgreSQL server stopped or out of reach. What was asked
// may succeed once it is back.
class CatalogueUnavailable : public CatalogueError {
  public:
    using CatalogueError::CatalogueError;
};

// Whether the product's code, name or customer contains `search`, in any letter case; every
// product matches an empty search.
bool ProductMatches(const Product& product, const std::string& search);

// How a catalogue is opened: for reading, a file that is not there is an error and nothing is
// created; for changes, the file and its folder are made when missing.
enum class CatalogueAccess { Read, Change };

// A range of one GS1 prefix's SSCC serials, as the catalogue keeps it (see serials.h): the
// extension digit and the next serial within it; the catalogue's own range, which it numbers
// from, or another catalogue's, which it knows of and never numbers from.
struct SerialCounter {
    std::string Prefix;
    std::int64_t Next = 0;
    int Extension = 0;
    bool Own = true;
    bool operator==(const SerialCounter&) const = default;
};

class Catalogue {
  public:
    // The version of the schema this program writes: stored in the database, so that a later
    // version can tell what it opened and move it on. Each version is one numbered migration
    // from the one before, applied when a catalogue is opened for changes.
    static constexpr int SchemaVersion = 4;

    // $XDG_DATA_HOME/stowly/catalogue.sqlite, with XDG_DATA_HOME defaulting to ~/.local/share.
    static std::string DefaultPath();

    // Opens the catalogue named as ParseDatabaseName reads it (a plain path is a SQLite file),
    // waiting up to `busyWaitMs` for another program's change to finish whenever the catalogue
    // is busy. Opened for changes, an older schema is moved on to this program's in one
    // transaction. Raises CatalogueError.
    Catalogue(const std::string& name, CatalogueAccess access, int busyWaitMs = 5000);
    Catalogue(const DatabaseName& name, CatalogueAccess access, int busyWaitMs = 5000);
    ~Catalogue();
    Catalogue(const Catalogue&) = delete;
    Catalogue& operator=(const Catalogue&) = delete;

    // The name messages give it: the SQLite file, or the PostgreSQL database.
    const std::string& Path() const { return path; }
    DatabaseEngine Engine() const { return name.Engine; }
    // The schema's version found in the database (after the migrations, when opened for
    // changes); 0 for a SQLite file that holds nothing yet.
    int StoredSchemaVersion() const { return schema; }

    // The products in the order of their codes; with `search`, those whose code, name or
    // customer contains it (any letter case).
    std::vector<Product> List(const std::string& search = {}) const;
    // Each product in the order of their codes, read one at a time: an export of a catalogue of
    // any size never holds it whole.
    void ForEach(const std::function<void(const Product&)>& visit) const;
    std::optional<Product> Find(const std::string& code) const;

    // Adds the product, or replaces the one with its code. Raises CatalogueError (an empty
    // code, a file that is read-only or stays locked) with nothing changed. A product that
    // carries the row version it was read at replaces only that version: another one stored,
    // or none, raises CatalogueConflict with nothing changed. Each save gives the row the
    // next version.
    void Save(const Product& product);
    // Saves all of them in one transaction: all are there afterwards, or none.
    void SaveAll(const std::vector<Product>& products);
    // The products and the serial counters in one transaction, as a copy of another catalogue
    // brings them. Every range given becomes one this catalogue knows of and never numbers
    // from, its counter raised to the one given and never lowered, or raises this catalogue's
    // own range where it is the same; another catalogue's own range that is this one's own is
    // refused with nothing saved, as the two would number the same pallets.
    void SaveAll(const std::vector<Product>& products, const std::vector<SerialCounter>& counters);
    // The serial counters, by prefix and digit, the catalogue's own range of a prefix first.
    std::vector<SerialCounter> SerialCounters() const;
    // Whether there was a product with this code to remove.
    bool Remove(const std::string& code);
    // The product stored under `code` exchanged for `product`, which may carry another code (a
    // product stored under that one is replaced as by Save), in one transaction: a code changed
    // while editing never leaves the product under both codes, or under neither. The row
    // version `product` carries is checked against the one stored under `code`.
    void Replace(const std::string& code, const Product& product);

  private:
    class Statement;
    struct Header {
        int ApplicationId = 0, Version = 0, Tables = 0;
        // An empty SQLite file: nothing in it yet, so a catalogue may be made in it.
        bool Fresh() const { return ApplicationId == 0 && Version == 0 && Tables == 0; }
    };
    void OpenSqlite(CatalogueAccess access, int busyWaitMs);
    void OpenPostgresql(int busyWaitMs);
    void Prepare(int busyWaitMs);
    Header ReadHeader(Statement& s) const;
    void CheckHeader(const Header& header) const;
    void Migrate(Statement& s, int from) const;
    void FillSearchText(Statement& s) const;
    void RangeCounters(Statement& s) const;
    void KeepRange(Statement& s, const SerialCounter& counter) const;
    bool HasTable(const char* table) const;
    void Begin(Statement& s) const;
    std::string SelectAll() const;
    void Change(const std::vector<Product>& saves, const std::string* removal, bool* removed,
                const std::vector<SerialCounter>& counters = {});
    DatabaseName name;
    std::string path, connection;
    bool writable = false;
    int schema = 0;
};

// The products of the catalogue named `name`, or of a SQLite one that has no file yet: a user's
// own catalogue before its first product is saved holds none, and reading it creates nothing.
// Raises CatalogueError as a Catalogue opened for reading does for one that is there.
std::vector<Product> StoredProducts(const std::string& name);
std::optional<Product> StoredProduct(const std::string& name, const std::string& code);
