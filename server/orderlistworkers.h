#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// The threads that calculate the order lists sent to this process, apart from the threads that
// answer requests, so that a long list never keeps a report waiting. A list is taken from the
// database (the store's Claim), run as stowly-cli --orders runs it, and its JSON and files put
// back in one transaction; memory holds only the list under way. Stopping the server stops the
// lists under way before their next row: they are left unfinished.
// The working folders of lists a killed server left behind, removed. Only for a start that
// also marks every list under way unfinished: no other process runs one then.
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

    std::string path, owner;
    std::atomic<bool> stopping{false};
    std::mutex mutex;
    std::condition_variable woken;
    unsigned long long wakeups = 0;
    std::vector<std::thread> threads;
};
