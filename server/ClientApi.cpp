/*
 * Answers POST calls under /Client/ and /Profile/ with one JSON reply each. ServeLogged wraps
 * Serve, which checks the call name, copies body and headers into an ApiRequest and may apply a
 * test fault; Handle then looks up the route, parses the body, authenticates and runs the route's
 * handler. Handlers report failure by throwing ApiError, which Handle turns into an error
 * envelope. Options, faults, clock, store and call log all come from the shared ServiceContext.
 */
#include "server/ClientApi.h"

#include "server/AccountStore.h"
#include "server/ApiError.h"
#include "server/Routes.h"
#include "server/ServiceContext.h"
#include "server/Sha256.h"
#include "server/Store.h"

#include <chrono>
#include <thread>

namespace Server {
namespace {

// Texts that are not UTF-8 (a player's bytes echoed back) are answered replaced, never thrown.
std::string Dump(const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

ServiceReply Data(const nlohmann::json& data) {
    return ServiceReply::Json(200, Dump(nlohmann::json{{"code", 200}, {"status", "OK"}, {"data", data}}));
}

// Compares against ASCII ranges directly, so the locale plays no part. "GetTime" passes; an empty
// name or one with a further slash, such as "Get/Time", does not.
bool IsCallName(std::string_view name) {
    if (name.empty())
        return false;
    for (const char c : name)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')))
            return false;
    return true;
}

} // namespace

ClientApi::ClientApi(ServiceContext& context, const Routes& routes) : mContext(context), mRoutes(routes) {}

// The lambdas capture this, so the ClientApi has to outlive the routes it registers in.
void ClientApi::Register(Routes& routes) {
    routes.Add("POST", "/Client/*", [this](const ServiceRequest& http) { return ServeLogged(http, "Client"); });
    routes.Add("POST", "/Profile/*", [this](const ServiceRequest& http) { return ServeLogged(http, "Profile"); });
}

std::string ClientApi::TokenDigest(const std::string& token) { return Sha256::HexDigest(token); }

ServiceReply ClientApi::ErrorReply(const ApiError& error) {
    return ServiceReply::Json(error.httpCode, Dump(error.Envelope()));
}

ServiceReply ClientApi::ServeLogged(const ServiceRequest& http, const char* api) {
    ServiceReply reply = Serve(http, api);
    CallLog& log = mContext.Calls();
    if (!log.IsOpen())
        return reply;
    int errorCode = 0;
    if (reply.status != 200) {
        // With exceptions off, a body that is not JSON becomes a discarded value, which is no
        // object, and the HTTP status is logged instead. An injected plain-text 503 is recorded as
        // 503, while an envelope is recorded under its own errorCode.
        const auto answer = nlohmann::json::parse(reply.body, nullptr, false);
        errorCode = answer.is_object() && answer.contains("errorCode") && answer["errorCode"].is_number_integer()
                        ? answer["errorCode"].get<int>()
                        : reply.status;
    }
    log.Record(http.matches.at(1), http.body, errorCode);
    return reply;
}

ServiceReply ClientApi::Serve(const ServiceRequest& http, const char* api) {
    if (!IsCallName(http.matches.at(1)))
        return ErrorReply(ApiError::FromCode(ErrorCode::InvalidAPIEndpoint, "No such address"));
    ApiRequest request;
    request.api = api;
    request.call = http.matches[1];
    request.body = http.body;
    request.sessionTicket = http.Header("X-Authorization");
    request.entityToken = http.Header("X-EntityToken");
    request.baseUrl = http.baseUrl;
    if (mContext.Options().testFaults) {
        if (const auto fault = mContext.Faults().Take(request.call)) {
            // In slices, so a stop need not wait out a long injected delay.
            const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(fault->delayMs);
            while (!mContext.Stopping() && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            // Comes before the error replies, so one fault can both expire the session and fail
            // the call. If it sets no error, the call goes on to Handle, where Authenticate looks
            // up the same digest.
            if (fault->expireTicket) {
                auto& accounts = mContext.GetStore().Accounts();
                if (request.api == "Profile" && !request.entityToken.empty())
                    (void)accounts.ExpireSessionByEntityToken(TokenDigest(request.entityToken));
                else if (request.api != "Profile" && !request.sessionTicket.empty())
                    (void)accounts.ExpireSessionByTicket(TokenDigest(request.sessionTicket));
            }
            // An HTTP status without an error code is answered as plain text, not as an envelope.
            // With an error code the envelope is kept and the status, if set, replaces the error's
            // own. With both zero the call runs on after any delay.
            if (fault->errorCode == 0 && fault->httpStatus != 0)
                return ServiceReply::Text(fault->httpStatus, "injected failure");
            if (fault->errorCode != 0) {
                ApiError error = ApiError::FromCode(fault->errorCode, "Injected fault");
                if (fault->httpStatus != 0)
                    error.httpCode = fault->httpStatus;
                return ErrorReply(error);
            }
        }
    }
    return Handle(request);
}

ServiceReply ClientApi::Handle(const ApiRequest& request) {
    const Routes::Call* route = mRoutes.FindCall(request.api, request.call);
    const bool published = IsPublishedCall(request.api, request.call);
    if (!route && !published)
        return ErrorReply(
            ApiError::FromCode(ErrorCode::InvalidAPIEndpoint, "No API named " + request.api + "/" + request.call));

    // An empty body counts as an empty object, so a call without parameters may send nothing; an
    // array or a bare number is refused below.
    nlohmann::json body =
        request.body.empty() ? nlohmann::json::object() : nlohmann::json::parse(request.body, nullptr, false);
    if (body.is_discarded() || !body.is_object())
        return ErrorReply(ApiError::FromCode(ErrorCode::InvalidParams, "The request body is not a JSON object"));

    ApiCall call{RequestReader(body), body, request};
    // Read once, so the expiry check and the handler work with the same instant.
    call.nowMs = mContext.NowMs();
    try {
        if (!route) {
            // Credentials are checked before the refusal, so a caller without a valid session gets
            // the session error and not ApiNotEnabledForTitle.
            Authenticate(request.api == "Profile" ? Auth::Entity : Auth::Session, call);
            throw ApiError::FromCode(ErrorCode::ApiNotEnabledForTitle, request.call + " is not enabled for this title");
        }
        Authenticate(route->auth, call);
        return Data(route->handler(call));
    } catch (const ApiError& error) {
        return ErrorReply(error);
    } catch (const nlohmann::json::exception&) {
        // Reached when a JSON value has the wrong type for what a handler does with it. Exceptions
        // of other types leave Handle.
        return ErrorReply(ApiError::FromCode(ErrorCode::InvalidParams, "Invalid input parameters"));
    }
}

// A missing, unknown or expired credential answers with the service's session code, so a client
// logs in again instead of treating it as a lasting failure.
void ClientApi::Authenticate(Auth auth, ApiCall& call) {
    if (auth == Auth::None)
        return;
    const bool entity = auth == Auth::Entity;
    const std::string& token = entity ? call.request.entityToken : call.request.sessionTicket;
    if (token.empty()) {
        if (entity)
            throw ApiError::FromCode(ErrorCode::EntityTokenMissing, "The X-EntityToken header is missing");
        throw ApiError::FromCode(ErrorCode::NotAuthenticated, "This API method does not allow anonymous callers.");
    }
    const std::string digest = TokenDigest(token);
    auto& accounts = mContext.GetStore().Accounts();
    const auto session = entity ? accounts.FindSessionByEntityToken(digest) : accounts.FindSessionByTicket(digest);
    if (!session) {
        if (entity)
            throw ApiError::FromCode(ErrorCode::EntityTokenInvalid, "The entity token is not valid");
        throw ApiError::FromCode(ErrorCode::NotAuthenticated, "The session ticket is not valid");
    }
    // The end is exclusive: a session with expiresMs 5000 is already refused at nowMs 5000.
    if (session->expiresMs <= call.nowMs) {
        if (entity)
            throw ApiError::FromCode(ErrorCode::EntityTokenExpired, "The entity token has expired");
        throw ApiError::FromCode(ErrorCode::NotAuthenticated, "The session ticket has expired");
    }
    // Set only after every check has passed, since handlers use it as the account to act on.
    call.accountId = session->accountId;
}

} // namespace Server
