#pragma once

#include "server/ServiceReply.h"
#include "server/ServiceRequest.h"

namespace Server {

class Routes;
class ServiceContext;

// The analytics collection endpoint: GET /collect/event and /collect record the query's pairs.
class CollectorRoutes {
public:
    explicit CollectorRoutes(ServiceContext& context) : mContext(context) {}
    void Register(Routes& routes);

private:
    ServiceReply Collect(const ServiceRequest& http);

    ServiceContext& mContext;
};

} // namespace Server
