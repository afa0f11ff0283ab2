#include "server/CollectorRoutes.h"

#include "server/ApiError.h"
#include "server/ClientApi.h"
#include "server/EventStore.h"
#include "server/Routes.h"
#include "server/ServiceContext.h"
#include "server/Store.h"

#include <nlohmann/json.hpp>

namespace Server {
namespace {

// Anyone may send here: a query larger than an event ever is is refused before it is stored.
constexpr std::size_t kMaxQueryBytes = 16 * 1024;

} // namespace

void CollectorRoutes::Register(Routes& routes) {
    routes.Add("GET", "/collect/event", [this](const ServiceRequest& http) { return Collect(http); });
    routes.Add("GET", "/collect", [this](const ServiceRequest& http) { return Collect(http); });
}

ServiceReply CollectorRoutes::Collect(const ServiceRequest& http) {
    std::size_t bytes = 0;
    nlohmann::json pairs = nlohmann::json::array();
    for (const auto& [key, value] : http.query) {
        bytes += key.size() + value.size() + 2;
        pairs.push_back({key, value});
    }
    if (bytes > kMaxQueryBytes)
        return ServiceReply::Text(414, "query too long");
    // Bytes that are not UTF-8 are kept as U+FFFD: the event is recorded like any other.
    const nlohmann::json record{{"path", http.path}, {"params", std::move(pairs)}};
    const std::string text = record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (!mContext.GetStore().Events().RecordAnalytics(text, mContext.NowMs()))
        return ClientApi::ErrorReply(ApiError::FromCode(ErrorCode::UnknownError, "The event could not be stored"));
    return ServiceReply::Text(200, "OK");
}

} // namespace Server
