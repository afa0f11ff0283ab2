#pragma once
// One batch of bundle downloads, stepped once a frame on a host, at most
// `maxActiveRequests` at a time.
#include "core/bundles/AssetBundleManifestData.h"
#include "core/bundles/AssetBundleRequestError.h"

#include "foundation/Result.h"

#include "engine/core/Task.h"

#include <climits>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class AssetBundle;
class BundleWebRequest;
class Component;
} // namespace Engine

namespace Talvorin {

class IProgress;

class AssetBundleRequest : public std::enable_shared_from_this<AssetBundleRequest> {
public:
    AssetBundleRequest(IProgress* progress, int maxActiveRequests);
    ~AssetBundleRequest();
    AssetBundleRequest(const AssetBundleRequest&) = delete;
    AssetBundleRequest& operator=(const AssetBundleRequest&) = delete;

    void AddRequest(const std::string& uri, const AssetBundleManifestData& data);
    // Completes exactly once: with the batch, or with the first request's error (the batch
    // is aborted then). The batch must be held by a shared pointer.
    Engine::Task<Result<std::shared_ptr<AssetBundleRequest>, AssetBundleRequestError>> GetTask(Engine::Component& host);

    float Progress() const;
    bool IsDone() const;
    bool IsError() const;
    std::optional<AssetBundleRequestError> Error() const;
    std::vector<std::shared_ptr<Engine::AssetBundle>> LoadBundles();
    void Abort();
    void Dispose();

    std::int64_t TotalBytes = 0;
    std::size_t RequestCount() const { return requests.size(); }
    int ActiveCount() const { return activeCount; }

private:
    bool AnyStarted() const { return index > 0; }

    std::vector<std::unique_ptr<Engine::BundleWebRequest>> requests;
    std::vector<std::shared_ptr<Engine::AssetBundle>> bundles;
    int maxActiveRequests = 50;
    bool disposed = false;
    int activeCount = 0;
    std::size_t index = 0;
    IProgress* progress = nullptr;
    std::shared_ptr<int> mAlive = std::make_shared<int>(0);
};

} // namespace Talvorin
