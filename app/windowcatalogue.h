#pragma once

#include "catalogue/product.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// Where the window's product catalogue lives: the planner's own file, or a database the
// settings file names (a plant's shared PostgreSQL one, or another SQLite file). Every part of
// the window that opens the catalogue (the products, the order lists' codes, the serials of
// the labels) asks here, so that a catalogue chosen in "Изделия…" is the one all of them use.
class WindowCatalogue {
  public:
    // `settingsPath` gives the settings file the choice is kept in.
    explicit WindowCatalogue(std::function<std::string()> settingsPath);

    // The name the planner chose, as typed; empty for the own file. Read from the settings file
    // at the first ask; raises SettingsFileError when it is there and cannot be read.
    const std::string& Setting() const;
    // The name to open: the chosen one, or the own file's path.
    std::string Name() const;
    // The name as the window shows it: never with the password it may carry.
    std::string Shown() const;

    // Changes to the catalogue `setting` names (empty, or only spaces, for the own file) once
    // its products could be read, keeps the choice in the settings file, and hands the
    // products back. A name that does not parse, or a catalogue that cannot be read, raises
    // CatalogueError, and a settings file that cannot be written SettingsFileError, with the
    // previous choice still in force.
    std::vector<Product> Switch(const std::string& setting);

  private:
    std::function<std::string()> settingsPath;
    mutable std::optional<std::string> setting;
};
