/*
 * Joins the handler groups to one shared context and one route table, then answers requests from
 * that table. All routes are added in the constructor, before Dispatch can be called. Errors
 * raised here are built as an ApiError and given their reply form by ClientApi, like those of the
 * calls.
 */
#include "server/BackendService.h"

#include "server/ApiError.h"
#include "server/Seeder.h"

#include <cstdio>

namespace Server {

// mContext and mRoutes are declared before the groups, so they exist when the groups are handed
// references to them and are destroyed after them.
BackendService::BackendService(Store& store, const BackendOptions& options, std::string contentRoot)
    : mContext(store, options, std::move(contentRoot)), mClientApi(mContext, mRoutes), mAccounts(mContext),
      mPlayerData(mContext), mInventory(mContext), mContent(mContext), mCloudScript(mContext), mCollector(mContext),
      mLobby(mContext), mAdmin(mContext), mProviders(mContext) {
    mClientApi.Register(mRoutes);
    mAccounts.Register(mRoutes);
    mPlayerData.Register(mRoutes);
    mInventory.Register(mRoutes);
    mContent.Register(mRoutes);
    mCloudScript.Register(mRoutes);
    mCollector.Register(mRoutes);
    mLobby.Register(mRoutes);
    mAdmin.Register(mRoutes);
    mProviders.Register(mRoutes);
    // A call log that cannot be opened is reported but does not stop the service, which then runs
    // without one.
    if (!options.callLogFile.empty() && !mContext.Calls().Open(options.callLogFile))
        std::fprintf(stderr, "mirelo-backend: cannot open the call log %s\n", options.callLogFile.c_str());
}

ServiceReply BackendService::Dispatch(ServiceRequest& request) {
    // An empty result means that no route took the request.
    if (auto reply = mRoutes.Dispatch(request))
        return std::move(*reply);
    return ErrorReply(ErrorCode::InvalidAPIEndpoint, "No such address", 404);
}

Outcome<nlohmann::json> BackendService::ApplySeed(const nlohmann::json& seed) {
    return Seeder::Apply(mContext.GetStore(), seed, mContext.NowMs());
}

ServiceReply BackendService::ErrorReply(int errorCode, const std::string& message, int httpStatus) {
    ApiError error = ApiError::FromCode(errorCode, message);
    // With 0 the status from FromCode stands, for example 503 for ServiceUnavailable.
    if (httpStatus != 0)
        error.httpCode = httpStatus;
    return ClientApi::ErrorReply(error);
}

} // namespace Server
