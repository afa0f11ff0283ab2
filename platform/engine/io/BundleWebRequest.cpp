/*
 * Fetches a bundle by address and version, from the local cache if it is there and otherwise by
 * download, and opens it. Send() either goes straight to OpenCached() or starts an HTTP transfer
 * that returns through OnDownloaded(), which checks the file and moves it into the cache before
 * opening it from there. These paths finish in End(), which stores the result, then completes the
 * awaited task and calls the completion callback. That callback may destroy the request, so
 * nothing may touch members after End() returns.
 */
#include "engine/io/BundleWebRequest.h"

#include "engine/core/Log.h"
#include "engine/io/AssetBundle.h"
#include "engine/io/BundleCache.h"
#include "engine/io/Crc32.h"
#include "engine/io/Files.h"
#include "engine/io/HttpRequest.h"

#include <cstdio>

namespace Engine {
namespace {

// Cuts the query and fragment first, since they may contain slashes: "a/b.bundle?x=c/d" gives
// "b.bundle". An address ending in '/' gives an empty name, which Send() refuses.
std::string FileNameOf(const std::string& url) {
    std::string path = url.substr(0, url.find_first_of("?#"));
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The largest value, 4294967295, has ten digits, so it fits the buffer with its terminator.
std::string Number(std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%u", value);
    return text;
}

// A file left behind is only content, fetched again next time; the log says why it stayed.
void DropFile(const std::string& path) {
    if (auto removed = Files::Delete(path); !removed)
        Debug::LogWarning("BundleWebRequest: " + removed.error());
}

} // namespace

// `url` is moved from, so the file name is taken from mUrl. This relies on mUrl being declared
// before mFileName in the class, as members are initialized in that order.
BundleWebRequest::BundleWebRequest(std::string url, Hash128 version, std::uint32_t crc)
    : mUrl(std::move(url)), mFileName(FileNameOf(mUrl)), mVersion(version), mCrc(crc) {}

BundleWebRequest::~BundleWebRequest() {
    // The transfer goes first, because its completion callback holds a plain pointer to this
    // request.
    mHttp.reset();
    if (mAwaiting) {
        mAwaiting->TrySetCanceled();
    }
}

Task<HttpResult> BundleWebRequest::SendAsync() {
    if (!mAwaiting) {
        mAwaiting.emplace();
    }
    // Taken before Send(), which can finish at once for a cached bundle and run a callback that
    // destroys this request. Returning the local then touches no member.
    Task<HttpResult> task = mAwaiting->GetTask();
    if (!mSent) {
        Send();
    } else if (isDone()) {
        // End() ran before there was anything to await, so the stored result is handed over here.
        mAwaiting->TrySetResult(mResult);
    }
    return task;
}

void BundleWebRequest::SetCompletion(std::function<void(BundleWebRequest&)> onComplete) {
    mOnComplete = std::move(onComplete);
}

void BundleWebRequest::SetTimeout(int seconds) { mTimeoutSeconds = seconds; }

float BundleWebRequest::downloadProgress() const {
    // A bundle from the cache has no transfer to ask, so success itself counts as full progress.
    if (mResult == HttpResult::Success) {
        return 1.0f;
    }
    return mHttp ? mHttp->downloadProgress() : 0.0f;
}

std::uint64_t BundleWebRequest::downloadedBytes() const { return mHttp ? mHttp->downloadedBytes() : 0; }

void BundleWebRequest::Send() {
    if (mSent) {
        return;
    }
    mSent = true;
    std::string cachePath = BundleCache::PathFor(mFileName, mVersion);
    // An empty path means the address gave no plain file name. Nothing is fetched that could not
    // be stored.
    if (cachePath.empty() || !mVersion.isValid()) {
        End(HttpResult::DataProcessingError, "bundle request " + mUrl + " names no cacheable file and version");
        return;
    }
    if (BundleCache::IsVersionCached(mFileName, mVersion)) {
        mFromCache = true;
        OpenCached(cachePath);
        return;
    }
    mHttp = std::make_unique<HttpRequest>("GET", mUrl);
    mHttp->SetTimeout(mTimeoutSeconds);
    // Downloads under a separate name beside the final one. IsVersionCached() looks for the final
    // name, so a partial file does not count as cached.
    mHttp->SetDownloadFile(cachePath + ".incoming");
    mHttp->SetCompletion([this](HttpRequest&) { OnDownloaded(); });
    mHttp->Send();
}

void BundleWebRequest::Abort() {
    if (isDone()) {
        return;
    }
    if (mHttp) {
        mHttp->Abort(); // completes through OnDownloaded
    } else {
        End(HttpResult::ConnectionError, "Request aborted");
    }
}

void BundleWebRequest::OnDownloaded() {
    mResponseCode = mHttp->responseCode();
    if (mHttp->result() != HttpResult::Success) {
        End(mHttp->result(), mHttp->error());
        return;
    }
    std::string incoming = mHttp->downloadFile();
    std::string cachePath = BundleCache::PathFor(mFileName, mVersion);
    // A checksum of 0 means none was given and skips the check. It runs before the move, so a
    // mismatching file does not reach its cached name.
    if (mCrc != 0) {
        auto crc = Crc32::OfFile(incoming);
        // A file that could not be read is treated like a mismatch, with the read error shown in
        // place of the computed number.
        if (!crc || *crc != mCrc) {
            DropFile(incoming);
            std::string computed = crc ? Number(*crc) : crc.error();
            End(HttpResult::DataProcessingError, "CRC Mismatch. Provided " + Number(mCrc) + ", calculated " + computed +
                                                     " from data. Will not load AssetBundle " + mFileName);
            return;
        }
    }
    auto moved = Files::Move(incoming, cachePath);
    if (!moved) {
        DropFile(incoming);
        End(HttpResult::DataProcessingError, moved.error());
        return;
    }
    OpenCached(cachePath);
}

void BundleWebRequest::OpenCached(const std::string& path) {
    auto loaded = AssetBundle::LoadFromFile(path);
    if (!loaded) {
        // Content, not the player's: dropping it lets the next request fetch it again.
        Debug::LogError("BundleWebRequest: dropping unreadable cached " + mFileName + ": " + loaded.error());
        DropFile(path);
        End(HttpResult::DataProcessingError, loaded.error());
        return;
    }
    // Set before End(), so the callback can already use the bundle.
    mBundle = *loaded;
    End(HttpResult::Success, {});
}

void BundleWebRequest::End(HttpResult result, std::string error) {
    // Stored before anyone is told, so that those waiting see the final state.
    mResult = result;
    mError = std::move(error);
    if (mAwaiting) {
        mAwaiting->TrySetResult(mResult);
    }
    // Calling a copy keeps the function object alive while it runs, even if the request and its
    // mOnComplete are destroyed.
    auto onComplete = mOnComplete; // may destroy this request
    if (onComplete) {
        onComplete(*this);
    }
}

} // namespace Engine
