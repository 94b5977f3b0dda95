#pragma once

#include "server/http/router.h"
#include "server/recentholders.h"
#include "server/tokenstore.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

// The most a request's body may hold; the readers behind it have their own, smaller limits.
inline constexpr std::size_t MostBodyBytes = 4 << 20;
// The most an upload (a list of orders, a catalogue's CSV) may hold: a planner's real list is a
// few megabytes.
inline constexpr std::size_t MostUploadBytes = 16 << 20;

// The API's routes, each with the least role that may use it. Every area of the API (reports,
// products, order lists, reference data) adds its own routes from its own file; a route's
// handler runs only for a caller whose token allows it, and learns who that is (order lists
// keep who sent them). The token is checked before any of the request's body is read.
class Routes {
  public:
    using Handler =
        std::function<void(const HttpRequest&, HttpResponse&, const TokenHolder& caller)>;
    using OpenHandler = std::function<void(const HttpRequest&, HttpResponse&)>;

    Routes(HttpRouter& router, const TokenStore& tokens) : router(router), tokens(tokens) {}

    // `mostBody`: the largest body the route takes; larger ones are refused unread.
    void Get(const std::string& pattern, Role least, Handler handler);
    void Post(const std::string& pattern, Role least, Handler handler,
              std::size_t mostBody = MostBodyBytes);
    void Put(const std::string& pattern, Role least, Handler handler,
             std::size_t mostBody = MostBodyBytes);
    void Delete(const std::string& pattern, Role least, Handler handler);

    // Routes anybody may use, answered from memory at once: the API's description and the
    // health check.
    void OpenGet(const std::string& pattern, OpenHandler handler);

    // The caller when its token allows `least`; else none, with the refusal answered.
    std::optional<TokenHolder> Admitted(const HttpRequest& request, HttpResponse& response,
                                        Role least) const;
    // Whether admitting the request means asking the database: a token well formed that was
    // not admitted lately.
    bool NeedsDatabase(const HttpRequest& request) const;
    // The same as a route's admission step.
    HttpRoute::Admit Admission(Role least) const;

  private:
    void Add(const char* method, const std::string& pattern, Role least, Handler handler,
             std::size_t mostBody);
    HttpRouter& router;
    const TokenStore& tokens;
    // Tokens the database admitted lately, so that a client's every request does not read it.
    mutable RecentHolders recent{std::chrono::seconds(10)};
};
