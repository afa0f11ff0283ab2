#pragma once

#include "server/AccountCalls.h"
#include "server/AdminRoutes.h"
#include "server/ClientApi.h"
#include "server/CloudScriptCalls.h"
#include "server/CollectorRoutes.h"
#include "server/ContentCalls.h"
#include "server/InventoryCalls.h"
#include "server/LobbyRoutes.h"
#include "server/Outcome.h"
#include "server/PlayerDataCalls.h"
#include "server/ProviderRoutes.h"
#include "server/Routes.h"
#include "server/ServiceContext.h"
#include "server/ServiceReply.h"
#include "server/ServiceRequest.h"

#include <nlohmann/json.hpp>

#include <string>

namespace Server {

// Everything the service answers, apart from the transport: the handler groups with their routes
// over one store. Answers any number of requests at once.
class BackendService {
public:
    BackendService(Store& store, const BackendOptions& options, std::string contentRoot);
    BackendService(const BackendService&) = delete;
    BackendService& operator=(const BackendService&) = delete;

    // The route's answer; a request no route takes gets the service's 404 envelope.
    ServiceReply Dispatch(ServiceRequest& request);
    Outcome<nlohmann::json> ApplySeed(const nlohmann::json& seed);
    // Injected delays end early from now on.
    void SetStopping() { mContext.SetStopping(); }
    std::int64_t NowMs() const { return mContext.NowMs(); }

    // The service's error envelope for failures the transport answers itself (a body too large,
    // a malformed request); `httpStatus` 0 keeps the code's usual status.
    static ServiceReply ErrorReply(int errorCode, const std::string& message, int httpStatus = 0);

private:
    ServiceContext mContext;
    Routes mRoutes;
    ClientApi mClientApi;
    AccountCalls mAccounts;
    PlayerDataCalls mPlayerData;
    InventoryCalls mInventory;
    ContentCalls mContent;
    CloudScriptCalls mCloudScript;
    CollectorRoutes mCollector;
    LobbyRoutes mLobby;
    AdminRoutes mAdmin;
    ProviderRoutes mProviders;
};

} // namespace Server
