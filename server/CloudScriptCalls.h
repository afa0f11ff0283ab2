#pragma once

#include "server/ApiCall.h"

#include <nlohmann/json.hpp>

namespace Server {

class Routes;
class ServiceContext;

// The title's cloud-script functions, run natively.
class CloudScriptCalls {
public:
    explicit CloudScriptCalls(ServiceContext& context);
    void Register(Routes& routes);

private:
    nlohmann::json ExecuteCloudScript(ApiCall& call);

    ServiceContext& mContext;
};

} // namespace Server
