/*
 * A fixed number of threads take jobs from one queue under one mutex, first in, first out. Run
 * queues a job and wakes one thread. The destructor sets `ending` and wakes all of them, so each
 * thread drains what is left before it returns.
 */
#include "server/http/workpool.h"

WorkPool::WorkPool(int count) {
    for (int k = 0; k < count; ++k)
        threads.emplace_back([this] { Serve(); });
}

WorkPool::~WorkPool() {
    {
        const std::lock_guard<std::mutex> lock(mutex);
        ending = true;
    }
    woken.notify_all();
    for (std::thread& thread : threads)
        thread.join();
}

void WorkPool::Run(std::function<void()> job) {
    {
        const std::lock_guard<std::mutex> lock(mutex);
        jobs.push_back(std::move(job));
    }
    woken.notify_one();
}

void WorkPool::Serve() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock<std::mutex> lock(mutex);
            woken.wait(lock, [this] { return ending || !jobs.empty(); });
            // The wait returns only with `ending` set or a job queued, so an empty queue here
            // means the pool is ending.
            if (jobs.empty())
                return;
            job = std::move(jobs.front());
            jobs.pop_front();
        }
        // The job runs outside the lock so other threads can take jobs meanwhile.
        job();
    }
}
