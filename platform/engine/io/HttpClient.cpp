/*
 * Drives the libcurl transfers of HttpRequest objects from a frame hook. A request hands its easy
 * handle to Start; Poll moves the transfers on and calls Finish on the requests whose transfer
 * ended. Stop takes a handle out again, on completion, abort or destruction. The map holds plain
 * pointers, so a request must be stopped before it is destroyed.
 */
#include "engine/io/HttpClient.h"

#include "engine/core/FrameHooks.h"
#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/io/HttpRequest.h"

#include <curl/curl.h>

#include <vector>

namespace Engine {
namespace {

HttpClient* gInstance = nullptr;

// Requests in flight are let go without completions; their owners still hold them.
ResetRegistration sReset{"Engine::HttpClient", [] {
                             // Tested directly, since Instance() would create a client only to
                             // reset it.
                             if (gInstance != nullptr) {
                                 gInstance->AbortAllSilently();
                                 gInstance->CloseIdleConnections();
                             }
                         }};

} // namespace

HttpClient& HttpClient::Instance() {
    if (gInstance == nullptr) {
        gInstance = new HttpClient();
    }
    return *gInstance;
}

HttpClient::HttpClient() {
    // Must run before any other libcurl call, which is why requests obtain the client before
    // creating their easy handle.
    curl_global_init(CURL_GLOBAL_DEFAULT);
    mMulti = curl_multi_init();
    mHookId = FrameHooks::Add(FramePhase::Network, [] { HttpClient::Instance().Poll(); });
}

bool HttpClient::Start(HttpRequest& request, void* easy) {
    CURLMcode code = curl_multi_add_handle(static_cast<CURLM*>(mMulti), static_cast<CURL*>(easy));
    if (code != CURLM_OK) {
        Debug::LogError(std::string("HTTP: cannot start ") + request.url() + ": " + curl_multi_strerror(code));
        return false;
    }
    mActive.emplace(easy, &request);
    return true;
}

void HttpClient::Stop(void* easy) {
    // Erasing first makes a second Stop for the same handle do nothing.
    if (mActive.erase(easy) > 0) {
        curl_multi_remove_handle(static_cast<CURLM*>(mMulti), static_cast<CURL*>(easy));
    }
}

void HttpClient::Poll() {
    if (mActive.empty()) {
        return;
    }
    auto* multi = static_cast<CURLM*>(mMulti);
    int running = 0;
    curl_multi_perform(multi, &running);

    // Copied out first: the messages die with their handle, and a completion may start,
    // abort or destroy other requests.
    std::vector<std::pair<CURL*, CURLcode>> finished;
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
        if (msg->msg == CURLMSG_DONE) {
            finished.emplace_back(msg->easy_handle, msg->data.result);
        }
    }
    for (auto [easy, code] : finished) {
        // Looked up again because an earlier completion in this loop may have aborted or destroyed
        // this request.
        auto it = mActive.find(easy);
        if (it == mActive.end()) {
            continue;
        }
        HttpRequest* request = it->second;
        // Taken out before Finish: the completion may destroy the request, and its easy handle
        // must have left the multi handle before it is freed.
        Stop(easy);
        request->Finish(static_cast<int>(code));
    }
}

void HttpClient::PollUntil(const std::function<bool()>& done) {
    while (!done() && !mActive.empty()) {
        // Returns on network activity or after 50 ms, so `done` is tested again regularly even
        // when the network is silent.
        curl_multi_poll(static_cast<CURLM*>(mMulti), nullptr, 0, 50, nullptr);
        Poll();
    }
}

bool HttpClient::CloseIdleConnections() {
    if (!mActive.empty()) {
        return false;
    }
    // The connection cache belongs to the multi handle: a new handle starts with none.
    curl_multi_cleanup(static_cast<CURLM*>(mMulti));
    mMulti = curl_multi_init();
    return true;
}

void HttpClient::AbortAllSilently() {
    // A copy, because Stop erases from mActive during the loop.
    auto active = mActive;
    for (auto& [easy, request] : active) {
        // Stopped first, so libcurl is finished with the file that Detach closes.
        Stop(easy);
        request->Detach();
    }
}

} // namespace Engine
