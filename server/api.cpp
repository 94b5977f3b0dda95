/*
 * Assembles the HTTP server of the API. ApiServer::Impl opens the token, order-list and worker
 * stores on the configured database and registers every route on one router. Only then does it
 * build the HttpServer over that router, with the safety headers, the refusal answers and the
 * handling of requests no route matches. Such requests fall to the page's files, except under the
 * API prefix, where a viewer token is asked for before any 404 or 405 is given. Bind, Serve and
 * Stop forward to the server the constructor built.
 */
#include "server/api.h"

#include "server/historyroutes.h"
#include "server/http/httpserver.h"
#include "server/http/router.h"
#include "server/http/sitefiles.h"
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

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <string_view>

namespace {

namespace T = Texts::Server;

// The page's own files only: no script, style or connection from elsewhere, and never framed.
// The page's core reads its WebAssembly from a data: address inside its own script and runs in
// a worker started from a blob: of that script; its icon is an empty data: image.
HttpHeaders SafetyHeaders() {
    // Installed as the server's EveryAnswer in Setup.
    return {
        {"Content-Security-Policy",
         "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; worker-src blob:; "
         "connect-src 'self' data:; img-src 'self' data:; object-src 'none'; "
         "frame-ancestors 'none'; base-uri 'none'"},
        {"X-Content-Type-Options", "nosniff"},
        {"Referrer-Policy", "no-referrer"},
    };
}

bool StartsWith(std::string_view text, std::string_view start) {
    // substr clamps to the text's length, so a text shorter than the start compares unequal
    // instead of throwing.
    return text.substr(0, start.size()) == start;
}

// The HTTP side's own refusals, as problems like any other answer of the API.
void Refused(HttpRefusal refusal, HttpResponse& response) {
    // Each refusal becomes a problem answer with its HTTP status, a fixed kind and title, and the
    // server's own message, with no detail attached.
    switch (refusal) {
    case HttpRefusal::BadRequest:
        return Answer(response, {400, "bad-request", "Bad request", T::NotHttp, std::nullopt});
    case HttpRefusal::Timeout:
        return Answer(response,
                      {408, "request-timeout", "Request timeout", T::TooSlow, std::nullopt});
    case HttpRefusal::TooLarge:
        return Answer(response,
                      {413, "too-large", "Request too large", T::BodyTooLarge, std::nullopt});
    case HttpRefusal::UriTooLong:
        return Answer(response,
                      {414, "uri-too-long", "URI too long", T::AddressTooLong, std::nullopt});
    case HttpRefusal::HeaderTooLarge:
        return Answer(response, {431, "header-too-large", "Request header fields too large",
                                 T::HeaderTooLarge, std::nullopt});
    case HttpRefusal::Busy:
        return Answer(response, {503, "busy", "Service unavailable", T::Busy, std::nullopt});
    case HttpRefusal::Failed:
        return Answer(response, {500, "error", "Internal server error", T::Failed, std::nullopt});
    }
}

std::string Joined(const std::vector<std::string>& methods) {
    std::string joined;
    for (const std::string& method : methods)
        joined += (joined.empty() ? "" : ", ") + method;
    return joined;
}

void NotAllowed(HttpResponse& response, const std::vector<std::string>& allowed) {
    response.set_header("Allow", Joined(allowed));
    Answer(response,
           {405, "method-not-allowed", "Method not allowed", T::MethodNotAllowed, std::nullopt});
}

void NotFound(HttpResponse& response) {
    Answer(response, {404, "not-found", "Not found", T::NotFound, std::nullopt});
}

// A file of the page, read whole: the page's files are a few megabytes at most.
void AnswerSiteFile(const std::string& folder, const HttpRequest& request, HttpResponse& response) {
    // FindSiteFile resolves the request path within the folder; when it finds nothing, the answer
    // is 404.
    const std::optional<SiteFile> file = FindSiteFile(folder, request.path);
    if (!file)
        return NotFound(response);
    std::ifstream in(file->Path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // A stream that failed while being read is answered as 404, like a file that was not found.
    if (!in)
        return NotFound(response);
    response.status = 200;
    response.set_content(bytes.str(), file->MediaType);
}

} // namespace

struct ApiServer::Impl {
    // Members are built in declaration order: settings first, because the stores and workers take
    // its database path, and routes after router and tokens, which it is given.
    explicit Impl(ServerSettings given)
        : settings(std::move(given)), tokens(settings.DatabasePath), lists(settings.DatabasePath),
          workers(settings.DatabasePath, ListOwnerName(), settings.ListThreads),
          routes(router, tokens) {
        // Every route is on the router before the server is emplaced over it.
        AddRoutes();
        server.emplace(router, Setup());
    }

    void AddRoutes() {
        routes.OpenGet("/api/v1/health", [](const HttpRequest&, HttpResponse& response) {
            AnswerJson(response, R"({"status": "ok"})");
        });
        routes.OpenGet("/api/v1/openapi.json", [](const HttpRequest&, HttpResponse& response) {
            AnswerJson(response, OpenApiJson());
        });
        // Who the token is: the page shows a viewer no command that would only be refused.
        routes.Get("/api/v1/whoami", Role::Viewer,
                   [](const HttpRequest&, HttpResponse& response, const TokenHolder& caller) {
                       AnswerJson(response,
                                  nlohmann::ordered_json{{"name", caller.Name},
                                                         {"role", RoleName(caller.Allowed)}}
                                      .dump());
                   });
        // The route groups share the one Routes and so its token check; the history and product
        // routes take the database path rather than a store held here.
        AddReportRoutes(routes);
        AddOrderListRoutes(routes, lists, workers);
        AddHistoryRoutes(routes, settings.DatabasePath);
        AddReferenceRoutes(routes);
        AddProductRoutes(routes, settings.DatabasePath);
    }

    HttpServerSetup Setup() {
        HttpServerSetup setup;
        setup.Limits.Workers = settings.Threads;
        setup.EveryAnswer = SafetyHeaders();
        setup.Refuse = Refused;
        // Without a token the API tells nothing of its paths, not even which are there.
        setup.UnroutedMayAsk = [this](const HttpRequest& request, HttpResponse& refusal,
                                      std::any& caller, bool mayWait) -> std::optional<bool> {
            // Paths outside the API are admitted at once; an API path no route matches still needs
            // a viewer token, so without one a caller cannot tell missing paths from present ones.
            if (!StartsWith(request.path, ApiPrefix))
                return true;
            return routes.Admission(Role::Viewer)(request, refusal, caller, mayWait);
        };
        setup.Unrouted = [this](const HttpRequest& request, HttpResponse& response,
                                const std::vector<std::string>& allowed) {
            // A non-empty list means the path is routed but not for this method, so the 405 names
            // the methods it does have.
            if (!allowed.empty())
                return NotAllowed(response, allowed);
            // Unknown API paths, and every path when no site folder is set, answer 404; the page's
            // files take only GET and HEAD.
            if (StartsWith(request.path, ApiPrefix) || settings.SiteFolder.empty())
                return NotFound(response);
            if (request.method != "GET" && request.method != "HEAD")
                return NotAllowed(response, {"GET", "HEAD"});
            AnswerSiteFile(settings.SiteFolder, request, response);
        };
        return setup;
    }

    ServerSettings settings;
    TokenStore tokens;
    OrderListStore lists;
    OrderListWorkers workers;
    HttpRouter router;
    Routes routes;
    // Declared last, so it is destroyed before the routes, router and stores it was built over.
    std::optional<HttpServer> server;
};

ApiServer::ApiServer(ServerSettings settings) : impl(std::make_unique<Impl>(std::move(settings))) {}

ApiServer::~ApiServer() = default;

int ApiServer::Bind() {
    // The server is always engaged once the constructor returns, so Bind, Serve and Stop forward
    // without a check.
    return impl->server->Bind(impl->settings.Host, impl->settings.Port);
}

bool ApiServer::Serve() {
    return impl->server->Serve();
}

void ApiServer::Stop() {
    impl->server->Stop();
}
