/*
 * Holds two separate tables: HTTP routes searched in the order they were added, and named calls
 * looked up by an "api/name" key. Dispatch serves the first table and runs the handler itself,
 * whereas FindCall just returns the entry for its caller to run.
 */
#include "server/Routes.h"

namespace Server {

void Routes::Add(std::string method, std::string pattern, RouteHandler handler) {
    Route route;
    route.method = std::move(method);
    route.prefix = !pattern.empty() && pattern.back() == '*';
    if (route.prefix)
        pattern.pop_back();
    route.pattern = std::move(pattern);
    route.handler = std::move(handler);
    mRoutes.push_back(std::move(route));
}

void Routes::AddCall(const std::string& name, Auth auth, CallHandler handler) {
    // Adding the same name again within an API replaces the earlier entry. FindCall must build its
    // key in this same form.
    mCalls[(auth == Auth::Entity ? "Profile/" : "Client/") + name] = Call{auth, std::move(handler)};
}

const Routes::Call* Routes::FindCall(std::string_view api, std::string_view name) const {
    std::string key(api);
    key += '/';
    key += name;
    const auto it = mCalls.find(key);
    return it == mCalls.end() ? nullptr : &it->second;
}

std::optional<ServiceReply> Routes::Dispatch(ServiceRequest& request) const {
    const std::string_view method = request.method == "HEAD" ? std::string_view("GET") : request.method;
    for (const auto& route : mRoutes) {
        if (route.method != method)
            continue;
        const std::string& path = request.path;
        if (route.prefix) {
            if (path.size() <= route.pattern.size() || path.compare(0, route.pattern.size(), route.pattern) != 0)
                continue;
            request.matches = {path, path.substr(route.pattern.size())};
        } else {
            if (path != route.pattern)
                continue;
            request.matches = {path};
        }
        // The first match ends the search, so a broad prefix added early hides later, more
        // specific routes of the same method.
        return route.handler(request);
    }
    return std::nullopt;
}

} // namespace Server
