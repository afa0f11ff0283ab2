/*
 * Runs one HTTP exchange through libcurl and sorts its outcome into an HttpResult. Send sets up an
 * easy handle and gives it to HttpClient; the callbacks then collect body, headers and progress
 * while the client polls, and Finish judges the end. Success and failure after sending both go
 * through Complete, which settles the awaiting task and runs the completion. A download to a file
 * grows under a temporary name and is renamed only when complete. A request is sent at most once.
 */
#include "engine/io/HttpRequest.h"

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/HttpClient.h"

#include <curl/curl.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <strings.h>
#include <unistd.h>

namespace Engine {

// Owns what libcurl uses during the transfer: the handle keeps pointers to the header list and
// error buffer, so they must live as long as it runs. Destruction closes the file but does not
// delete it; DiscardTempFile does that. The handle must have left the multi handle before this is
// destroyed.
struct HttpRequest::Transfer {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    std::FILE* file = nullptr;
    std::string tempPath;
    std::string writeError;

    ~Transfer() {
        if (file != nullptr) {
            std::fclose(file);
        }
        if (headers != nullptr) {
            curl_slist_free_all(headers);
        }
        if (easy != nullptr) {
            curl_easy_cleanup(easy);
        }
    }
};

namespace {

// Header lines arrive with their line end: " text/html\r\n" becomes "text/html".
std::string Trim(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && (text[begin] == ' ' || text[begin] == '\t')) {
        ++begin;
    }
    while (end > begin &&
           (text[end - 1] == '\r' || text[end - 1] == '\n' || text[end - 1] == ' ' || text[end - 1] == '\t')) {
        --end;
    }
    return std::string(text.substr(begin, end - begin));
}

// A timeout gets a fixed text without detail. Other errors add libcurl's own message in brackets
// when there is one, as in "Cannot connect to destination host (...)".
std::string CurlErrorText(CURLcode code, const char* detail) {
    const char* head = nullptr;
    switch (code) {
    case CURLE_OPERATION_TIMEDOUT: return "Request timeout";
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY: head = "Cannot resolve destination host"; break;
    case CURLE_COULDNT_CONNECT: head = "Cannot connect to destination host"; break;
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT: head = "Malformed URL"; break;
    default: head = curl_easy_strerror(code); break;
    }
    std::string text = head;
    if (detail != nullptr && detail[0] != '\0') {
        text += " (" + Trim(detail) + ")";
    }
    return text;
}

} // namespace

HttpRequest::HttpRequest(std::string method, std::string url) : mMethod(std::move(method)), mUrl(std::move(url)) {}

HttpRequest::~HttpRequest() {
    // Only a running transfer is still registered with the client; Poll has already taken out a
    // finished one. The completion is not run from here, but an awaiting task is cancelled below.
    if (mTransfer && mTransfer->easy != nullptr && mResult == HttpResult::InProgress) {
        HttpClient::Instance().Stop(mTransfer->easy);
    }
    DiscardTempFile();
    if (mAwaiting) {
        mAwaiting->TrySetCanceled();
    }
}

Task<HttpResult> HttpRequest::SendAsync() {
    if (!mAwaiting) {
        mAwaiting.emplace();
    }
    // Taken before Send, which can fail at once and run a completion that destroys this request
    // and mAwaiting with it. After Send, only this local may be used.
    Task<HttpResult> task = mAwaiting->GetTask();
    if (!mSent && !isDone()) {
        Send();
    } else if (isDone()) {
        // For a request that is already done no Complete will follow, so the result is given here.
        // One still in flight needs nothing: Complete will settle it.
        mAwaiting->TrySetResult(mResult);
    }
    return task;
}

void HttpRequest::SetRequestHeader(std::string name, std::string value) {
    mRequestHeaders.emplace_back(std::move(name), std::move(value));
}

void HttpRequest::SetBody(std::string body) { mBody = std::move(body); }
// libcurl takes 0 as no time limit, and negative values are turned into that.
void HttpRequest::SetTimeout(int seconds) { mTimeoutSeconds = seconds < 0 ? 0 : seconds; }
void HttpRequest::SetDownloadFile(std::string path) { mDownloadFile = std::move(path); }
void HttpRequest::SetCompletion(std::function<void(HttpRequest&)> onComplete) { mOnComplete = std::move(onComplete); }

// HTTP header names ignore letter case. The first of several equal names is returned, and a
// missing header looks the same as an empty one.
std::string HttpRequest::GetResponseHeader(std::string_view name) const {
    for (const auto& [key, value] : mResponseHeaders) {
        if (key.size() == name.size() && ::strncasecmp(key.data(), name.data(), name.size()) == 0) {
            return value;
        }
    }
    return {};
}

float HttpRequest::downloadProgress() const {
    if (mResult == HttpResult::Success) {
        return 1.0f;
    }
    // The total stays 0 while the length is unknown, as with a chunked answer, so progress then
    // jumps from 0 to 1 on success. With a known length, 256 of 1024 bytes give 0.25.
    if (mDownloadTotal > 0) {
        return static_cast<float>(static_cast<double>(mDownloadedBytes) / static_cast<double>(mDownloadTotal));
    }
    return 0.0f;
}

float HttpRequest::uploadProgress() const {
    if (mUploadTotal > 0) {
        return static_cast<float>(static_cast<double>(mUploadNow) / static_cast<double>(mUploadTotal));
    }
    // With nothing to upload, the value goes from 0 to 1 once the server has answered.
    return isDone() && mResult != HttpResult::ConnectionError ? 1.0f : 0.0f;
}

// libcurl's callbacks, run inside HttpClient::Poll.
struct HttpRequestCallbacks {
    // Returning fewer bytes than were given makes libcurl end the transfer with CURLE_WRITE_ERROR;
    // `writeError` then tells Finish that the disk was the cause. The temporary file is opened
    // when the first data arrives. An error page's body lands there too and is discarded by Fail.
    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
        auto& r = *static_cast<HttpRequest*>(user);
        std::size_t bytes = size * count;
        r.mDownloadedBytes += bytes;
        if (r.mDownloadFile.empty()) {
            r.mText.append(data, bytes);
            return bytes;
        }
        auto& t = *r.mTransfer;
        if (t.file == nullptr) {
            t.file = std::fopen(t.tempPath.c_str(), "wb");
            if (t.file == nullptr) {
                t.writeError = "cannot write download to " + r.mDownloadFile + ": " + std::strerror(errno);
                return 0;
            }
        }
        if (std::fwrite(data, 1, bytes, t.file) != bytes) {
            t.writeError = "cannot write download to " + r.mDownloadFile + ": " + std::strerror(errno);
            return 0;
        }
        return bytes;
    }

    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
        auto& r = *static_cast<HttpRequest*>(user);
        std::size_t bytes = size * count;
        std::string_view line(data, bytes);
        if (line.starts_with("HTTP/")) {
            // A new answer (after a redirect or a "100 Continue"): only the last one counts.
            r.mStatusLine = Trim(line);
            r.mResponseHeaders.clear();
        } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
            r.mResponseHeaders.emplace_back(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
        }
        return bytes;
    }

    static int OnProgress(void* user, curl_off_t dlTotal, curl_off_t, curl_off_t ulTotal, curl_off_t ulNow) {
        auto& r = *static_cast<HttpRequest*>(user);
        r.mDownloadTotal = static_cast<std::int64_t>(dlTotal);
        // libcurl reports 0 until it knows the upload size; the body size set by Send must not be
        // overwritten by that.
        if (ulTotal > 0) {
            r.mUploadTotal = static_cast<std::int64_t>(ulTotal);
        }
        r.mUploadNow = static_cast<std::int64_t>(ulNow);
        // Any other value would make libcurl abort the transfer.
        return 0;
    }
};

void HttpRequest::Send() {
    // A request aborted before it was sent is also done, so it cannot be started afterwards.
    if (mSent || isDone()) {
        Debug::LogWarning("HTTP: " + mUrl + " was already sent or aborted");
        return;
    }
    mSent = true;
    mTransfer = std::make_unique<Transfer>();
    HttpClient& client = HttpClient::Instance(); // initialises libcurl once
    CURL* easy = curl_easy_init();
    if (easy == nullptr) {
        Fail(HttpResult::ConnectionError, "cannot create an HTTP transfer");
        return;
    }
    mTransfer->easy = easy;
    curl_easy_setopt(easy, CURLOPT_URL, mUrl.c_str());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, mTransfer->errorBuffer);
    // Keeps libcurl from using signals for timeouts, which would affect the whole process.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Only the web: an address from outside must never read local files or reach other services.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 32L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT, static_cast<long>(mTimeoutSeconds));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpRequestCallbacks::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &HttpRequestCallbacks::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
    // libcurl calls the progress function only when this is switched off.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &HttpRequestCallbacks::OnProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, this);

    if (mMethod == "GET") {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    } else if (mMethod == "HEAD") {
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    } else {
        // The explicit size lets a body contain zero bytes. libcurl does not copy the data, so
        // mBody must not change while the transfer runs.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(mBody.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, mBody.data());
        // POSTFIELDS alone would send a POST; this replaces only the method word, so PUT or DELETE
        // carry their body the same way.
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, mMethod.c_str());
        mUploadTotal = static_cast<std::int64_t>(mBody.size());
    }
    // No one-second wait for a "100 Continue" before larger bodies.
    mTransfer->headers = curl_slist_append(mTransfer->headers, "Expect:");
    for (const auto& [name, value] : mRequestHeaders) {
        // "Name;" is libcurl's form for a header with an empty value; "Name:" would remove the
        // header instead.
        std::string line = value.empty() ? name + ";" : name + ": " + value;
        mTransfer->headers = curl_slist_append(mTransfer->headers, line.c_str());
    }
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, mTransfer->headers);

    if (!mDownloadFile.empty()) {
        std::error_code ec;
        // A failure here is not reported at once: it shows when the temporary file cannot be
        // opened.
        std::filesystem::create_directories(std::filesystem::path(mDownloadFile).parent_path(), ec);
        static unsigned counter = 0;
        // Placed beside the target so that the final rename stays within one file system.
        mTransfer->tempPath =
            mDownloadFile + ".download-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
    }
    if (!client.Start(*this, easy)) {
        Fail(HttpResult::ConnectionError, "cannot start the HTTP transfer");
    }
}

void HttpRequest::Abort() {
    if (isDone()) {
        return;
    }
    // Before sending, an abort only records the outcome: no completion runs. After sending, Fail
    // runs it inside this call.
    if (!mSent) {
        mResult = HttpResult::ConnectionError;
        mError = "Request aborted";
        return;
    }
    if (mTransfer && mTransfer->easy != nullptr) {
        // Stopped before Fail, so libcurl no longer uses the file being closed, or the handle if
        // the completion destroys this request.
        HttpClient::Instance().Stop(mTransfer->easy);
    }
    Fail(HttpResult::ConnectionError, "Request aborted");
}

// The caller must have stopped the transfer already. The completion is not run and an awaiting
// task is not settled here.
void HttpRequest::Detach() {
    DiscardTempFile();
    mResult = HttpResult::ConnectionError;
    mError = "Request aborted";
}

// May be called repeatedly: the file pointer and the path are cleared once dealt with. The file is
// closed before its name is removed.
void HttpRequest::DiscardTempFile() {
    if (!mTransfer) {
        return;
    }
    if (mTransfer->file != nullptr) {
        std::fclose(mTransfer->file);
        mTransfer->file = nullptr;
    }
    if (!mTransfer->tempPath.empty()) {
        ::unlink(mTransfer->tempPath.c_str());
        mTransfer->tempPath.clear();
    }
}

// Result and error are stored before Complete, because the completion reads them.
void HttpRequest::Fail(HttpResult result, std::string error) {
    DiscardTempFile();
    mResult = result;
    mError = std::move(error);
    Complete();
}

// Must be the last thing a caller does, since the completion may destroy this request. The task is
// settled first for the same reason.
void HttpRequest::Complete() {
    if (mAwaiting) {
        mAwaiting->TrySetResult(mResult); // the awaiter resumes later, from the task queue
    }
    // A copy: the completion may destroy this request.
    auto onComplete = mOnComplete;
    if (onComplete) {
        onComplete(*this);
    }
}

void HttpRequest::Finish(int curlCode) {
    auto code = static_cast<CURLcode>(curlCode);
    // Read before the outcome is judged, so a transfer that broke off after the headers still
    // reports its code; it is 0 when no answer came.
    curl_easy_getinfo(mTransfer->easy, CURLINFO_RESPONSE_CODE, &mResponseCode);
    if (code != CURLE_OK) {
        // Only a failure recorded by OnBody counts as a processing error; other curl errors are
        // connection errors.
        if (code == CURLE_WRITE_ERROR && !mTransfer->writeError.empty()) {
            Fail(HttpResult::DataProcessingError, mTransfer->writeError);
        } else {
            Fail(HttpResult::ConnectionError, CurlErrorText(code, mTransfer->errorBuffer));
        }
        return;
    }
    // Redirects have been followed by now, and any code below 400 counts as success. The error
    // text is the server's status line, or "HTTP 404" style text without one.
    if (mResponseCode >= 400) {
        std::string status = mStatusLine.empty() ? "HTTP " + std::to_string(mResponseCode) : mStatusLine;
        Fail(HttpResult::ProtocolError, status);
        return;
    }
    if (!mDownloadFile.empty()) {
        if (mTransfer->file == nullptr) {
            // An empty answer still makes its (empty) file.
            mTransfer->file = std::fopen(mTransfer->tempPath.c_str(), "wb");
        }
        // fflush hands the C buffer to the system and fsync puts it on disk; both must precede the
        // rename, or a crash could leave a partial file under the final name.
        bool ok =
            mTransfer->file != nullptr && std::fflush(mTransfer->file) == 0 && ::fsync(::fileno(mTransfer->file)) == 0;
        // Closed even when the flush failed. The pointer is cleared next so that DiscardTempFile
        // does not close it a second time.
        if (mTransfer->file != nullptr && std::fclose(mTransfer->file) != 0) {
            ok = false;
        }
        mTransfer->file = nullptr;
        if (!ok || ::rename(mTransfer->tempPath.c_str(), mDownloadFile.c_str()) != 0) {
            Fail(HttpResult::DataProcessingError,
                 "cannot store download in " + mDownloadFile + ": " + std::strerror(errno));
            return;
        }
        // The temporary name no longer exists, so DiscardTempFile has nothing left to delete.
        mTransfer->tempPath.clear();
    }
    mResult = HttpResult::Success;
    Complete();
}

} // namespace Engine
