#include "server/orderlistworkers.h"
#include <QCoreApplication>
#include <QDateTime>
#include <QRandomGenerator>
#include <QSysInfo>
#include <cerrno>
#include <csignal>
#include <cstring>

#include "catalogue/catalogue.h"
#include "files/readfile.h"
#include "orders/orderlist.h"
#include "orders/orderlistrun.h"
#include "server/orderhistory.h"
#include "server/orderliststore.h"
#include "server/orderlistupload.h"
#include "shell/errorreport.h"
#include "shell/texts/server.h"

#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iterator>
#include <optional>
#include <sstream>
#include <stdexcept>

namespace {

// The files a run makes, by their names in the API: the tables with the orders' JSON, the
// pages after them. A list holds each that was made.
constexpr const char* TableFiles[] = {"results.xlsx", "results.csv"};
constexpr const char* PageFiles[] = {"sheets.pdf", "labels.pdf"};
// Larger files than this are no list's: a sheet a page per order of a list the upload limit lets
// through stays well below it.
constexpr std::size_t MostFileBytes = std::size_t{1} << 30;

// A list's working folder in the temporary folder, by a name no other program gives its own.
constexpr const char* FolderPrefix = "stowly-order-list-";

// How often progress reaches the database: a row of a list without advice takes far less than
// a write, and readers need no more than a few updates a second.
constexpr auto ProgressEvery = std::chrono::milliseconds(250);

// A file the run wrote that cannot be read back, by its name.
class Unread : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

ListFile ReadMade(const std::string& folder, const std::string& name) {
    std::string content;
    if (ReadWholeFile(folder + "/" + name, MostFileBytes, content) != FileRead::Read)
        throw Unread(name);
    return {name, std::move(content)};
}

// The list is done as soon as its orders and tables are in; the same run then makes its sheets
// and labels, each kept as it is made, so that a planner reads the orders while pages are
// painted. A file the run ends without is not made, saying why.
void RunList(const OrderListStore& store, const std::string& databasePath, const std::string& id,
             const ListUpload& upload, const std::atomic<bool>& stopping) {
    // The process id in the name tells a later start whether the folder's process is gone.
    QTemporaryDir folder(QDir::tempPath() + "/" + FolderPrefix +
                         QString::number(QCoreApplication::applicationPid()) + "-XXXXXX");
    if (!folder.isValid()) {
        store.End(id, ListState::Failed,
                  Texts::Server::ListFailed(folder.errorString().toStdString()));
        return;
    }
    const std::string where = folder.path().toStdString();
    OrderListPlace place;
    // The server's database holds the catalogue the rows' codes name, and its SSCC counter.
    place.Catalogue = databasePath;
    place.CatalogueNamed = true;
    place.Cancel = &stopping;
    auto last = std::chrono::steady_clock::now();
    place.Progress = [&](std::size_t done, std::size_t rows) {
        const auto now = std::chrono::steady_clock::now();
        if (now - last < ProgressEvery && done < rows)
            return;
        last = now;
        try {
            store.Progress(id, static_cast<std::int64_t>(done), static_cast<std::int64_t>(rows));
        } catch (const OrderListStoreError& error) {
            // Progress is a courtesy: the list goes on, and its end is written in full.
            std::fprintf(stderr, "stowly-server: %s\n", error.what());
        }
    };
    std::ostringstream json;
    std::vector<OrderRow> orders; // what the list says of each order, for the history
    bool done = false;
    std::vector<std::string> pending;
    place.TablesDone = [&] {
        std::vector<ListFile> files;
        for (const char* name : TableFiles)
            files.push_back(ReadMade(where, name));
        pending.assign(std::begin(PageFiles), std::end(PageFiles));
        store.Finish(id, json.str(), files, pending, orders);
        done = true;
    };
    const auto settled = [&](const std::string& name) {
        pending.erase(std::remove(pending.begin(), pending.end(), name), pending.end());
    };
    place.Made = [&](const std::string& path) {
        const std::string name = path.substr(path.rfind('/') + 1);
        store.FileMade(id, ReadMade(where, name));
        settled(name);
    };
    place.LabelsRefused = [&](const std::string& why) {
        store.LabelsRefused(id, why);
        settled("labels.pdf");
    };
    std::string reason;
    try {
        const Options options = RunOptions(upload, where);
        const OrderList list(UploadTable(upload.Kind, upload.Bytes));
        orders = HistoryRows(list);
        RunOrderList(options, list, CalculationInputs(), place, json);
    } catch (const CatalogueError& failure) {
        // Its message may name the database's host and user, or quote a statement: the log
        // keeps it, the list's state says the catalogue failed.
        std::fprintf(stderr, "stowly-server: %s\n", failure.what());
        reason = Texts::Server::CatalogueUnavailable;
    } catch (const std::exception& failure) {
        reason = dynamic_cast<const UsageError*>(&failure) ||
                         dynamic_cast<const TableError*>(&failure) ||
                         dynamic_cast<const Unread*>(&failure)
                     ? std::string(failure.what())
                     : ErrorReportFor(failure);
    }
    if (!done) {
        // Failed, or stopped before its orders were in: no part of the list is kept.
        if (reason.empty())
            store.End(id, ListState::Unfinished, Texts::Server::ListStopped);
        else
            store.End(id, ListState::Failed, Texts::Server::ListFailed(reason));
        return;
    }
    for (const std::string& name : pending)
        store.FileNotMade(id, name,
                          stopping
                              ? std::string(Texts::Server::FileStopped)
                              : Texts::Server::FileFailed(
                                    reason.empty() ? Texts::Server::ListHasNoFile(name) : reason));
}

} // namespace

namespace {

// How long a process of another machine may be silent before its lists are taken as abandoned;
// each process speaks far more often.
constexpr std::int64_t SilentFor = 60;
constexpr auto BeatEvery = std::chrono::seconds(5);

// Whether the process of this machine with that id is gone: it cannot be signalled because
// there is no such process.
bool ProcessGone(qint64 pid) {
    return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) == -1 && errno == ESRCH;
}

// Whether the owner ("machine/pid/random") is gone, given when it last said it lived.
bool OwnerGone(const std::string& owner, const std::optional<std::int64_t>& seen,
               std::int64_t now) {
    const QStringList parts = QString::fromStdString(owner).split('/');
    if (parts.size() == 3 && parts[0] == QSysInfo::machineHostName()) {
        bool read = false;
        const qint64 pid = parts[1].toLongLong(&read);
        if (read && ProcessGone(pid))
            return true;
    }
    return !seen || now - *seen > SilentFor;
}

} // namespace

std::string ListOwnerName() {
    QByteArray bytes(8, Qt::Uninitialized);
    for (char& byte : bytes)
        byte = static_cast<char>(QRandomGenerator::system()->bounded(256));
    return (QSysInfo::machineHostName() + "/" +
            QString::number(QCoreApplication::applicationPid()) + "/" + bytes.toHex())
        .toStdString();
}

std::int64_t SweepAbandonedLists(const std::string& databasePath) {
    const OrderListStore store(databasePath);
    const std::int64_t now = QDateTime::currentSecsSinceEpoch();
    std::int64_t marked = 0;
    for (const auto& [owner, seen] : store.OwnersUnderWay())
        if (OwnerGone(owner, seen, now))
            marked +=
                store.MarkUnfinished(owner, Texts::Server::ListStopped, Texts::Server::FileStopped);
    return marked;
}

void ClearListFolders() {
    const QDir temporary(QDir::tempPath());
    for (const QString& name :
         temporary.entryList({QString(FolderPrefix) + "*"}, QDir::Dirs | QDir::NoDotAndDotDot)) {
        // "stowly-order-list-<pid>-XXXXXX": only a folder whose process is gone.
        bool read = false;
        const qint64 pid = name.mid(static_cast<qsizetype>(std::strlen(FolderPrefix)))
                               .section('-', 0, 0)
                               .toLongLong(&read);
        if (read && ProcessGone(pid))
            QDir(temporary.filePath(name)).removeRecursively();
    }
}

OrderListWorkers::OrderListWorkers(std::string databasePath, std::string owner, int count)
    : path(std::move(databasePath)), owner(std::move(owner)) {
    // Alive before any list is sent here, so no other process takes its lists as abandoned.
    OrderListStore(path).Beat(this->owner);
    for (int k = 0; k < count; ++k)
        threads.emplace_back([this] { Work(); });
    watcher = std::thread([this] { Watch(); });
}

OrderListWorkers::~OrderListWorkers() {
    {
        const std::lock_guard lock(mutex);
        stopping = true;
    }
    woken.notify_all();
    for (std::thread& thread : threads)
        thread.join();
    watcher.join();
    try {
        OrderListStore(path).Forget(owner);
    } catch (const OrderListStoreError&) {
        // The database is gone: the others take this process as silent soon enough.
    }
}

void OrderListWorkers::Watch() {
    std::unique_lock lock(mutex);
    while (!woken.wait_for(lock, BeatEvery, [this] { return stopping.load(); })) {
        lock.unlock();
        try {
            OrderListStore(path).Beat(owner);
            SweepAbandonedLists(path);
        } catch (const std::exception& error) {
            std::fprintf(stderr, "stowly-server: %s\n", error.what());
        }
        lock.lock();
    }
}

void OrderListWorkers::Wake() {
    {
        const std::lock_guard lock(mutex);
        ++wakeups;
    }
    // The watcher waits on the same condition: one notified thread could be it, and the list
    // would wait for a worker's next look two seconds on. Those not needed find nothing queued.
    woken.notify_all();
}

void OrderListWorkers::Work() {
    const OrderListStore store(path);
    unsigned long long seen = 0;
    while (!stopping) {
        std::optional<std::pair<std::string, ListUpload>> job;
        try {
            job = store.Claim(owner);
            if (job)
                RunList(store, path, job->first, job->second, stopping);
        } catch (const std::exception& error) {
            // The database failed, or holds what this server did not write.
            std::fprintf(stderr, "stowly-server: %s\n", error.what());
            if (job) {
                try {
                    store.End(job->first, ListState::Failed,
                              Texts::Server::ListFailed(Texts::Server::Unavailable));
                } catch (const OrderListStoreError&) {
                    // The database is gone: the next start finds the list unfinished.
                }
            }
        }
        if (job)
            continue;
        // Nothing queued: wait for a list sent here, looking again now and then for one the
        // database was too busy to hand out before.
        std::unique_lock lock(mutex);
        woken.wait_for(lock, std::chrono::seconds(2), [&] { return stopping || wakeups != seen; });
        seen = wakeups;
    }
}
