#pragma once

#include "server/HttpReply.h"
#include "server/HttpRequest.h"

namespace Server {

class Routes;
class ServiceContext;

// The analytics collection endpoint: GET /collect/event and /collect record the query's pairs.
class CollectorRoutes {
public:
    explicit CollectorRoutes(ServiceContext& context) : mContext(context) {}
    void Register(Routes& routes);

private:
    HttpReply Collect(const HttpRequest& http);

    ServiceContext& mContext;
};

} // namespace Server
