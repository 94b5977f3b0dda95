#pragma once

#include "server/recentholders.h"
#include "server/tokenstore.h"

#include <httplib.h>

#include <functional>
#include <optional>
#include <string>

// The API's routes, each with the least role that may use it. Every area of the API (reports,
// products, order lists, reference data) adds its own routes from its own file; a route's
// handler runs only for a caller whose token allows it, and learns who that is (order lists
// keep who sent them).
class Routes {
  public:
    using Handler =
        std::function<void(const httplib::Request&, httplib::Response&, const TokenHolder& caller)>;

    Routes(httplib::Server& server, const TokenStore& tokens) : server(server), tokens(tokens) {}

    void Get(const std::string& pattern, Role least, Handler handler);
    void Post(const std::string& pattern, Role least, Handler handler);
    void Put(const std::string& pattern, Role least, Handler handler);
    void Delete(const std::string& pattern, Role least, Handler handler);

    // Routes anybody may use: the API's description and the health check.
    void OpenGet(const std::string& pattern, httplib::Server::Handler handler);

    // The caller when its token allows `least`; else none, with the refusal answered.
    std::optional<TokenHolder> Admitted(const httplib::Request& request,
                                        httplib::Response& response, Role least) const;

  private:
    httplib::Server::Handler Guarded(Role least, Handler handler) const;
    httplib::Server& server;
    const TokenStore& tokens;
    // Tokens the database admitted lately, so that a client's every request does not read it.
    mutable RecentHolders recent{std::chrono::seconds(10)};
};
