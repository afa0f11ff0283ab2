/*
 * Answers the sign-in route by turning a provider kind and a subject into a token. The checks run
 * from caller to path to body, with 403, 404 and 400 as their refusals, and a token is issued only
 * after they all pass. The issued token is kept by the context's ProviderTokens, not here.
 */
#include "server/ProviderRoutes.h"

#include "server/BackendServer.h"
#include "server/ProviderTokens.h"
#include "server/Routes.h"
#include "server/ServiceContext.h"

#include <nlohmann/json.hpp>

namespace Server {
namespace {

// Compared with std::string::size, so the limit counts bytes, and a non-ASCII UTF-8 character uses
// up more than one.
constexpr std::size_t kMaxSubject = 128;
constexpr const char* kSuffix = "/sign-in";

ServiceReply Refused(int status, const char* why) {
    return ServiceReply::Json(status, nlohmann::json{{"error", why}}.dump());
}

} // namespace

void ProviderRoutes::Register(Routes& routes) {
    routes.Add("POST", "/provider/*", [this](const ServiceRequest& http) { return SignIn(http); });
}

ServiceReply ProviderRoutes::SignIn(const ServiceRequest& http) {
    if (!BackendServer::IsLoopback(http.remoteAddress))
        return Refused(403, "sign-in is for loopback callers only");
    // Routes stores the text after the pattern's prefix as match 1. For "/provider/google/sign-in"
    // that is "google/sign-in", which splits at index 6 into "google" and "/sign-in".
    const std::string& rest = http.matches.at(1);
    const std::size_t slash = rest.find('/');
    const std::string kind = rest.substr(0, slash);
    // The npos test must come first, since substr(npos) would throw for a path without a second
    // slash.
    if (slash == std::string::npos || rest.substr(slash) != kSuffix || !ProviderTokens::IsProvider(kind))
        return Refused(404, "no such provider");
    const auto body = nlohmann::json::parse(http.body, nullptr, false);
    if (!body.is_object() || !body.contains("subject") || !body["subject"].is_string())
        return Refused(400, "the body needs a \"subject\" text");
    const std::string subject = body["subject"].get<std::string>();
    if (subject.empty() || subject.size() > kMaxSubject)
        return Refused(400, "the subject must be 1 to 128 characters");
    const std::string token = mContext.Providers().Issue(kind, subject, mContext.NowMs());
    return ServiceReply::Json(200, nlohmann::json{{"token", token}}.dump());
}

} // namespace Server
