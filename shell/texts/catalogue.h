#pragma once

#include "shell/texts/window.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The product catalogue's messages, as the report prints them after "stowly-cli: ". Each names
// the file, so a planner with two catalogues knows which one answered.
namespace Texts::Catalogue {

std::string NotOpened(const std::string& path, const std::string& reason);
inline constexpr const char* Locked =
    "in use by another program that keeps it locked; try again when it has finished";
inline constexpr const char* ReadOnly = "the file is read-only, so nothing can be saved in it";
inline constexpr const char* Damaged =
    "damaged or not a database; it is left as it is (restore a copy or choose another file)";
inline constexpr const char* NotACatalogue =
    "a database, but not a product catalogue; it is left as it is";
inline constexpr const char* Newer = "made by a newer version of the program; it is left as it is";
inline constexpr const char* NoFile = "no such file";
inline constexpr const char* NotAFile = "not a regular file (a folder, a pipe or a device)";
inline constexpr const char* NoFolder = "its folder cannot be made";
inline constexpr const char* DiskFull = "the disk is full, so nothing was saved";
inline constexpr const char* CannotOpen =
    "the file or its folder cannot be opened (no permission, or the folder is not there)";
inline constexpr const char* DiskError = "the disk could not be read or written";
// A failure of the database the catalogue has no words of its own for: what was being done and
// the database's reason.
std::string Failed(const std::string& step, const std::string& reason);
// A product the catalogue does not hold.
std::string UnknownProduct(const std::string& code);
inline constexpr const char* EmptyCode = "a product needs a code";
inline constexpr const char* NoSizes =
    "a product needs the bundle sizes, or the box sizes with the boxes per bundle";
inline constexpr const char* NoProfile =
    "a product with a box needs its flute profile, such as B - 3.1";
inline constexpr const char* UnknownPallet = "no such pallet (see --list-pallets)";
// The product CSV: a row the import refuses (the file's line), and the file as a whole.
std::string ImportRow(std::int64_t line, const std::string& problem);
inline constexpr const char* ImportNoCode = "the header has no column code";
inline constexpr const char* NotAFlag = "give 1 or 0";
inline constexpr const char* NotAColour = "give a colour as #RRGGBB";
inline constexpr const char* ImportRefused = "nothing was imported";
std::string ImportDuplicate(const std::string& code);
std::string Imported(std::int64_t products);
// A line of --list-products: the code, name and customer, then the bundle or the box sizes.
std::string ListLine(const std::string& code, const std::string& name, const std::string& customer,
                     bool box, const std::string& length, const std::string& width,
                     const std::string& height);

} // namespace Texts::Catalogue
