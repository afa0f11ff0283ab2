#pragma once
// One awaitable operation per backend API. Each takes the API's request, the longest one
// attempt may take (ms, 0 or less: no limit of its own) and the retries allowed after the
// first attempt, and runs through the retry core; every attempt is a complete new call.
//
//   auto time = co_await PlayFabTasks::GetTime(PlayFab::ClientModels::GetTimeRequest{}, 0, 3);
//   if (time.IsError()) ...

#include "backend/PlayFabRequests.h"
#include "core/seams/PlayFabCustomErrors.h"

#include "sdk/playfab/PlayFabApiList.h"
#include "sdk/playfab/PlayFabClientAPI.h"
#include "sdk/playfab/PlayFabProfilesAPI.h"

#include "engine/core/Task.h"
#include "engine/core/Tasks.h"
#include "engine/tween/Tweens.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace Talvorin {

class PlayFabTasks {
public:
    using Headers = std::map<std::string, std::string>;

    template <class TResult>
    using Source = Engine::TaskCompletionSource<PlayFabResult<TResult>>;

    using Timer = std::optional<Engine::Tween>;

    // The attempt's timer: a delayed call on real time (so it stands still while all tweens
    // are paused) that completes the attempt with the "Timeout" error; none for 0 or less.
    template <class TResult>
    static Timer GetTimeout(int timeout, Source<TResult> completionSource) {
        if (timeout <= 0)
            return std::nullopt;
        return Engine::Tweens::DelayedCall(static_cast<float>(timeout / 1000.0), [completionSource]() mutable {
            completionSource.TrySetResult(PlayFabResult<TResult>::FromError(PlayFabCustomErrors::TimeoutError()));
        });
    }

    template <class TResult>
    static void ResultCallback(const TResult& result, Source<TResult>& completionSource, Timer& timer) {
        if (timer)
            timer->Kill();
        completionSource.TrySetResult(PlayFabResult<TResult>::FromResult(result));
    }

    template <class TResult>
    static void ErrorCallback(const PlayFab::PlayFabError& error, Source<TResult>& completionSource, Timer& timer) {
        if (timer)
            timer->Kill();
        completionSource.TrySetResult(PlayFabResult<TResult>::FromError(error));
    }

    // Fire and forget: a fault is logged once, success and cancellation are silent.
    template <class T>
    static void Forget(const Engine::Task<T>& task) {
        Engine::Forget(task);
    }

    template <class TResult, class TRequest, class TApi>
    static Engine::Task<PlayFabResult<TResult>> Run(TApi api, TRequest request, int timeout, int retryCount,
                                                    void* customData, std::optional<Headers> extraHeaders) {
        struct Kept {
            TRequest request;
            int timeout;
            void* customData;
            std::optional<Headers> extraHeaders;
        };
        auto kept = std::make_shared<Kept>(Kept{std::move(request), timeout, customData, std::move(extraHeaders)});
        PlayFabRequests::SendFunction<TResult> send = [api, kept]() {
            Source<TResult> source;
            auto timer = GetTimeout<TResult>(kept->timeout, source);
            api(
                kept->request,
                [source, timer](const TResult& result) mutable { ResultCallback<TResult>(result, source, timer); },
                [source, timer](const PlayFab::PlayFabError& error) mutable {
                    ErrorCallback<TResult>(error, source, timer);
                },
                kept->customData, kept->extraHeaders ? &*kept->extraHeaders : nullptr);
            return source.GetTask();
        };
        return PlayFabRequests::SendPlayFabRequest<TResult>(std::move(send), retryCount);
    }

#define MIRELO_PLAYFAB_TYPED_TASK(Name, Api, Request, ResultType)                                                      \
    static Engine::Task<PlayFabResult<PlayFab::ResultType>> Name(const PlayFab::Request& request, int timeout,         \
                                                                 int retryCount, void* customData = nullptr,           \
                                                                 std::optional<Headers> extraHeaders = std::nullopt) { \
        return Run<PlayFab::ResultType>(&PlayFab::Api::Name, request, timeout, retryCount, customData,                 \
                                        std::move(extraHeaders));                                                      \
    }
#define MIRELO_PLAYFAB_GENERIC_TASK(Name, Api)                                                                         \
    MIRELO_PLAYFAB_TYPED_TASK(Name, Api, GenericPlayFabRequest, GenericPlayFabResult)

    PLAYFAB_TYPED_CALLS(MIRELO_PLAYFAB_TYPED_TASK)
    PLAYFAB_GENERIC_CALLS(MIRELO_PLAYFAB_GENERIC_TASK)

#undef MIRELO_PLAYFAB_GENERIC_TASK
#undef MIRELO_PLAYFAB_TYPED_TASK
};

} // namespace Talvorin
