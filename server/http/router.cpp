/*
 * Routes are compiled when added and tried in the order added. Find returns the first route whose
 * pattern matches the whole path and whose method is the request's; otherwise it returns every
 * method whose pattern matched the path.
 */
#include "server/http/router.h"

#include <algorithm>

void HttpRouter::Add(HttpRoute route) {
    route.Compiled = std::regex(route.Pattern);
    routes.push_back(std::move(route));
}

RouteFound HttpRouter::Find(const std::string& method, const std::string& path) const {
    RouteFound found;
    for (const HttpRoute& route : routes) {
        std::smatch match;
        if (!std::regex_match(path, match, route.Compiled))
            continue;
        if (route.Method == method) {
            found.Route = &route;
            // Methods gathered from earlier routes matter only when no route answers, so a match
            // empties them.
            found.Allowed.clear();
            // Group 0 is the whole path, so Matches[1] holds the pattern's first captured group.
            for (const auto& group : match)
                found.Matches.push_back(group.str());
            return found;
        }
        if (std::find(found.Allowed.begin(), found.Allowed.end(), route.Method) ==
            found.Allowed.end())
            found.Allowed.push_back(route.Method);
    }
    return found;
}
