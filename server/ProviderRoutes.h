#pragma once

#include "server/ServiceReply.h"
#include "server/ServiceRequest.h"

namespace Server {

class Routes;
class ServiceContext;

// The stand-in identity providers' sign-in: POST /provider/{google,facebook,apple}/sign-in with
// {"subject":S} answers {"token":T}, a token the logins and links of that provider accept for S.
// Loopback callers only.
class ProviderRoutes {
public:
    explicit ProviderRoutes(ServiceContext& context) : mContext(context) {}
    void Register(Routes& routes);

private:
    ServiceReply SignIn(const ServiceRequest& http);

    ServiceContext& mContext;
};

} // namespace Server
