#pragma once

#include "server/http/httpmessage.h"
#include "server/http/router.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// How much of the machine a client may take, and for how long.
struct HttpLimits {
    // The request line, and the header's fields after it: past these a request is answered
    // 414 or 431 before more of it is read.
    std::size_t MostRequestLineBytes = 8 << 10;
    std::size_t MostFieldBytes = 16 << 10;
    std::size_t MostFields = 100;
    // A kept-alive connection waiting for its next request, or a new one for its first.
    std::chrono::milliseconds Idle{5000};
    // The whole header from its first byte, the whole body, and the whole answer's writing:
    // deadlines for the whole, so a client sending a byte at a time is not waited for longer.
    std::chrono::milliseconds WholeHeader{10000};
    std::chrono::milliseconds WholeBody{60000};
    std::chrono::milliseconds WholeWrite{60000};
    std::size_t MostConnections = 512;
    std::size_t MostFromOneAddress = 128;
    // The bodies held at once, all connections together.
    std::size_t MostBodyBytesHeld = 96 << 20;
    // Handlers run at once.
    int Workers = 16;
};

// What the HTTP side answers by itself, before or instead of a route: each becomes the answer a
// client can read (HttpServerSetup::Refuse words it).
enum class HttpRefusal {
    BadRequest,     // 400: no HTTP request, or a target that is no path
    Timeout,        // 408: the header or the body did not come in time
    TooLarge,       // 413: a body past its route's limit
    UriTooLong,     // 414
    HeaderTooLarge, // 431: past the header's size or its number of fields
    Busy,           // 503: the bodies held at once are at their limit
    Failed,         // 500: a handler failed
};

struct HttpServerSetup {
    HttpLimits Limits;
    // Added to every answer that does not set them itself.
    HttpHeaders EveryAnswer;
    // Fills in the answer for one of the HTTP side's own refusals.
    std::function<void(HttpRefusal, HttpResponse&)> Refuse;
    // For a request no route takes: who may learn that (anybody when empty), and the answer,
    // with the methods the path has routes for (none: no such path). No body is read for it.
    HttpRoute::Admit UnroutedMayAsk;
    std::function<void(const HttpRequest&, HttpResponse&, const std::vector<std::string>& allowed)>
        Unrouted;
};

// The server's connections on Asio and Beast: one thread reads and writes every connection,
// never waiting on one; the handlers run on a pool of their own. A request is read in steps,
// each under its limit and deadline: the header; the route; the caller's admission, before a
// byte of the body is read (a refused caller's body is never read: the connection closes
// after the refusal); the body within its route's limit, however framed; the handler; the
// answer's writing. Routes and the setup are fixed before Serve.
class HttpServer {
  public:
    HttpServer(const HttpRouter& router, HttpServerSetup setup);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Binds the address (SO_REUSEADDR, never shared with a server listening there); the port
    // bound, or -1.
    int Bind(const std::string& host, int port);
    // Serves until Stop; false when serving could not start.
    bool Serve();
    // Ends Serve from any thread: requests under way are answered first.
    void Stop();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};
