#include "HeadlessBackendWait.h"

#include "engine/core/FrameHooks.h"
#include "engine/io/HttpClient.h"

#include <chrono>

namespace Talvorin {

namespace {

constexpr auto kLongestWait = std::chrono::seconds(10);

} // namespace

void HeadlessBackendWait::Install() {
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    Engine::FrameHooks::Add(
        Engine::FramePhase::Network,
        [] {
            // Every request counts, not only the backend's: a stand-in provider's sign-in is one too.
            Engine::HttpClient& http = Engine::HttpClient::Instance();
            if (http.inFlight() == 0)
                return;
            const auto deadline = std::chrono::steady_clock::now() + kLongestWait;
            http.PollUntil(
                [&http, deadline] { return http.inFlight() == 0 || std::chrono::steady_clock::now() > deadline; });
        },
        -1);
}

} // namespace Talvorin
