#pragma once
// The login call every identity shares: a provider token first (none: its getter's error, no
// backend call), then the login on the given credentials, read back into a CommonLoginInfo.

#include "account/CommonLoginInfo.h"
#include "account/ProviderToken.h"
#include "backend/PlayFabRequests.h"
#include "sdk/playfab/PlayFabAuthenticationContext.h"

#include "engine/core/Task.h"

#include <memory>
#include <string>

namespace Talvorin {

class ProviderLogin {
public:
    template <class TResult>
    static CommonLoginInfo FromLogin(const PlayFabResult<TResult>& result, bool attemptLinkToDevice) {
        if (result.IsError())
            return CommonLoginInfo(*result.error);
        return CommonLoginInfo(result.result.PlayFabId.value_or(""), result.result.InfoResultPayload,
                               attemptLinkToDevice, result.result.NewlyCreated);
    }

    // A provider login marks its result for a device link; onFailure runs when the backend refused.
    template <class TRequest, class TFill, class TSend>
    static Engine::Task<CommonLoginInfo>
    Run(std::shared_ptr<PlayFab::PlayFabAuthenticationContext> context, bool createAccount,
        PlayFab::ClientModels::GetPlayerCombinedInfoRequestParams info, Engine::Task<ProviderToken> getter, TFill fill,
        TSend send, void (*onFailure)() = nullptr) {
        const ProviderToken token = co_await getter;
        if (token.error)
            co_return CommonLoginInfo(*token.error);
        TRequest request;
        request.AuthenticationContext = std::move(context);
        fill(request, token.token);
        request.CreateAccount = createAccount;
        request.InfoRequestParameters = std::move(info);
        auto call = send(request);
        const auto result = co_await call;
        if (result.IsError() && onFailure)
            onFailure();
        co_return FromLogin(result, true);
    }
};

} // namespace Talvorin
