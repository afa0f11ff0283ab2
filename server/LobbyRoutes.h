#pragma once

#include "server/ServiceReply.h"
#include "server/ServiceRequest.h"

#include <optional>

namespace Server {

class Routes;
class ServiceContext;

// The live-stream lobby's sign-in and lobby list under /lobby/v5; both record what they receive.
class LobbyRoutes {
public:
    explicit LobbyRoutes(ServiceContext& context) : mContext(context) {}
    void Register(Routes& routes);

private:
    // Nothing when stored; the refusal otherwise.
    std::optional<ServiceReply> Record(const ServiceRequest& http);
    ServiceReply Authenticate(const ServiceRequest& http);
    ServiceReply List(const ServiceRequest& http);

    ServiceContext& mContext;
};

} // namespace Server
