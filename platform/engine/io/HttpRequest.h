#pragma once
// One HTTP request, driven by the shared client once a frame: Send() returns at once and
// the request's state moves on between frames. Never blocks, never starts a thread.

#include "engine/core/Task.h"
#include "engine/io/HttpResult.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

class HttpRequest {
public:
    HttpRequest(std::string method, std::string url);
    // Destroying a request in flight cancels it without calling its completion.
    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    // Set before Send().
    void SetRequestHeader(std::string name, std::string value);
    void SetBody(std::string body);
    void SetTimeout(int seconds); // 0: none
    // The answer goes to this file instead of memory: written to a temporary file beside it
    // and renamed on success, so a failed download leaves no partial file.
    void SetDownloadFile(std::string path);
    // Called once when the request ends, from the frame's network phase (or from Abort).
    // The request may be destroyed inside it.
    void SetCompletion(std::function<void(HttpRequest&)> onComplete);

    void Send();
    // Sends (unless sent) and completes with the outcome; never faults. Destroying the
    // request in flight cancels the task. The request must outlive the await.
    Task<HttpResult> SendAsync();
    // Ends a request in flight as a ConnectionError "Request aborted" and calls its completion.
    void Abort();

    const std::string& method() const { return mMethod; }
    const std::string& url() const { return mUrl; }
    bool isSent() const { return mSent; }
    bool isDone() const { return mResult != HttpResult::InProgress; }
    HttpResult result() const { return mResult; }
    long responseCode() const { return mResponseCode; }
    const std::string& error() const { return mError; }
    // The body kept in memory (empty with a download file).
    const std::string& text() const { return mText; }
    const std::string& downloadFile() const { return mDownloadFile; }
    // Of the final answer, in arrival order; names as the server sent them.
    const std::vector<std::pair<std::string, std::string>>& responseHeaders() const { return mResponseHeaders; }
    // First header of that name, any letter case; empty when absent.
    std::string GetResponseHeader(std::string_view name) const;
    float downloadProgress() const;
    float uploadProgress() const;
    std::uint64_t downloadedBytes() const { return mDownloadedBytes; }

private:
    friend class HttpClient;
    friend struct HttpRequestCallbacks;
    struct Transfer;

    void Finish(int curlCode);
    void Fail(HttpResult result, std::string error);
    void Detach(); // the client lets go of the transfer without a completion
    void Complete();
    void DiscardTempFile();

    std::string mMethod;
    std::string mUrl;
    std::vector<std::pair<std::string, std::string>> mRequestHeaders;
    std::string mBody;
    int mTimeoutSeconds = 0;
    std::string mDownloadFile;
    std::function<void(HttpRequest&)> mOnComplete;
    std::optional<TaskCompletionSource<HttpResult>> mAwaiting;

    bool mSent = false;
    HttpResult mResult = HttpResult::InProgress;
    long mResponseCode = 0;
    std::string mError;
    std::string mText;
    std::vector<std::pair<std::string, std::string>> mResponseHeaders;
    std::string mStatusLine;
    std::uint64_t mDownloadedBytes = 0;
    std::int64_t mDownloadTotal = 0;
    std::int64_t mUploadNow = 0;
    std::int64_t mUploadTotal = 0;
    std::unique_ptr<Transfer> mTransfer;
};

} // namespace Engine
