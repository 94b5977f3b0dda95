#pragma once

// A PostgreSQL cluster of the test program's own: made with initdb in a temporary folder,
// listening only on a Unix socket in that folder (no TCP port), stopped and removed when the
// program ends. It never touches a cluster of the system. initdb refuses to run as root, so
// under root (as CI runs) the cluster belongs to "nobody"; otherwise to the user running the
// tests. Tests call PrivateCluster::Shared() and skip when it answers none.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

class PrivateCluster {
  public:
    // The cluster every test of the program shares, started on the first call; none (and
    // `Missing()` says why) when PostgreSQL's programs are not installed or it would not start.
    static PrivateCluster* Shared() {
        static std::unique_ptr<PrivateCluster> cluster = Start();
        return cluster && cluster->running ? cluster.get() : nullptr;
    }
    static const std::string& Missing() { return why; }

    // A new empty database in the cluster, named in the keyword form Catalogue takes.
    std::string NewDatabase() {
        const std::string database = "test" + std::to_string(++databases);
        if (!Run(Bin("createdb") + " -h " + folder + " -U " + User + " " + database))
            return {};
        return NameOf(database);
    }
    std::string NameOf(const std::string& database) const {
        return "host=" + folder + " dbname=" + database + " user=" + User;
    }
    // psql's one statement on `database`; whether it succeeded. Its output in `output`.
    bool Sql(const std::string& database, const std::string& sql, std::string* output = nullptr) {
        const std::string file = folder + "/psql.out";
        const bool done =
            Run(Bin("psql") + " -X -q -A -t -v ON_ERROR_STOP=1 -h " + folder + " -U " + User +
                " -d " + database + " -c " + Shell(sql) + " > " + file + " 2>&1");
        if (output != nullptr) {
            std::ifstream in(file);
            std::stringstream text;
            text << in.rdbuf();
            *output = text.str();
        }
        return done;
    }
    // The server stopped and started again, as a plant's IT would restart it.
    bool Stop() {
        return Run(AsOwner(Bin("pg_ctl") + " stop -m fast -w -D " + Data()) + " >> " + folder +
                   "/setup.log 2>&1");
    }
    bool Restart() {
        return Run(AsOwner(Bin("pg_ctl") + " start -w -l " + folder + "/log -D " + Data()) +
                   " >> " + folder + "/setup.log 2>&1");
    }
    const std::string& Folder() const { return folder; }

    ~PrivateCluster() {
        if (running)
            Run(AsOwner(Bin("pg_ctl") + " stop -m immediate -w -D " + Data()) + " >/dev/null 2>&1");
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

  private:
    static constexpr const char* User = "stowly";
    static inline std::string why;
    std::string bin, folder;
    bool running = false;
    int databases = 0;

    static std::unique_ptr<PrivateCluster> Start() {
        auto cluster = std::unique_ptr<PrivateCluster>(new PrivateCluster());
        cluster->bin = InitdbFolder();
        if (cluster->bin.empty()) {
            why = "PostgreSQL's programs are not installed (no /usr/lib/postgresql/*/bin/initdb; "
                  "scripts/setup installs them)";
            return nullptr;
        }
        std::string folder = (std::filesystem::temp_directory_path() / "stowly-pg-XXXXXX");
        if (::mkdtemp(folder.data()) == nullptr) {
            why = "no temporary folder for the cluster";
            return nullptr;
        }
        cluster->folder = folder;
        // nobody must reach its own folder: /tmp lets it, and the folder is given to it.
        if (::geteuid() == 0 && !Run("chown 65534:65534 " + folder)) {
            why = "cannot give the cluster's folder to nobody";
            return cluster;
        }
        const std::string log = folder + "/setup.log";
        if (!Run(cluster->AsOwner(cluster->Bin("initdb") + " -A trust -E UTF8 --locale=C -U " +
                                  User + " -D " + cluster->Data()) +
                 " > " + log + " 2>&1")) {
            why = "initdb failed, see " + log;
            return cluster;
        }
        // Only the socket in the folder; nothing made durable, nothing a test waits for.
        std::ofstream(cluster->Data() + "/postgresql.conf", std::ios::app)
            << "listen_addresses = ''\nunix_socket_directories = '" << folder
            << "'\nfsync = off\nsynchronous_commit = off\nfull_page_writes = off\n"
               "max_connections = 100\n";
        if (!cluster->Restart()) {
            why = "the cluster did not start, see " + folder + "/log";
            return cluster;
        }
        cluster->running = true;
        return cluster;
    }

    static std::string InitdbFolder() {
        std::vector<std::string> found;
        std::error_code ignored;
        for (const auto& entry :
             std::filesystem::directory_iterator("/usr/lib/postgresql", ignored))
            if (std::filesystem::exists(entry.path() / "bin/initdb", ignored))
                found.push_back((entry.path() / "bin").string());
        // The newest, should there be several.
        std::sort(found.begin(), found.end(), [](const std::string& a, const std::string& b) {
            return a.size() != b.size() ? a.size() < b.size() : a < b;
        });
        return found.empty() ? std::string() : found.back();
    }

    std::string Bin(const std::string& program) const { return bin + "/" + program; }
    std::string Data() const { return folder + "/data"; }
    std::string AsOwner(const std::string& command) const {
        if (::geteuid() != 0)
            return command;
        return "setpriv --reuid=65534 --regid=65534 --clear-groups " + command;
    }
    static std::string Shell(const std::string& text) {
        std::string quoted = "'";
        for (const char c : text)
            quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return quoted + "'";
    }
    static bool Run(const std::string& command) { return std::system(command.c_str()) == 0; }
};
