#pragma once

#include "server/ApiCall.h"
#include "server/ServiceReply.h"
#include "server/ServiceRequest.h"

#include <string>
#include <string_view>

namespace Server {

struct ApiError;
class Routes;
class ServiceContext;

// The service's Client and Profile APIs: POST /Client/<Call> and /Profile/<Call>, planned faults,
// the body's JSON, authentication and the envelope around what the call groups answer.
class ClientApi {
public:
    ClientApi(ServiceContext& context, const Routes& routes);

    void Register(Routes& routes);
    ServiceReply Handle(const ApiRequest& request);

    static ServiceReply ErrorReply(const ApiError& error);
    static bool IsPublishedCall(std::string_view api, std::string_view call);
    // The digest under which a session ticket or entity token is stored.
    static std::string TokenDigest(const std::string& token);

private:
    ServiceReply ServeLogged(const ServiceRequest& http, const char* api);
    ServiceReply Serve(const ServiceRequest& http, const char* api);
    void Authenticate(Auth auth, ApiCall& call);

    ServiceContext& mContext;
    const Routes& mRoutes;
};

} // namespace Server
