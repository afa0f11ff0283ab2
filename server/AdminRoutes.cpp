/*
 * Lets a test plant faults in the FaultInjector held by the service context, or clear them all.
 * Both handlers pass the same gate first, so a refused caller gets 403 before its body is parsed.
 */
#include "server/AdminRoutes.h"

#include "server/BackendServer.h"
#include "server/FaultInjector.h"
#include "server/Routes.h"
#include "server/ServiceContext.h"

#include <nlohmann/json.hpp>

namespace Server {
namespace {

ServiceReply Refused() { return ServiceReply::Json(403, nlohmann::json{{"error", "fault injection is off"}}.dump()); }

ServiceReply Ok() { return ServiceReply::Json(200, nlohmann::json{{"ok", true}}.dump()); }

} // namespace

void AdminRoutes::Register(Routes& routes) {
    routes.Add("POST", "/admin/faults", [this](const ServiceRequest& http) { return AddFault(http); });
    routes.Add("POST", "/admin/faults/clear", [this](const ServiceRequest& http) { return ClearFaults(http); });
}

// Both halves are needed: the flag turns the feature on, and the caller's own address is still
// checked on each request.
bool AdminRoutes::Allowed(const ServiceRequest& http) const {
    return mContext.Options().testFaults && BackendServer::IsLoopback(http.remoteAddress);
}

ServiceReply AdminRoutes::AddFault(const ServiceRequest& http) {
    if (!Allowed(http))
        return Refused();
    // Parsing runs with exceptions off, so malformed JSON arrives at Parse as a discarded value
    // instead of throwing out of the handler.
    auto fault = FaultInjector::Parse(nlohmann::json::parse(http.body, nullptr, false));
    if (!fault)
        return ServiceReply::Json(400, nlohmann::json{{"error", fault.error()}}.dump());
    mContext.Faults().Add(std::move(*fault));
    return Ok();
}

ServiceReply AdminRoutes::ClearFaults(const ServiceRequest& http) {
    if (!Allowed(http))
        return Refused();
    mContext.Faults().Clear();
    return Ok();
}

} // namespace Server
