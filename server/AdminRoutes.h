#pragma once

#include "server/ServiceReply.h"
#include "server/ServiceRequest.h"

namespace Server {

class Routes;
class ServiceContext;

// Fault injection for tests: POST /admin/faults and /admin/faults/clear, only with the test flag
// and only from loopback.
class AdminRoutes {
public:
    explicit AdminRoutes(ServiceContext& context) : mContext(context) {}
    void Register(Routes& routes);

private:
    bool Allowed(const ServiceRequest& http) const;
    ServiceReply AddFault(const ServiceRequest& http);
    ServiceReply ClearFaults(const ServiceRequest& http);

    ServiceContext& mContext;
};

} // namespace Server
