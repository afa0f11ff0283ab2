#pragma once
// The one libcurl multi handle of the process. Its frame hook polls every transfer in
// flight once a frame, without waiting; with nothing in flight a poll makes no curl call.

#include <cstddef>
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
    // Lets go of every transfer: each request ends as aborted, no completion runs.
    void AbortAllSilently();

private:
    friend class HttpRequest;
    HttpClient();
    ~HttpClient() = delete;  // lives for the whole process

    bool Start(HttpRequest& request, void* easy);
    void Stop(void* easy);

    void* mMulti = nullptr;
    std::unordered_map<void*, HttpRequest*> mActive;  // easy handle -> its request
    int mHookId = -1;
};

} // namespace Engine
