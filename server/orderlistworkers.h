#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// The threads that calculate the order lists sent to this process, apart from the threads that
// answer requests, so that a long list never keeps a report waiting. A list is taken from the
// database (the store's Claim), run as stowly-cli --orders runs it, and done as soon as its
// orders' JSON and results tables are put back in one transaction; its sheets and labels follow
// from the same run, each put back once made. Memory holds only the list under way. Stopping
// the server stops the lists under way before their next row (they are left unfinished) and the
// sheets before their next page (not made).
// Several server processes may share one database, each running the lists sent to it. One that
// ended (stopped, killed, or its machine gone) leaves its lists queued or running, or their
// pages pending: any process marks those lists unfinished and those pages not made, at its
// start and now and then after, once it knows the owner is gone (a process of this machine that
// is no longer there, or one silent for a minute).

// A name for this process among those sharing the database: its machine, its process id, and
// a random part.
std::string ListOwnerName();
// Marks unfinished the lists of owners that are gone; how many.
std::int64_t SweepAbandonedLists(const std::string& databasePath);
// The working folders of lists that a process of this machine, now gone, left behind, removed.
void ClearListFolders();

class OrderListWorkers {
  public:
    // `owner` names this process among those sharing the database.
    OrderListWorkers(std::string databasePath, std::string owner, int threads);
    ~OrderListWorkers();
    OrderListWorkers(const OrderListWorkers&) = delete;
    OrderListWorkers& operator=(const OrderListWorkers&) = delete;

    const std::string& Owner() const { return owner; }
    // A list was queued: a thread that waits takes it.
    void Wake();

  private:
    void Work();
    // Says this process lives, and sweeps the lists of those that are gone, until stopping.
    void Watch();

    std::string path, owner;
    std::atomic<bool> stopping{false};
    std::mutex mutex;
    std::condition_variable woken;
    unsigned long long wakeups = 0;
    std::vector<std::thread> threads;
    std::thread watcher;
};
