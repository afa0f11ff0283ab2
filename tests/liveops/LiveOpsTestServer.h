#pragma once
// The backend in-process on a free loopback port for the live-operations tests, the live
// settings pointed at it, and frame stepping that lets each answer arrive before fake time moves.

#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <string>

#include "engine/io/HttpClient.h"
#include "liveops/settings/LiveOpsSettings.h"
#include "server/BackendServer.h"
#include "server/EventStore.h"
#include "server/Store.h"
#include "tests/harness/HeadlessApp.h"
#include "tests/sdk/PlayFabTestServer.h"

namespace LiveOpsTest {

class TestServer {
public:
    TestServer() { Talvorin::LiveOpsSettings::SetCurrent(Talvorin::LiveOpsSettings{}.Resolved(server().BaseUrl())); }

    Server::BackendServer& server() { return mShared.server(); }
    Server::EventStore& events() { return server().GetStore()->Events(); }
    void Seed(const nlohmann::json& seed) {
        auto result = server().ApplySeed(seed);
        ASSERT_TRUE(result.ok()) << result.error();
    }

private:
    Testing::PlayFabTestServer mShared;
};

// One frame at a time; before each, the requests in flight are awaited in real time (bounded).
inline bool RunAnswered(Testing::HeadlessApp& app, const std::function<bool()>& done, int frameCap) {
    for (int frame = 0; frame < frameCap; ++frame) {
        if (done())
            return true;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        Engine::HttpClient::Instance().PollUntil([deadline] {
            return Engine::HttpClient::Instance().inFlight() == 0 || std::chrono::steady_clock::now() > deadline;
        });
        app.StepFrames(1);
    }
    return done();
}

} // namespace LiveOpsTest
