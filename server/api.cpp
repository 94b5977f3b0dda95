#include "server/api.h"

#include "server/openapi.h"
#include "server/problems.h"
#include "server/reportservice.h"
#include "server/tokenstore.h"
#include "shell/texts/server.h"

#include <httplib.h>

#include <cstdio>
#include <string_view>

namespace {

constexpr const char* Api = "/api/v1/";
constexpr const char* ProblemType = "application/problem+json";
constexpr const char* JsonType = "application/json";

// The page's own files only: no script, style or connection from elsewhere, and never framed.
const httplib::Headers SafetyHeaders = {
    {"Content-Security-Policy", "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; "
                                "object-src 'none'; frame-ancestors 'none'; base-uri 'none'"},
    {"X-Content-Type-Options", "nosniff"},
    {"Referrer-Policy", "no-referrer"},
};

void Answer(httplib::Response& response, const Problem& problem) {
    response.status = problem.Status;
    response.set_content(ProblemJson(problem), ProblemType);
}

bool StartsWith(std::string_view text, std::string_view start) {
    return text.substr(0, start.size()) == start;
}

// What a path needs: nothing for the page, the description and the health check; a role for
// the rest of the API.
std::optional<Role> RoleNeeded(const httplib::Request& request) {
    if (!StartsWith(request.path, Api))
        return std::nullopt;
    if (request.path == "/api/v1/health" || request.path == "/api/v1/openapi.json")
        return std::nullopt;
    return Role::Viewer;
}

std::string BearerToken(const httplib::Request& request) {
    const std::string header = request.get_header_value("Authorization");
    constexpr std::string_view Bearer = "Bearer ";
    return StartsWith(header, Bearer) ? header.substr(Bearer.size()) : std::string();
}

} // namespace

struct ApiServer::Impl {
    explicit Impl(ServerSettings given)
        : settings(std::move(given)), tokens(settings.DatabasePath) {
        Routes();
    }

    void Routes() {
        const int threads = settings.Threads;
        server.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
        server.set_payload_max_length(MostBodyBytes);
        server.set_read_timeout(10, 0);
        server.set_write_timeout(10, 0);
        server.set_keep_alive_max_count(100);
        server.set_default_headers(SafetyHeaders);
        server.set_pre_routing_handler(
            [this](const httplib::Request& request, httplib::Response& response) {
                return Admit(request, response) ? httplib::Server::HandlerResponse::Unhandled
                                                : httplib::Server::HandlerResponse::Handled;
            });
        server.set_error_handler([](const httplib::Request& request, httplib::Response& response) {
            // Problems already written stand; the library's own refusals become problems too.
            if (response.get_header_value("Content-Type") == ProblemType)
                return;
            if (response.status == 413)
                Answer(response, {413, "too-large", "Request too large",
                                  Texts::Server::BodyTooLarge, std::nullopt});
            else if (response.status == 404 || StartsWith(request.path, Api))
                Answer(response, {response.status, response.status == 404 ? "not-found" : "error",
                                  response.status == 404 ? "Not found" : "Error",
                                  Texts::Server::NotFound, std::nullopt});
        });
        // A line a request: never its headers, which hold the token.
        server.set_logger([](const httplib::Request& request, const httplib::Response& response) {
            std::fprintf(stderr, "%s %s %d\n", request.method.c_str(), request.path.c_str(),
                         response.status);
        });
        server.Get("/api/v1/health", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(R"({"status": "ok"})", JsonType);
        });
        server.Get("/api/v1/openapi.json",
                   [](const httplib::Request&, httplib::Response& response) {
                       response.set_content(OpenApiJson(), JsonType);
                   });
        server.Post("/api/v1/report",
                    [](const httplib::Request& request, httplib::Response& response) {
                        const ReportAnswer answer = ReportFor(request.body);
                        if (const auto* report = std::get_if<std::string>(&answer))
                            response.set_content(*report, JsonType);
                        else
                            Answer(response, std::get<Problem>(answer));
                    });
        if (!settings.SiteFolder.empty())
            server.set_mount_point("/", settings.SiteFolder);
    }

    // Whether the request may go on; else the problem is answered.
    bool Admit(const httplib::Request& request, httplib::Response& response) const {
        const std::optional<Role> needed = RoleNeeded(request);
        if (!needed)
            return true;
        const std::string token = BearerToken(request);
        if (token.empty()) {
            response.set_header("WWW-Authenticate", "Bearer");
            Answer(response,
                   {401, "unauthorized", "Unauthorized", Texts::Server::NeedsToken, std::nullopt});
            return false;
        }
        std::optional<Role> role;
        try {
            role = tokens.RoleOf(token);
        } catch (const TokenStoreError&) {
            Answer(response, {503, "unavailable", "Service unavailable", Texts::Server::Unavailable,
                              std::nullopt});
            return false;
        }
        if (!role) {
            response.set_header("WWW-Authenticate", "Bearer error=\"invalid_token\"");
            Answer(response, {401, "unauthorized", "Unauthorized", Texts::Server::UnknownToken,
                              std::nullopt});
            return false;
        }
        if (static_cast<int>(*role) < static_cast<int>(*needed)) {
            Answer(response, {403, "forbidden", "Forbidden",
                              Texts::Server::RoleTooLow(RoleName(*needed)), std::nullopt});
            return false;
        }
        return true;
    }

    ServerSettings settings;
    TokenStore tokens;
    httplib::Server server;
};

ApiServer::ApiServer(ServerSettings settings) : impl(std::make_unique<Impl>(std::move(settings))) {}

ApiServer::~ApiServer() = default;

int ApiServer::Bind() {
    if (impl->settings.Port == 0)
        return impl->server.bind_to_any_port(impl->settings.Host);
    return impl->server.bind_to_port(impl->settings.Host, impl->settings.Port) ? impl->settings.Port
                                                                               : -1;
}

bool ApiServer::Serve() {
    return impl->server.listen_after_bind();
}

void ApiServer::Stop() {
    impl->server.stop();
}
