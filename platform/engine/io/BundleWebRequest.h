#pragma once
// A bundle fetched by address at a 128-bit version: served from the local bundle cache when
// that version is there, otherwise downloaded into the cache, checked and then opened.

#include "engine/core/Task.h"
#include "engine/io/Hash128.h"
#include "engine/io/HttpResult.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Engine {

class AssetBundle;
class HttpRequest;

class BundleWebRequest {
public:
    // The cache keys the bundle by the address's last path segment (its file name).
    // A `crc` of 0 skips the checksum.
    BundleWebRequest(std::string url, Hash128 version, std::uint32_t crc);
    ~BundleWebRequest();
    BundleWebRequest(const BundleWebRequest&) = delete;
    BundleWebRequest& operator=(const BundleWebRequest&) = delete;

    void SetCompletion(std::function<void(BundleWebRequest&)> onComplete);
    void SetTimeout(int seconds);
    // A cached version is opened at once, before Send returns (its completion runs inside).
    void Send();
    // Sends (unless sent) and completes with the outcome; never faults. Destroying the
    // request before it is done cancels the task.
    Task<HttpResult> SendAsync();
    void Abort();

    const std::string& url() const { return mUrl; }
    const std::string& fileName() const { return mFileName; }
    const Hash128& version() const { return mVersion; }
    bool isDone() const { return mResult != HttpResult::InProgress; }
    // A checksum mismatch or an archive that does not open is a DataProcessingError: the
    // transfer worked, but no bundle came of it and nothing was cached.
    HttpResult result() const { return mResult; }
    long responseCode() const { return mResponseCode; }
    const std::string& error() const { return mError; }
    float downloadProgress() const;
    std::uint64_t downloadedBytes() const;
    bool servedFromCache() const { return mFromCache; }
    // The opened bundle after a success; null otherwise.
    const std::shared_ptr<AssetBundle>& bundle() const { return mBundle; }

private:
    void OnDownloaded();
    void OpenCached(const std::string& path);
    void End(HttpResult result, std::string error);

    std::string mUrl;
    std::string mFileName;
    Hash128 mVersion;
    std::uint32_t mCrc = 0;
    int mTimeoutSeconds = 0;
    std::function<void(BundleWebRequest&)> mOnComplete;
    std::optional<TaskCompletionSource<HttpResult>> mAwaiting;
    std::unique_ptr<HttpRequest> mHttp;
    bool mSent = false;
    bool mFromCache = false;
    HttpResult mResult = HttpResult::InProgress;
    long mResponseCode = 0;
    std::string mError;
    std::shared_ptr<AssetBundle> mBundle;
};

} // namespace Engine
