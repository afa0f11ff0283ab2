/*
 * Keeps an ordered list of method and pattern pairs and hands a request to the first one that
 * fits, so a narrow pattern must be added before a broader one that also matches.
 */
#include "server/http/HttpRouter.h"

#include <string_view>

namespace Server {

void HttpRouter::Add(std::string method, const std::string& pattern, HttpHandler handler) {
    mRoutes.push_back({std::move(method), std::regex(pattern), std::move(handler)});
}

bool HttpRouter::Dispatch(HttpRequest& request, HttpResponse& response) const {
    const std::string_view method =
        request.method == "HEAD" ? std::string_view("GET") : std::string_view(request.method);
    for (const auto& route : mRoutes) {
        if (route.method != method)
            continue;
        std::smatch match;
        if (!std::regex_match(request.path, match, route.pattern))
            continue;
        // Group 0 is the whole path, so the first capture lands at index 1; an optional group that
        // took no part becomes an empty string.
        request.matches.clear();
        for (const auto& group : match)
            request.matches.push_back(group.str());
        route.handler(request, response);
        return true;
    }
    return false;
}

} // namespace Server
