/*
 * Copies one catalogue's products and serial counters into another, or exports a catalogue as a
 * SQLite file. CopyCatalogue loads the target's products into a map, then walks the source. Codes
 * the target lacks, and the counters that pass the checks, go to one SaveAll; each other item is
 * reported as skipped. ExportCatalogue runs CopyCatalogue against the temporary file
 * WriteFileByName offers.
 */
#include "catalogue/cataloguecopy.h"

#include "catalogue/catalogue.h"
#include "catalogue/serials.h"
#include "files/replacefile.h"
#include "numbers/sscc.h"
#include "shell/texts.h"

#include <cerrno>
#include <cstring>
#include <map>

namespace T = Texts::Catalogue;

CopyReport CopyCatalogue(const std::string& from, const std::string& to) {
    const Catalogue source(from, CatalogueAccess::Read);
    Catalogue target(to, CatalogueAccess::Change);
    std::map<std::string, Product> there;
    // Read whole before the source is walked, so each source code is a map lookup.
    target.ForEach([&](const Product& product) { there.emplace(product.Code, product); });
    CopyReport report;
    std::vector<Product> products;
    source.ForEach([&](const Product& read) {
        const auto found = there.find(read.Code);
        if (found == there.end()) {
            Product copied = read;
            // The source's row version means nothing in the target: carried, Save would check it
            // against a row the target lacks and raise CatalogueConflict.
            copied.Version = {};
            products.push_back(std::move(copied));
            return;
        }
        // The receiving catalogue's product is somebody's work; a copy never overwrites it.
        report.Skipped.push_back(
            {read.Code, found->second == read ? T::SkippedSame : T::SkippedOther});
    });
    std::vector<SerialCounter> counters;
    for (const SerialCounter& counter : source.SerialCounters()) {
        // Reported and left out: a prefix CheckGs1Prefix finds fault with, a negative next serial,
        // or an extension digit outside 0 to SsccExtensions − 1.
        if (CheckGs1Prefix(counter.Prefix) || counter.Next < 0 || counter.Extension < 0 ||
            counter.Extension >= SsccExtensions)
            report.Skipped.push_back({counter.Prefix, T::SkippedNotAPrefix});
        else
            counters.push_back(counter);
    }
    target.SaveAll(products, counters);
    report.Products = static_cast<std::int64_t>(products.size());
    report.Counters = static_cast<std::int64_t>(counters.size());
    return report;
}

CopyReport ExportCatalogue(const std::string& from, const std::string& file) {
    // The source is checked before any file is made: a database that cannot be read leaves no
    // trace beside the file.
    { const Catalogue source(from, CatalogueAccess::Read); }
    CopyReport report;
    std::string failure;
    const bool written = WriteFileByName(file, [&](const std::string& temporary) {
        try {
            report = CopyCatalogue(from, "sqlite:" + temporary);
            return true;
        } catch (const CatalogueError& error) {
            failure = error.what();
            errno = EIO;
            return false;
        }
    });
    // A CatalogueError's own text is used when one was kept; otherwise the file is named with the
    // system's error.
    if (!written)
        throw CatalogueError(failure.empty() ? T::NotOpened(file, std::strerror(errno)) : failure);
    return report;
}
