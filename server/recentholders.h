#pragma once

#include "server/tokenstore.h"

#include <chrono>
#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

// The holders of the tokens the server checked against its database in the last few seconds.
// A client sends request after request with one token; looking each up in the database (a
// connection opened and a row read per request) cost more than the report it asked for. A token
// is remembered by the SHA-256 of all of it, never as it is, and only once the database
// admitted it: an unknown token is looked up every time. Tokens are only ever added, so the
// one thing a few seconds' memory can miss is a token taken out of the database by hand, which
// then still works here for at most `keep`.
class RecentHolders {
  public:
    using Clock = std::chrono::steady_clock;

    explicit RecentHolders(Clock::duration keep, std::size_t most = 10000)
        : keep(keep), most(most) {}

    // The token's holder when the database admitted it less than `keep` before `now`.
    std::optional<TokenHolder> Find(const std::string& token, Clock::time_point now) const;
    // The database admitted the token at `now`.
    void Keep(const std::string& token, const TokenHolder& holder, Clock::time_point now);

  private:
    struct Admitted {
        TokenHolder Holder;
        Clock::time_point When;
    };
    const Clock::duration keep;
    const std::size_t most;
    mutable std::mutex mutex;
    std::unordered_map<std::string, Admitted> admitted; // by the SHA-256 of the token
};
