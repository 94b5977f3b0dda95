#pragma once

#include "catalogue/product.h"

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// The product catalogue: one SQLite file that the window and stowly-cli share, and that more
// than one of them may have open at once. Every change is one transaction, committed to the
// disk before it returns, so a program killed in the middle of saving leaves the catalogue as
// it was before that change, with every change before it. A file that is locked for longer
// than the wait, read-only, damaged, not a catalogue, or written by a newer version is refused
// with a CatalogueError naming it, and is never written to or replaced.

class CatalogueError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Whether the product's code, name or customer contains `search`, in any letter case; every
// product matches an empty search.
bool ProductMatches(const Product& product, const std::string& search);

// How a catalogue is opened: for reading, a file that is not there is an error and nothing is
// created; for changes, the file and its folder are made when missing.
enum class CatalogueAccess { Read, Change };

class Catalogue {
  public:
    // The version of the schema this program writes: stored in the file, so that a later
    // version can tell what it opened and move it on.
    static constexpr int SchemaVersion = 1;

    // $XDG_DATA_HOME/stowly/catalogue.sqlite, with XDG_DATA_HOME defaulting to ~/.local/share.
    static std::string DefaultPath();

    // Opens the file, waiting up to `busyWaitMs` for another program's change to finish
    // whenever the file is busy. Raises CatalogueError.
    Catalogue(const std::string& path, CatalogueAccess access, int busyWaitMs = 5000);
    ~Catalogue();
    Catalogue(const Catalogue&) = delete;
    Catalogue& operator=(const Catalogue&) = delete;

    const std::string& Path() const { return path; }

    // The products in the order of their codes; with `search`, those whose code, name or
    // customer contains it (any letter case).
    std::vector<Product> List(const std::string& search = {}) const;
    // Each product in the order of their codes, read one at a time: an export of a catalogue of
    // any size never holds it whole.
    void ForEach(const std::function<void(const Product&)>& visit) const;
    std::optional<Product> Find(const std::string& code) const;

    // Adds the product, or replaces the one with its code. Raises CatalogueError (an empty
    // code, a file that is read-only or stays locked) with nothing changed.
    void Save(const Product& product);
    // Saves all of them in one transaction: all are there afterwards, or none.
    void SaveAll(const std::vector<Product>& products);
    // Whether there was a product with this code to remove.
    bool Remove(const std::string& code);
    // The product stored under `code` exchanged for `product`, which may carry another code (a
    // product stored under that one is replaced as by Save), in one transaction: a code changed
    // while editing never leaves the product under both codes, or under neither.
    void Replace(const std::string& code, const Product& product);

  private:
    class Statement;
    struct Header {
        int ApplicationId = 0, Version = 0, Tables = 0;
        // An empty SQLite file: nothing in it yet, so a catalogue may be made in it.
        bool Fresh() const { return ApplicationId == 0 && Version == 0 && Tables == 0; }
    };
    Header ReadHeader(Statement& s) const;
    void CheckHeader(const Header& header) const;
    void Change(const std::vector<Product>& saves, const std::string* removal, bool* removed);
    std::string path, connection;
    bool writable = false;
};

// The products of the catalogue at `path`, or of one that has no file yet: a user's own
// catalogue before its first product is saved holds none, and reading it creates nothing.
// Raises CatalogueError as a Catalogue opened for reading does for a file that is there.
std::vector<Product> StoredProducts(const std::string& path);
std::optional<Product> StoredProduct(const std::string& path, const std::string& code);
