#include "app/windowcatalogue.h"

#include "catalogue/catalogue.h"
#include "catalogue/databasename.h"
#include "settings/settingsfile.h"

#include <QString>

#include <utility>

WindowCatalogue::WindowCatalogue(std::function<std::string()> settingsPath)
    : settingsPath(std::move(settingsPath)) {}

const std::string& WindowCatalogue::Setting() const {
    if (!setting)
        setting =
            QString::fromStdString(LoadCatalogueSetting(settingsPath())).trimmed().toStdString();
    return *setting;
}

std::string WindowCatalogue::Name() const {
    // The own file follows XDG_DATA_HOME as it is now, as stowly-cli's default does.
    return Setting().empty() ? Catalogue::DefaultPath() : Setting();
}

std::string WindowCatalogue::Shown() const {
    try {
        return ParseDatabaseName(Name()).Shown();
    } catch (const CatalogueError&) {
        return MaskedDatabaseName(Name());
    }
}

std::vector<Product> WindowCatalogue::Switch(const std::string& wanted) {
    const std::string chosen = QString::fromStdString(wanted).trimmed().toStdString();
    std::vector<Product> products =
        StoredProducts(chosen.empty() ? Catalogue::DefaultPath() : chosen);
    // Kept before it is used: a settings file that cannot be written leaves the window on the
    // catalogue the file still names. Without a settings file the choice lasts as long as the
    // window, as the other options do.
    SaveCatalogueSetting(settingsPath(), chosen);
    setting = chosen;
    return products;
}
