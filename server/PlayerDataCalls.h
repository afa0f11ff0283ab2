/*
 * Declares the handlers for player-data calls, which take an ApiCall and return JSON. Two shared
 * methods receive the scope as an argument, while the handlers named for a call take the ApiCall
 * alone. All four scopes have a read handler, but only User and Publisher data have an update
 * handler.
 */
#pragma once

#include "server/ApiCall.h"
#include "server/PlayerDataStore.h"

#include <nlohmann/json.hpp>

namespace Server {

class Routes;
class ServiceContext;

// A player's key-value data in its four scopes, statistics and segments.
class PlayerDataCalls {
public:
    explicit PlayerDataCalls(ServiceContext& context);
    // Routes::AddCall captures a handler group as a raw pointer, so member functions registered
    // through it need this object to stay alive and unmoved while the routes can be called.
    void Register(Routes& routes);

private:
    PlayerDataStore& Data();
    nlohmann::json GetDataOfScope(ApiCall& call, DataScope scope);
    nlohmann::json UpdateDataOfScope(ApiCall& call, DataScope scope);
    nlohmann::json GetUserData(ApiCall& call);
    nlohmann::json UpdateUserData(ApiCall& call);
    nlohmann::json GetUserReadOnlyData(ApiCall& call);
    nlohmann::json GetUserPublisherData(ApiCall& call);
    nlohmann::json UpdateUserPublisherData(ApiCall& call);
    nlohmann::json GetUserPublisherReadOnlyData(ApiCall& call);
    nlohmann::json GetPlayerStatistics(ApiCall& call);
    nlohmann::json UpdatePlayerStatistics(ApiCall& call);
    nlohmann::json GetPlayerSegments(ApiCall& call);

    ServiceContext& mContext;
};

} // namespace Server
