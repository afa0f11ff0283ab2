#pragma once
// The backend client's transport: one JSON POST per call over the engine's HTTP requests,
// the service's answer envelope read back into a result or a PlayFabError.

#include "sdk/playfab/PlayFabCallbacks.h"
#include "sdk/playfab/PlayFabError.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace PlayFab {

class PlayFabAuthenticationContext;

enum class AuthType { None, SessionTicket, EntityToken };

class PlayFabHttp {
public:
    using DataCallback = std::function<void(const nlohmann::json& data)>;

    // Posts body to the call's path. Exactly one of the two callbacks runs: from the frame's
    // network phase, or before Post returns when the call is refused (no session, no address).
    // A login's answer stores its credentials in context before onData runs.
    static void Post(std::string_view path, AuthType auth, nlohmann::json body,
                     std::shared_ptr<PlayFabAuthenticationContext> context, bool isLogin, DataCallback onData,
                     ErrorCallback onError, const std::map<std::string, std::string>* extraHeaders);

    template <class TResult, class TRequest>
    static void MakeCall(std::string_view path, AuthType auth, const TRequest& request,
                         const std::shared_ptr<PlayFabAuthenticationContext>& context,
                         ProcessApiCallback<TResult> resultCallback, ErrorCallback errorCallback, void* customData,
                         const std::map<std::string, std::string>* extraHeaders) {
        Send<TResult>(path, auth, request, context, false, std::move(resultCallback), std::move(errorCallback),
                      customData, extraHeaders);
    }

    template <class TResult, class TRequest>
    static void MakeLoginCall(std::string_view path, AuthType auth, const TRequest& request,
                              const std::shared_ptr<PlayFabAuthenticationContext>& context,
                              ProcessApiCallback<TResult> resultCallback, ErrorCallback errorCallback, void* customData,
                              const std::map<std::string, std::string>* extraHeaders) {
        Send<TResult>(path, auth, request, context, true, std::move(resultCallback), std::move(errorCallback),
                      customData, extraHeaders);
    }

    // Requests in flight (a test's view).
    static std::size_t InFlight();

    // The error of an answer whose data does not fit the call's result.
    static PlayFabError ParseError(std::string_view path, std::string_view what);

private:
    template <class TResult, class TRequest>
    static void Send(std::string_view path, AuthType auth, const TRequest& request,
                     const std::shared_ptr<PlayFabAuthenticationContext>& context, bool isLogin,
                     ProcessApiCallback<TResult> resultCallback, ErrorCallback errorCallback, void* customData,
                     const std::map<std::string, std::string>* extraHeaders) {
        nlohmann::json body = request;
        auto onData = [resultCallback = std::move(resultCallback), errorCallback, customData,
                       endpoint = std::string(path)](const nlohmann::json& data) {
            TResult result{};
            try {
                from_json(data, result);
            } catch (const std::exception& e) {
                if (errorCallback)
                    errorCallback(ParseError(endpoint, e.what()));
                return;
            }
            result.CustomData = customData;
            if (resultCallback)
                resultCallback(result);
        };
        Post(path, auth, std::move(body), request.AuthenticationContext ? request.AuthenticationContext : context,
             isLogin, std::move(onData), std::move(errorCallback), extraHeaders);
    }
};

} // namespace PlayFab
