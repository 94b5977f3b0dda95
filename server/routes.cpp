#include "server/routes.h"

#include "server/httpanswers.h"
#include "shell/texts/server.h"

#include <optional>
#include <string_view>

namespace {

std::string BearerToken(const httplib::Request& request) {
    const std::string header = request.get_header_value("Authorization");
    constexpr std::string_view Bearer = "Bearer ";
    return std::string_view(header).substr(0, Bearer.size()) == Bearer
               ? header.substr(Bearer.size())
               : std::string();
}

} // namespace

std::optional<TokenHolder> Routes::Admitted(const httplib::Request& request,
                                            httplib::Response& response, Role least) const {
    const std::string token = BearerToken(request);
    if (token.empty()) {
        response.set_header("WWW-Authenticate", "Bearer");
        Answer(response,
               {401, "unauthorized", "Unauthorized", Texts::Server::NeedsToken, std::nullopt});
        return std::nullopt;
    }
    const RecentHolders::Clock::time_point now = RecentHolders::Clock::now();
    std::optional<TokenHolder> caller = recent.Find(token, now);
    try {
        if (!caller) {
            caller = tokens.HolderOf(token);
            if (caller)
                recent.Keep(token, *caller, now);
        }
    } catch (const TokenStoreError&) {
        Answer(response, {503, "unavailable", "Service unavailable", Texts::Server::Unavailable,
                          std::nullopt});
        return std::nullopt;
    }
    if (!caller) {
        response.set_header("WWW-Authenticate", "Bearer error=\"invalid_token\"");
        Answer(response,
               {401, "unauthorized", "Unauthorized", Texts::Server::UnknownToken, std::nullopt});
        return std::nullopt;
    }
    if (static_cast<int>(caller->Allowed) < static_cast<int>(least)) {
        Answer(response, {403, "forbidden", "Forbidden", Texts::Server::RoleTooLow(RoleName(least)),
                          std::nullopt});
        return std::nullopt;
    }
    return caller;
}

httplib::Server::Handler Routes::Guarded(Role least, Handler handler) const {
    return [this, least, handler = std::move(handler)](const httplib::Request& request,
                                                       httplib::Response& response) {
        if (const std::optional<TokenHolder> caller = Admitted(request, response, least))
            handler(request, response, *caller);
    };
}

void Routes::Get(const std::string& pattern, Role least, Handler handler) {
    server.Get(pattern, Guarded(least, std::move(handler)));
}

void Routes::Post(const std::string& pattern, Role least, Handler handler) {
    server.Post(pattern, Guarded(least, std::move(handler)));
}

void Routes::Put(const std::string& pattern, Role least, Handler handler) {
    server.Put(pattern, Guarded(least, std::move(handler)));
}

void Routes::Delete(const std::string& pattern, Role least, Handler handler) {
    server.Delete(pattern, Guarded(least, std::move(handler)));
}

void Routes::OpenGet(const std::string& pattern, httplib::Server::Handler handler) {
    server.Get(pattern, std::move(handler));
}
