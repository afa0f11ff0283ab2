#include "HeadlessBackendWait.h"

#include "sdk/playfab/PlayFabHttp.h"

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
            if (PlayFab::PlayFabHttp::InFlight() == 0)
                return;
            const auto deadline = std::chrono::steady_clock::now() + kLongestWait;
            Engine::HttpClient::Instance().PollUntil([deadline] {
                return PlayFab::PlayFabHttp::InFlight() == 0 || std::chrono::steady_clock::now() > deadline;
            });
        },
        -1);
}

} // namespace Talvorin
