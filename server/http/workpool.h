#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// The threads the handlers run on: they may wait on the database or work for a while, so they
// never run where the connections are read and written. Jobs wait their turn in order.
class WorkPool {
  public:
    explicit WorkPool(int threads);
    // Finishes the jobs given, then ends the threads.
    ~WorkPool();
    WorkPool(const WorkPool&) = delete;
    WorkPool& operator=(const WorkPool&) = delete;

    void Run(std::function<void()> job);

  private:
    void Serve();
    std::mutex mutex;
    std::condition_variable woken;
    std::deque<std::function<void()>> jobs;
    bool ending = false;
    std::vector<std::thread> threads;
};
