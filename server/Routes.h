#pragma once

#include "server/ApiCall.h"
#include "server/ServiceReply.h"
#include "server/ServiceRequest.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Server {

// Where each handler group registers what it answers: HTTP routes by method and path, and the
// Client and Profile calls by name.
class Routes {
public:
    using RouteHandler = std::function<ServiceReply(const ServiceRequest&)>;
    using CallHandler = std::function<nlohmann::json(ApiCall&)>;
    struct Call {
        Auth auth = Auth::Session;
        CallHandler handler;
    };

    // `pattern` is a path, or a path prefix ending in "*" that matches one or more further characters.
    // GET routes also answer HEAD.
    void Add(std::string method, std::string pattern, RouteHandler handler);
    // Calls with entity-token authentication are Profile calls, the others Client calls.
    void AddCall(const std::string& name, Auth auth, CallHandler handler);
    // A handler group's member function as a call.
    template <typename Group>
    void AddCall(const std::string& name, Auth auth, Group* group, nlohmann::json (Group::*handler)(ApiCall&)) {
        AddCall(name, auth, [group, handler](ApiCall& call) { return (group->*handler)(call); });
    }

    const Call* FindCall(std::string_view api, std::string_view name) const;
    // The answer of the first matching route (with the request's matches filled in); nothing when
    // no route takes the request.
    std::optional<ServiceReply> Dispatch(ServiceRequest& request) const;

private:
    struct Route {
        std::string method;
        std::string pattern;
        bool prefix = false;
        RouteHandler handler;
    };

    std::vector<Route> mRoutes;
    std::unordered_map<std::string, Call> mCalls;
};

} // namespace Server
