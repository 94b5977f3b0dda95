#pragma once

#include "server/http/httpmessage.h"

#include <any>
#include <cstddef>
#include <functional>
#include <optional>
#include <regex>
#include <string>
#include <vector>

// Which handler answers a request: each route is a method and a pattern the whole decoded path
// must match. A request is answered in steps, and the route says how for each: who may ask
// (before a byte of the body is read), how large a body it takes, and the handler.
struct HttpRoute {
    // Lets the request on (true), keeping what the handler needs to know of the caller; or
    // fills `refusal` in (false). It is asked first where the request was read, `mayWait`
    // false: an admission that would wait (on the database) answers none then, and is asked
    // again on a handler's thread. Empty: anybody may ask.
    using Admit = std::function<std::optional<bool>(const HttpRequest&, HttpResponse& refusal,
                                                    std::any& caller, bool mayWait)>;
    using Handle = std::function<void(const HttpRequest&, HttpResponse&, const std::any& caller)>;

    std::string Method;
    std::string Pattern;
    std::regex Compiled;
    Admit MayAsk;
    Handle Answer;
    std::size_t MostBodyBytes = 0;
    // Answers at once from memory (no database, no file): run where the request was read,
    // never queued behind handlers that wait.
    bool Quick = false;
};

// The route for a request: the first added whose pattern and method match; otherwise the
// methods the path has routes for (none: no such path).
struct RouteFound {
    const HttpRoute* Route = nullptr;
    std::vector<std::string> Matches;
    std::vector<std::string> Allowed;
};

class HttpRouter {
  public:
    void Add(HttpRoute route);
    RouteFound Find(const std::string& method, const std::string& path) const;

  private:
    std::vector<HttpRoute> routes;
};
