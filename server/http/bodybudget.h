#pragma once

#include <cstddef>
#include <mutex>

// The bytes of request bodies the server holds at once, all connections together. A body is
// counted before its first byte is read, at its announced length or, sent in chunks, at the
// most its route takes; when the budget cannot take it, the request is turned away at once
// (and may be sent again), so that many large bodies sent together cannot take the machine's
// memory, however they are framed.
class BodyBudget {
  public:
    explicit BodyBudget(std::size_t most) : most(most) {}

    // Whether `bytes` more fit; when they do, they are counted until given back.
    bool Take(std::size_t bytes);
    void GiveBack(std::size_t bytes);
    std::size_t Held() const;

  private:
    const std::size_t most;
    mutable std::mutex mutex;
    std::size_t held = 0;
};
