#pragma once
// The one libcurl multi handle of the process. Its frame hook polls every transfer in
// flight once a frame, without waiting; with nothing in flight a poll makes no curl call.

#include <cstddef>
#include <functional>
#include <unordered_map>

namespace Engine {

class HttpRequest;

class HttpClient {
public:
    static HttpClient& Instance();

    // Moves every transfer on as far as it can without waiting and completes the finished
    // ones. The Network frame phase calls it; a test may call it directly.
    void Poll();
    std::size_t inFlight() const { return mActive.size(); }
    // Blocks, polling, until `done` holds or nothing is left in flight. Only for requests
    // that complete on the device (a synchronous send); frames stop while it waits.
    void PollUntil(const std::function<bool()>& done);
    // Lets go of every transfer: each request ends as aborted, no completion runs.
    void AbortAllSilently();
    // Closes the kept-alive connections, so a server stopping next does not wait them out.
    // Only with nothing in flight (false otherwise); later requests connect afresh.
    bool CloseIdleConnections();

private:
    friend class HttpRequest;
    HttpClient();
    ~HttpClient() = delete; // lives for the whole process

    bool Start(HttpRequest& request, void* easy);
    void Stop(void* easy);

    void* mMulti = nullptr;
    std::unordered_map<void*, HttpRequest*> mActive; // easy handle -> its request
    int mHookId = -1;
};

} // namespace Engine
