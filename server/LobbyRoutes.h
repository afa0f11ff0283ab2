#pragma once

#include "server/HttpReply.h"
#include "server/HttpRequest.h"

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
    std::optional<HttpReply> Record(const HttpRequest& http);
    HttpReply Authenticate(const HttpRequest& http);
    HttpReply List(const HttpRequest& http);

    ServiceContext& mContext;
};

} // namespace Server
