#include "server/AdminRoutes.h"

#include "server/BackendServer.h"
#include "server/FaultInjector.h"
#include "server/Routes.h"
#include "server/ServiceContext.h"

#include <nlohmann/json.hpp>

namespace Server {
namespace {

HttpReply Refused() { return HttpReply::Json(403, nlohmann::json{{"error", "fault injection is off"}}.dump()); }

HttpReply Ok() { return HttpReply::Json(200, nlohmann::json{{"ok", true}}.dump()); }

} // namespace

void AdminRoutes::Register(Routes& routes) {
    routes.Add("POST", "/admin/faults", [this](const HttpRequest& http) { return AddFault(http); });
    routes.Add("POST", "/admin/faults/clear", [this](const HttpRequest& http) { return ClearFaults(http); });
}

bool AdminRoutes::Allowed(const HttpRequest& http) const {
    return mContext.Options().testFaults && BackendServer::IsLoopback(http.remoteAddress);
}

HttpReply AdminRoutes::AddFault(const HttpRequest& http) {
    if (!Allowed(http))
        return Refused();
    auto fault = FaultInjector::Parse(nlohmann::json::parse(http.body, nullptr, false));
    if (!fault)
        return HttpReply::Json(400, nlohmann::json{{"error", fault.error()}}.dump());
    mContext.Faults().Add(std::move(*fault));
    return Ok();
}

HttpReply AdminRoutes::ClearFaults(const HttpRequest& http) {
    if (!Allowed(http))
        return Refused();
    mContext.Faults().Clear();
    return Ok();
}

} // namespace Server
