/*
 * Parses the server's command line into a ServerCommand. It accepts an optional leading "token add
 * NAME" or database task word, then options, each checked and read into the settings. The database
 * path starts at a default beside the user's catalogue, and --database replaces it once the given
 * name parses. Each fault is thrown as a ServerUsageError carrying the message to show.
 */
#include "server/serveroptions.h"

#include "catalogue/catalogue.h"
#include "numbers/numbertext.h"
#include "shell/texts/server.h"

#include <filesystem>

namespace T = Texts::Server;

std::string DefaultDatabasePath() {
    // Beside the user's own catalogue, in the same data folder.
    return (std::filesystem::path(Catalogue::DefaultPath()).parent_path() / "server.sqlite")
        .string();
}

namespace {

void ReadListen(const std::string& value, ServerSettings& settings) {
    // The last colon splits host from port, so an IPv6 host keeps its own colons: "::1:8080" gives
    // host "::1" and port 8080. A leading colon with no host is refused.
    const std::size_t colon = value.rfind(':');
    if (colon == std::string::npos || colon == 0)
        throw ServerUsageError(T::BadListen(value));
    const std::optional<std::int32_t> port = ReadWhole(value.substr(colon + 1));
    // The port must read as a whole number from 0 to 65535, so 0 is accepted and 65536 is not.
    if (!port || *port < 0 || *port > 65535)
        throw ServerUsageError(T::BadListen(value));
    settings.Host = value.substr(0, colon);
    settings.Port = *port;
}

void ReadDatabase(const std::string& value, ServerSettings& settings) {
    try {
        // The name is only checked here; the value is stored as given, not in its parsed form.
        ParseDatabaseName(value);
    } catch (const CatalogueError& error) {
        throw ServerUsageError(T::BadDatabase(value, error.what()));
    }
    settings.DatabasePath = value;
}

struct TaskName {
    const char* Name;
    DatabaseTask Task;
    bool TakesFile;
};
constexpr TaskName Tasks[] = {
    {"migrate", DatabaseTask::Migrate, false},
    {"import-catalogue", DatabaseTask::ImportCatalogue, true},
    {"export-catalogue", DatabaseTask::ExportCatalogue, true},
};

} // namespace

ServerCommand ParseServerArguments(const std::vector<std::string>& arguments) {
    ServerCommand command;
    command.Settings.DatabasePath = DefaultDatabasePath();
    std::size_t k = 0;
    // The third word must be the token's name. "token add --role admin" is refused because that
    // word starts with "--", and the role defaults to Viewer.
    if (arguments.size() >= 2 && arguments[0] == "token" && arguments[1] == "add") {
        if (arguments.size() < 3 || arguments[2].rfind("--", 0) == 0)
            throw ServerUsageError(T::TokenNeedsName);
        command.AddToken = TokenRequest{arguments[2], Role::Viewer};
        k = 3;
    }
    // Only the first word is compared with the task names. After "token add" that word is "token",
    // so no task matches and the options still start after the name.
    for (const TaskName& task : Tasks) {
        if (arguments.empty() || arguments[0] != task.Name)
            continue;
        command.Task = task.Task;
        k = 1;
        if (task.TakesFile) {
            // The file must be present, non-empty and not an option, so "import-catalogue
            // --database x" is refused rather than read as a file named "--database".
            if (arguments.size() < 2 || arguments[1].rfind("--", 0) == 0 || arguments[1].empty())
                throw ServerUsageError(T::TaskNeedsFile(task.Name));
            command.CatalogueFile = arguments[1];
            k = 2;
        }
    }
    for (; k < arguments.size(); ++k) {
        const std::string& option = arguments[k];
        if (option == "-h" || option == "--help") {
            command.Help = true;
            continue;
        }
        if (option == "--version") {
            command.Version = true;
            continue;
        }
        // Every remaining word must be an option that takes a value, so a stray extra word is
        // refused as an unknown option.
        const bool valued = option == "--listen" || option == "--database" || option == "--site" ||
                            option == "--threads" || option == "--list-threads" ||
                            option == "--role";
        const bool serving = option == "--listen" || option == "--site" || option == "--threads" ||
                             option == "--list-threads";
        // --role is known only after "token add", and the serving options only when no database
        // task was given.
        if (!valued || (option == "--role" && !command.AddToken) ||
            (serving && command.Task != DatabaseTask::None))
            throw ServerUsageError(T::UnknownOption(option));
        // An option given as the last word has no value to read.
        if (k + 1 == arguments.size())
            throw ServerUsageError(T::MissingValue(option));
        const std::string& value = arguments[++k];
        if (option == "--listen") {
            ReadListen(value, command.Settings);
        } else if (option == "--database") {
            ReadDatabase(value, command.Settings);
        } else if (option == "--site") {
            command.Settings.SiteFolder = value;
        } else if (option == "--threads") {
            const std::optional<std::int32_t> threads = ReadWhole(value);
            // Request threads must be 1 to 256, and list threads (below) must be 1 to 64.
            if (!threads || *threads < 1 || *threads > 256)
                throw ServerUsageError(T::BadThreads(value));
            command.Settings.Threads = *threads;
        } else if (option == "--list-threads") {
            const std::optional<std::int32_t> threads = ReadWhole(value);
            if (!threads || *threads < 1 || *threads > 64)
                throw ServerUsageError(T::BadListThreads(value));
            command.Settings.ListThreads = *threads;
        } else {
            const std::optional<Role> role = RoleNamed(value);
            if (!role)
                throw ServerUsageError(T::BadRole(value));
            // AddToken is always set here, because the check above refuses --role without it.
            command.AddToken->Given = *role;
        }
    }
    return command;
}
