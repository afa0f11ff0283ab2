#pragma once

#include "server/ApiCall.h"
#include "server/ServiceReply.h"
#include "server/ServiceRequest.h"

#include <nlohmann/json.hpp>

namespace Server {

class ContentStore;
class Routes;
class ServiceContext;

// Title-wide answers: title and publisher data, news, the time, content addresses and the content files themselves.
class ContentCalls {
public:
    explicit ContentCalls(ServiceContext& context);
    void Register(Routes& routes);

private:
    ContentStore& Content();
    ServiceReply ServeFile(const std::string& key);
    nlohmann::json GetTitleData(ApiCall& call);
    nlohmann::json GetPublisherData(ApiCall& call);
    nlohmann::json GetTitleNews(ApiCall& call);
    nlohmann::json GetTime(ApiCall& call);
    nlohmann::json GetContentDownloadUrl(ApiCall& call);

    ServiceContext& mContext;
};

} // namespace Server
