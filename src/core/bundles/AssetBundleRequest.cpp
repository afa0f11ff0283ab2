/*
 * Queues bundle web requests, sends them in the order they were added and hands the outcome to a
 * task. AddRequest fills the queue before GetTask starts a routine that checks for completion or
 * failure, tops up the running requests, reports progress and waits for the next frame. The
 * routine and the completion callbacks share index, the number of requests started, and
 * activeCount, the number still running. After success LoadBundles collects the bundles; it has to
 * come before Dispose, which drops the requests.
 */
#include "core/bundles/AssetBundleRequest.h"

#include "core/bundles/AssetBundleMan.h"
#include "core/bundles/IProgress.h"

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/io/BundleWebRequest.h"

namespace Talvorin {

// A negative limit means no limit, and 0 is raised to 1, because with 0 the send loop would never
// start a request.
AssetBundleRequest::AssetBundleRequest(IProgress* progress_, int maxActiveRequests_)
    : maxActiveRequests(maxActiveRequests_ < 0 ? INT_MAX : std::max(1, maxActiveRequests_)), progress(progress_) {
    requests.reserve(10);
    bundles.reserve(10);
}

AssetBundleRequest::~AssetBundleRequest() { Dispose(); }

// Cached bundles are still requested, but with 0 in place of the manifest's crc and without adding
// to TotalBytes, so a fully cached batch keeps a total of 0.
void AssetBundleRequest::AddRequest(const std::string& uri, const AssetBundleManifestData& data) {
    if (AssetBundleMan::IsCached(data)) {
        requests.push_back(std::make_unique<Engine::BundleWebRequest>(uri, data.Hash128(), 0));
    } else {
        requests.push_back(std::make_unique<Engine::BundleWebRequest>(uri, data.Hash128(), data.crc));
        TotalBytes += data.length;
    }
}

Engine::Task<Result<std::shared_ptr<AssetBundleRequest>, AssetBundleRequestError>>
AssetBundleRequest::GetTask(Engine::Component& host) {
    using Outcome = Result<std::shared_ptr<AssetBundleRequest>, AssetBundleRequestError>;
    Engine::TaskCompletionSource<Outcome> source;
    auto self = shared_from_this();
    // The lambda captures nothing and takes its state as parameters, which are copied into the
    // coroutine. Captures would die with this local lambda when GetTask returns, while the routine
    // may run for many frames. The batch parameter also keeps the batch alive until then.
    auto routine = [](std::shared_ptr<AssetBundleRequest> batch,
                      Engine::TaskCompletionSource<Outcome> done) -> Engine::Routine {
        while (true) {
            if (batch->IsDone() || batch->IsError()) {
                if (batch->IsError()) {
                    // The error is read before Abort, so that aborting the other requests cannot
                    // change what is reported.
                    auto error = batch->Error();
                    batch->Abort();
                    done.TrySetResult(Outcome::FromError(error));
                } else {
                    done.TrySetResult(Outcome::FromResult(batch));
                }
                co_return;
            }
            while (batch->activeCount < batch->maxActiveRequests && batch->index < batch->requests.size()) {
                auto& request = *batch->requests[batch->index];
                ++batch->index;
                // Counted before Send, so a completion that arrives during Send still finds its
                // own increment to undo.
                ++batch->activeCount;
                std::weak_ptr<int> alive = batch->mAlive;
                AssetBundleRequest* raw = batch.get();
                // The callback holds a raw pointer guarded by the mAlive token. A shared pointer
                // here would form a cycle, since the batch owns the request that holds the
                // callback.
                request.SetCompletion([alive, raw](Engine::BundleWebRequest&) {
                    if (!alive.expired())
                        --raw->activeCount;
                });
                request.Send();
            }
            if (batch->progress)
                batch->progress->SetProgress(batch->Progress());
            co_await Engine::NextFrame{};
        }
    };
    auto handle = host.StartRoutine(routine(self, source));
    // An invalid handle alone is not treated as failure: a task that the routine has already
    // completed keeps its result.
    if (!handle.IsValid() && !source.GetTask().IsCompleted()) {
        AssetBundleRequestError error;
        error.error = AssetBundleRequestErrorType::Network;
        error.message = "the download host is not active";
        source.TrySetResult(Outcome::FromError(error));
    }
    return source.GetTask();
}

// A disposed or empty batch counts as done. Otherwise all requests must have been started and
// finished: with three requests, index 2 still gives false, and only index 3 leads to the check of
// each request.
bool AssetBundleRequest::IsDone() const {
    if (disposed)
        return true;
    if (requests.empty())
        return true;
    if (index + 1 < requests.size())
        return false;
    if (index < requests.size())
        return false; // the last one has not started yet
    for (const auto& request : requests) {
        if (!request->isDone())
            return false;
    }
    return true;
}

bool AssetBundleRequest::IsError() const {
    if (!AnyStarted())
        return false;
    for (const auto& request : requests) {
        auto result = request->result();
        if (result == Engine::HttpResult::ProtocolError || result == Engine::HttpResult::ConnectionError)
            return true;
    }
    return false;
}

// Picks the first failed request in the order of adding, not of failing. Connection errors carry
// -1 as their response code.
std::optional<AssetBundleRequestError> AssetBundleRequest::Error() const {
    for (const auto& request : requests) {
        if (request->result() == Engine::HttpResult::ConnectionError)
            return AssetBundleRequestError{AssetBundleRequestErrorType::Network, -1, request->error()};
        if (request->result() == Engine::HttpResult::ProtocolError)
            return AssetBundleRequestError{AssetBundleRequestErrorType::HTTP, request->responseCode(),
                                           request->error()};
    }
    return std::nullopt;
}

float AssetBundleRequest::Progress() const {
    if (disposed)
        return 1.0f;
    // Nothing to fetch (everything cached): complete rather than 0/0.
    if (TotalBytes <= 0)
        return 1.0f;
    std::uint64_t downloaded = 0;
    for (const auto& request : requests)
        downloaded += request->downloadedBytes();
    // Divides as doubles, so integer division does not cut the fraction: 500 of 2000 bytes gives
    // 0.25.
    return static_cast<float>(static_cast<double>(downloaded) / static_cast<double>(TotalBytes));
}

std::vector<std::shared_ptr<Engine::AssetBundle>> AssetBundleRequest::LoadBundles() {
    if (IsError())
        return bundles;
    for (const auto& request : requests) {
        if (request->bundle())
            bundles.push_back(request->bundle());
    }
    return bundles;
}

void AssetBundleRequest::Abort() {
    if (disposed)
        return;
    for (auto& request : requests)
        request->Abort();
}

void AssetBundleRequest::Dispose() {
    if (disposed)
        return;
    // Abort must run before disposed is set, as it does nothing on a disposed batch. Resetting
    // mAlive then turns any later completion callback into a no-op.
    Abort();
    mAlive.reset();
    requests.clear();
    disposed = true;
}

} // namespace Talvorin
