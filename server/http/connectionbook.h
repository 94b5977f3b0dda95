#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

// The connections the server holds, by client address, and who gives way to a new one. There
// are at most so many in all and so many from one address. When a new connection finds its
// limit reached, the connection that has waited longest without asking anything gives way; if
// none is idle, the one that has been sending its request's header longest (a client that
// needs seconds for a few hundred bytes is not one a plant's pages depend on). A connection
// whose request is being answered never gives way: the newcomer is refused instead.
class ConnectionBook {
  public:
    using Clock = std::chrono::steady_clock;
    using Id = std::uint64_t;
    enum class Phase {
        Idle,   // waiting for a request: nothing of it has come yet
        Header, // a request's header is arriving
        Busy,   // a request is being read, answered or written
    };

    ConnectionBook(std::size_t mostInAll, std::size_t mostFromOneAddress);

    struct Decision {
        bool Accepted = false;
        // The connection to close to make room for the new one (already out of the book).
        std::optional<Id> GivesWay;
    };
    // A new connection from `address`, idle from `now`: taken into the book as `id` when
    // accepted.
    Decision Arrive(Id id, const std::string& address, Clock::time_point now);
    void Enter(Id id, Phase phase, Clock::time_point now);
    void Leave(Id id);

    std::size_t Held() const { return entries.size(); }
    // The connections held that are in `phase`.
    std::size_t InPhase(Phase phase) const;

  private:
    struct Entry {
        std::string Address;
        Phase Now = Phase::Idle;
        Clock::time_point Since;
    };
    std::optional<Id> Yielding(const std::string* address) const;

    std::size_t mostInAll, mostFromOneAddress;
    std::map<Id, Entry> entries;
    std::map<std::string, std::size_t> fromAddress;
};
