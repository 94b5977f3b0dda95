#pragma once

#include <memory>
#include <string>

// The HTTP side of stowly-server: the JSON API under /api/v1/ and, when given, the browser
// page's files at /. Connections are read and written without a thread of their own, under
// limits and deadlines (server/http/httpserver.h); handlers run on a bounded pool of threads.
// Every request but the page, the API's description and the health check needs a token whose
// role allows it. The server keeps no state of its own between requests: everything lasting is
// in the database, which several server processes may share.

struct ServerSettings {
    std::string Host = "127.0.0.1";
    int Port = 8080; // 0: any free port
    std::string DatabasePath;
    std::string SiteFolder; // empty: no page served
    // Requests handled at once: a handler may wait on the database, so a few more than the
    // cores; a connection holds no thread while its client is slow or idle.
    int Threads = 16;
    int ListThreads = 1; // order lists calculated at once, apart from the requests
};

class ApiServer {
  public:
    explicit ApiServer(ServerSettings settings);
    ~ApiServer();
    ApiServer(const ApiServer&) = delete;
    ApiServer& operator=(const ApiServer&) = delete;

    // Binds the address; the port bound (the one asked for, or the free one taken for 0), or
    // none when the address cannot be bound.
    int Bind();
    // Serves until Stop; returns false when serving failed.
    bool Serve();
    // Ends Serve from any thread: requests under way finish first.
    void Stop();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};
