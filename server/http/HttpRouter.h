#pragma once

#include "server/http/HttpRequest.h"
#include "server/http/HttpResponse.h"

#include <functional>
#include <regex>
#include <string>
#include <vector>

namespace Server {

using HttpHandler = std::function<void(const HttpRequest&, HttpResponse&)>;

// Routes by method and a pattern over the whole decoded path; the pattern's groups become the
// request's matches. HEAD runs the GET route (the engine leaves the body out).
class HttpRouter {
public:
    void Add(std::string method, const std::string& pattern, HttpHandler handler);
    // False when no route takes the request; `response` is untouched then.
    bool Dispatch(HttpRequest& request, HttpResponse& response) const;

private:
    struct Route {
        std::string method;
        std::regex pattern;
        HttpHandler handler;
    };
    std::vector<Route> mRoutes;
};

} // namespace Server
