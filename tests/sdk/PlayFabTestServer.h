#pragma once
// The backend service in-process on a free loopback port with fault injection, the client
// pointed at it, and frame stepping that lets the loopback answers arrive in fake time.

#include "sdk/playfab/PlayFabHttp.h"
#include "sdk/playfab/PlayFabSettings.h"
#include "server/BackendServer.h"
#include "tests/harness/HeadlessApp.h"

#include "engine/io/HttpClient.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Testing {

class PlayFabTestServer {
public:
    // One service for the whole test program: stopping one waits out its keep-alive
    // connections, so it is started once and each test clears its faults.
    PlayFabTestServer() {
        auto& server = Shared();
        PlayFab::PlayFabSettings::SetBaseUrl(server.BaseUrl());
        PlayFab::PlayFabSettings::SetTitleId("MIRELO");
        Post("/admin/faults/clear", nlohmann::json::object());
    }

    // {"call","count","errorCode","httpStatus","delayMs","expireTicket"}
    void AddFault(const nlohmann::json& fault) { Post("/admin/faults", fault); }

    Server::BackendServer& server() { return Shared(); }

    // The bodies of the calls named `call` the service took so far in this test program, in order.
    static std::vector<nlohmann::json> CallBodies(const std::string& call) {
        Shared();
        std::vector<nlohmann::json> bodies;
        std::ifstream in(Folder() / "calls.jsonl");
        for (std::string line; std::getline(in, line);) {
            const auto entry = nlohmann::json::parse(line, nullptr, false);
            if (entry.is_object() && entry.value("call", "") == call)
                bodies.push_back(entry.value("body", nlohmann::json()));
        }
        return bodies;
    }

private:
    static Server::BackendServer& Shared() {
        // Left running at exit on purpose: stopping it would wait out the keep-alive
        // connections the client's HTTP layer holds (10 s for every test program).
        static Server::BackendServer* server = [] {
            const auto dir = Folder();
            std::filesystem::create_directories(dir);
            std::atexit([] {
                std::error_code ec;
                std::filesystem::remove_all(Folder(), ec);
            });
            Server::BackendOptions options;
            options.dbPath = (dir / "backend.sqlite").string();
            options.callLogFile = (dir / "calls.jsonl").string();
            options.testFaults = true;
            options.threads = 8;
            auto* started = new Server::BackendServer(options);
            auto result = started->Start();
            EXPECT_TRUE(result.ok()) << result.error();
            return started;
        }();
        return *server;
    }

    static std::filesystem::path Folder() {
        return std::filesystem::temp_directory_path() / ("mirelo-playfab-test-" + std::to_string(::getpid()));
    }

    static void Post(const std::string& path, const nlohmann::json& body) {
        httplib::Client client("127.0.0.1", Shared().Port());
        auto res = client.Post(path.c_str(), body.dump(), "application/json");
        ASSERT_TRUE(res);
        ASSERT_EQ(res->status, 200) << res->body;
    }
};

// Steps frames until done holds. Before each frame the answers to the requests in flight are
// awaited (in real time, frames stopped), so the fake clock never runs ahead of the loopback
// service; with waitForAnswers false the clock runs on regardless, as against a slow service.
inline bool RunUntilAnswered(HeadlessApp& app, const std::function<bool()>& done, int frameCap = 1200,
                             bool waitForAnswers = true) {
    for (int frame = 0; frame < frameCap; ++frame) {
        if (done())
            return true;
        if (waitForAnswers) {
            // Bounded, so a service that never answers fails the test instead of hanging it.
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            // Every request counts, not only the backend's: a stand-in provider's sign-in is one too.
            Engine::HttpClient::Instance().PollUntil([deadline] {
                return Engine::HttpClient::Instance().inFlight() == 0 || std::chrono::steady_clock::now() > deadline;
            });
        }
        app.StepFrames(1);
    }
    return done();
}

} // namespace Testing
