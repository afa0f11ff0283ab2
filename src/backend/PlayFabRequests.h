#pragma once
// The one road of every awaitable backend operation: runs an attempt, records each failure as
// "playfab_error", and gives up, waits and retries, or logs out, logs in again and retries.

#include "backend/PlayFabErrorEvent.h"
#include "backend/PlayFabExtensions.h"
#include "core/seams/PlayFabCustomErrors.h"

#include "core/seams/AppServices.h"
#include "core/seams/ILoginFlow.h"
#include "foundation/Result.h"
#include "sdk/playfab/ClientModels.h"
#include "sdk/playfab/PlayFabError.h"
#include "sdk/playfab/PlayFabException.h"

#include "engine/core/Task.h"
#include "engine/core/Tasks.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace Talvorin {

template <class T>
using PlayFabResult = Result<T, PlayFab::PlayFabError>;

class PlayFabRequests {
public:
    template <class T>
    using SendFunction = std::function<Engine::Task<PlayFabResult<T>>()>;

    // Every login call answers with this type; a failing login is never answered by a login.
    template <class T>
    static constexpr bool IsLoginResultType() {
        return std::is_same_v<T, PlayFab::ClientModels::LoginResult>;
    }

    static void RecordError(const PlayFab::PlayFabError& error, int count);
    static void LogRetry(const PlayFab::PlayFabError& error, int retryCount, const std::type_info& type);
    static void LogNotLoggedInException();
    // The back-off before a retry with n retries left: 1 s with 3, 2 s with 2, 3 s with 1.
    static int RetryWaitMilliseconds(int retriesLeft) { return std::min(3, 4 - retriesLeft) * 1000; }
    static PlayFab::PlayFabError ExceptionError(const PlayFab::PlayFabException& exception);

    // Completes with the success, or the last error once it gives up. Faults only with an
    // exception of the client other than NotLoggedIn, or exceptions of other kinds.
    template <class T>
    static Engine::Task<PlayFabResult<T>> SendPlayFabRequest(SendFunction<T> send, int retryCount) {
        std::exception_ptr caught;
        std::optional<PlayFab::PlayFabException> exception;
        bool noSession = false;
        try {
            auto attempt = send();
            auto result = co_await attempt;
            if (!result.IsError())
                co_return result;
            const auto error = *result.error;
            // The client refuses a call without a session before sending it: that is its
            // NotLoggedIn exception, answered by joining the login, never by a log-out.
            noSession = PlayFabExtensions::IsNotLoggedInError(error);
            if (!noSession) {
                RecordError(error, retryCount);
                if (retryCount <= 0)
                    co_return result;
                if (PlayFabExtensions::IsSafeToRetryAfterLogin(error) && !IsLoginResultType<T>()) {
                    AppServices::Login()->LogOut();
                    auto login = AppServices::Login()->InitiateLoginFlow(nullptr, true);
                    co_await login;
                } else if (PlayFabExtensions::IsSafeToRetry(error) ||
                           PlayFabExtensions::IsSafeToRetryAfterReconnect(error)) {
                    auto wait = Engine::Delay(RetryWaitMilliseconds(retryCount));
                    co_await wait;
                } else {
                    co_return result;
                }
                LogRetry(error, retryCount, typeid(T));
                auto retry = SendPlayFabRequest<T>(send, retryCount - 1);
                co_return co_await retry;
            }
        } catch (const PlayFab::PlayFabException& e) {
            if (e.Code != PlayFab::PlayFabExceptionCode::NotLoggedIn) {
                caught = std::current_exception();
                exception = e;
            } else {
                noSession = true;
            }
        }

        if (noSession) {
            RecordError(PlayFabCustomErrors::NotLoggedInError(), retryCount);
            LogNotLoggedInException();
            if (retryCount <= 0)
                co_return PlayFabResult<T>::FromError(PlayFabCustomErrors::NotLoggedInError());
            auto login = AppServices::Login()->InitiateLoginFlow(nullptr, true);
            auto loginError = co_await login;
            if (loginError)
                co_return PlayFabResult<T>::FromError(*loginError);
            auto retry = SendPlayFabRequest<T>(send, retryCount - 1);
            co_return co_await retry;
        }
        RecordError(ExceptionError(*exception), Analytics::Events::PlayFabErrorEvent::kExceptionCount);
        std::rethrow_exception(caught);
    }
};

} // namespace Talvorin
