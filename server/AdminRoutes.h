#pragma once

#include "server/HttpReply.h"
#include "server/HttpRequest.h"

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
    bool Allowed(const HttpRequest& http) const;
    HttpReply AddFault(const HttpRequest& http);
    HttpReply ClearFaults(const HttpRequest& http);

    ServiceContext& mContext;
};

} // namespace Server
