/*
 * Wraps the HTTP router so that each API route checks a bearer token before its handler runs.
 * Admission builds each route's check: it reads the Authorization header, looks in recent memory,
 * and reads the token store only on a miss. It refuses with 401, 403 or 503 where needed. The
 * admitted holder is carried as std::any to the Answer wrapper, which casts it back for the
 * handler. OpenGet routes get no admission step.
 */
#include "server/routes.h"

#include "server/httpanswers.h"
#include "shell/texts/server.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <optional>
#include <string_view>

namespace {

// The token of an "Authorization: Bearer …" header: the scheme's name in any letter case
// (RFC 9110), then spaces; empty when the header names another scheme or none.
std::string BearerToken(const HttpRequest& request) {
    // For "Bearer  abc " the scheme matches in any case, start skips both spaces to 'a' and end is
    // the last 'c', so "abc" is returned.
    const std::string header = request.get_header_value("Authorization");
    constexpr std::string_view Bearer = "bearer";
    if (header.size() <= Bearer.size() ||
        !std::equal(Bearer.begin(), Bearer.end(), header.begin(), [](char a, char b) {
            return a == std::tolower(static_cast<unsigned char>(b));
        }))
        return std::string();
    const std::size_t start = header.find_first_not_of(" \t", Bearer.size());
    // A start equal to the scheme's length means no space follows it, as in "Bearerabc", so such a
    // header is refused. npos means nothing but spaces follows the scheme.
    if (start == Bearer.size() || start == std::string::npos)
        return std::string();
    const std::size_t end = header.find_last_not_of(" \t");
    return header.substr(start, end - start + 1);
}

// A token is made of visible ASCII only; anything else (a NUL and what follows it, a space
// inside) is no token, whatever a database would make of it.
bool TokenShaped(const std::string& token) {
    return std::all_of(token.begin(), token.end(),
                       [](unsigned char c) { return c > 0x20 && c < 0x7f; });
}

} // namespace

std::optional<TokenHolder> Routes::Admitted(const HttpRequest& request, HttpResponse& response,
                                            Role least) const {
    const std::string token = BearerToken(request);
    if (token.empty()) {
        response.set_header("WWW-Authenticate", "Bearer");
        Answer(response,
               {401, "unauthorized", "Unauthorized", Texts::Server::NeedsToken, std::nullopt});
        return std::nullopt;
    }
    const RecentHolders::Clock::time_point now = RecentHolders::Clock::now();
    std::optional<TokenHolder> caller;
    // A token that is not token-shaped never reaches memory or the store, and it ends in the same
    // 401 as an unknown one.
    if (TokenShaped(token)) {
        // Memory is checked first. Only a holder the store returned is remembered, so unknown
        // tokens are read from the store every time.
        caller = recent.Find(token, now);
        try {
            if (!caller) {
                caller = tokens.HolderOf(token);
                if (caller)
                    recent.Keep(token, *caller, now);
            }
        } catch (const TokenStoreError& error) {
            // A store failure is logged and answered with 503, so a database outage is never
            // reported to the client as a bad token.
            std::fprintf(stderr, "stowly-server: %s\n", error.what());
            Answer(response, {503, "unavailable", "Service unavailable", Texts::Server::Unavailable,
                              std::nullopt});
            return std::nullopt;
        }
    }
    if (!caller) {
        response.set_header("WWW-Authenticate", "Bearer error=\"invalid_token\"");
        Answer(response,
               {401, "unauthorized", "Unauthorized", Texts::Server::UnknownToken, std::nullopt});
        return std::nullopt;
    }
    // Roles are compared by their enum values: the caller passes when its value is at least that
    // of `least`.
    if (static_cast<int>(caller->Allowed) < static_cast<int>(least)) {
        Answer(response, {403, "forbidden", "Forbidden", Texts::Server::RoleTooLow(RoleName(least)),
                          std::nullopt});
        return std::nullopt;
    }
    return caller;
}

bool Routes::NeedsDatabase(const HttpRequest& request) const {
    const std::string token = BearerToken(request);
    // This reads the clock afresh, so an entry can expire between this answer and Admitted's own
    // lookup; Admitted then just reads the store.
    return !token.empty() && TokenShaped(token) && !recent.Find(token, RecentHolders::Clock::now());
}

HttpRoute::Admit Routes::Admission(Role least) const {
    return [this, least](const HttpRequest& request, HttpResponse& refusal, std::any& caller,
                         bool mayWait) -> std::optional<bool> {
        // When the caller may not wait, a request that would read the token store gets no decision
        // (nullopt) rather than an answer.
        if (!mayWait && NeedsDatabase(request))
            return std::nullopt;
        std::optional<TokenHolder> admitted = Admitted(request, refusal, least);
        if (!admitted)
            return false;
        // Add's Answer wrapper casts this back with std::any_cast to TokenHolder, which throws if
        // another type were stored.
        caller = std::move(*admitted);
        return true;
    };
}

void Routes::Add(const char* method, const std::string& pattern, Role least, Handler handler,
                 std::size_t mostBody) {
    HttpRoute route;
    route.Method = method;
    route.Pattern = pattern;
    route.MayAsk = Admission(least);
    route.Answer = [handler = std::move(handler)](const HttpRequest& request,
                                                  HttpResponse& response, const std::any& caller) {
        handler(request, response, std::any_cast<const TokenHolder&>(caller));
    };
    route.MostBodyBytes = mostBody;
    router.Add(std::move(route));
}

void Routes::Get(const std::string& pattern, Role least, Handler handler) {
    // GET and DELETE get the general MostBodyBytes limit; only POST and PUT take a limit from the
    // caller.
    Add("GET", pattern, least, std::move(handler), MostBodyBytes);
}

void Routes::Post(const std::string& pattern, Role least, Handler handler, std::size_t mostBody) {
    Add("POST", pattern, least, std::move(handler), mostBody);
}

void Routes::Put(const std::string& pattern, Role least, Handler handler, std::size_t mostBody) {
    Add("PUT", pattern, least, std::move(handler), mostBody);
}

void Routes::Delete(const std::string& pattern, Role least, Handler handler) {
    Add("DELETE", pattern, least, std::move(handler), MostBodyBytes);
}

void Routes::OpenGet(const std::string& pattern, OpenHandler handler) {
    HttpRoute route;
    route.Method = "GET";
    route.Pattern = pattern;
    route.Answer = [handler = std::move(handler)](const HttpRequest& request,
                                                  HttpResponse& response,
                                                  const std::any&) { handler(request, response); };
    // No MayAsk is set, so these routes run without any token check; only they are marked Quick.
    route.Quick = true;
    router.Add(std::move(route));
}
