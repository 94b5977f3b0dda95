#include "server/api.h"

#include "server/historyroutes.h"
#include "server/httpanswers.h"
#include "server/openapi.h"
#include "server/orderlistroutes.h"
#include "server/orderliststore.h"
#include "server/orderlistworkers.h"
#include "server/productroutes.h"
#include "server/referenceroutes.h"
#include "server/reportroutes.h"
#include "server/routes.h"
#include "server/tokenstore.h"
#include "shell/texts/server.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <sys/socket.h>

#include <cstdio>
#include <string_view>

namespace {

// The page's own files only: no script, style or connection from elsewhere, and never framed.
// The page's core reads its WebAssembly from a data: address inside its own script and runs in
// a worker started from a blob: of that script; its icon is an empty data: image.
const httplib::Headers SafetyHeaders = {
    {"Content-Security-Policy",
     "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; worker-src blob:; "
     "connect-src 'self' data:; img-src 'self' data:; object-src 'none'; "
     "frame-ancestors 'none'; base-uri 'none'"},
    {"X-Content-Type-Options", "nosniff"},
    {"Referrer-Policy", "no-referrer"},
};

// Connections a client may have waiting for their accept: the library listens with room for 5,
// and a burst of clients past that waits a whole second for its second try to connect.
constexpr int WaitingConnections = SOMAXCONN;

bool StartsWith(std::string_view text, std::string_view start) {
    return text.substr(0, start.size()) == start;
}

// This process among those that share the database: the lists it accepts are its to run.

} // namespace

struct ApiServer::Impl {
    explicit Impl(ServerSettings given)
        : settings(std::move(given)), tokens(settings.DatabasePath), lists(settings.DatabasePath),
          workers(settings.DatabasePath, ListOwnerName(), settings.ListThreads),
          routes(server, tokens) {
        Configure();
    }

    void Configure() {
        const int threads = settings.Threads;
        server.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
        server.set_payload_max_length(MostBodyBytes);
        server.set_read_timeout(10, 0);
        server.set_write_timeout(10, 0);
        // An idle kept-alive connection gives its thread back soon, so clients waiting for one
        // are not kept waiting behind it.
        server.set_keep_alive_max_count(100);
        server.set_keep_alive_timeout(2);
        // Answers go out at once: with Nagle's wait, each small answer on a kept connection
        // waits for the client's delayed acknowledgement, some 40 ms.
        server.set_tcp_nodelay(true);
        // The address may be taken again at once after a stop, but never shared with a
        // server already listening there (the library's default lets two share it, and the
        // second start would succeed, taking half of the first's clients).
        server.set_socket_options([this](socket_t socket) {
            const int yes = 1;
            ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
            listening = socket;
        });
        server.set_default_headers(SafetyHeaders);
        server.set_error_handler([this](const httplib::Request& request,
                                        httplib::Response& response) {
            // Problems already written stand; the library's own refusals become problems too.
            if (response.get_header_value("Content-Type") == ProblemType)
                return;
            // Without a token the API tells nothing of its paths, not even which are there.
            if (response.status == 404 && StartsWith(request.path, ApiPrefix) &&
                !routes.Admitted(request, response, Role::Viewer))
                return;
            if (response.status == 413)
                Answer(response, {413, "too-large", "Request too large",
                                  Texts::Server::BodyTooLarge, std::nullopt});
            else if (response.status == 404 || StartsWith(request.path, ApiPrefix))
                Answer(response, {response.status, response.status == 404 ? "not-found" : "error",
                                  response.status == 404 ? "Not found" : "Error",
                                  Texts::Server::NotFound, std::nullopt});
        });
        // A line a request: never its headers, which hold the token.
        server.set_logger([](const httplib::Request& request, const httplib::Response& response) {
            std::fprintf(stderr, "%s %s %d\n", request.method.c_str(), request.path.c_str(),
                         response.status);
        });
        routes.OpenGet("/api/v1/health", [](const httplib::Request&, httplib::Response& response) {
            AnswerJson(response, R"({"status": "ok"})");
        });
        routes.OpenGet("/api/v1/openapi.json",
                       [](const httplib::Request&, httplib::Response& response) {
                           AnswerJson(response, OpenApiJson());
                       });
        // Who the token is: the page shows a viewer no command that would only be refused.
        routes.Get(
            "/api/v1/whoami", Role::Viewer,
            [](const httplib::Request&, httplib::Response& response, const TokenHolder& caller) {
                AnswerJson(response, nlohmann::ordered_json{{"name", caller.Name},
                                                            {"role", RoleName(caller.Allowed)}}
                                         .dump());
            });
        AddReportRoutes(routes);
        AddOrderListRoutes(routes, lists, workers);
        AddHistoryRoutes(routes, settings.DatabasePath);
        AddReferenceRoutes(routes);
        AddProductRoutes(routes, settings.DatabasePath);
        if (!settings.SiteFolder.empty())
            server.set_mount_point("/", settings.SiteFolder);
    }

    ServerSettings settings;
    TokenStore tokens;
    OrderListStore lists;
    OrderListWorkers workers;
    httplib::Server server;
    Routes routes;
    socket_t listening = INVALID_SOCKET; // the socket bound last
};

ApiServer::ApiServer(ServerSettings settings) : impl(std::make_unique<Impl>(std::move(settings))) {}

ApiServer::~ApiServer() = default;

int ApiServer::Bind() {
    const int port = impl->settings.Port == 0
                         ? impl->server.bind_to_any_port(impl->settings.Host)
                         : (impl->server.bind_to_port(impl->settings.Host, impl->settings.Port)
                                ? impl->settings.Port
                                : -1);
    // Listening again on the bound socket only widens its queue of waiting connections.
    if (port >= 0 && impl->listening != INVALID_SOCKET)
        ::listen(impl->listening, WaitingConnections);
    return port;
}

bool ApiServer::Serve() {
    return impl->server.listen_after_bind();
}

void ApiServer::Stop() {
    impl->server.stop();
}
