// kill -9 of a serving process in the middle of many writers: every write it confirmed is there
// when the file is opened again, and the file is sound.
#include "server/AccountStore.h"
#include "server/BackendServer.h"
#include "server/PlayerDataStore.h"
#include "server/Store.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

constexpr int kWriters = 64;
constexpr auto kWriteFor = std::chrono::milliseconds(400);

// Serves `dbPath` until killed; the bound port goes to `portOut`. Runs in the forked child only.
[[noreturn]] void ServeUntilKilled(const std::string& dbPath, int portOut) {
    Server::BackendOptions options;
    options.dbPath = dbPath;
    options.threads = kWriters + 8;
    Server::BackendServer server(options);
    const auto started = server.Start();
    const int port = started ? *started : -1;
    if (write(portOut, &port, sizeof port) != static_cast<ssize_t>(sizeof port) || port < 0)
        _exit(1);
    for (;;)
        pause();
}

TEST(CrashTest, KillNineDuringManyWritersLosesNoConfirmedWrite) {
    std::random_device rd;
    const fs::path dir = fs::temp_directory_path() / ("mirelo-crash-test-" + std::to_string(rd()));
    fs::create_directories(dir);
    const std::string dbPath = (dir / "backend.sqlite").string();

    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeFds[0]);
        ServeUntilKilled(dbPath, pipeFds[1]);
    }
    close(pipeFds[1]);
    int port = -1;
    ASSERT_EQ(read(pipeFds[0], &port, sizeof port), static_cast<ssize_t>(sizeof port));
    close(pipeFds[0]);
    ASSERT_GT(port, 0);

    std::vector<std::string> tickets;
    {
        httplib::Client client("127.0.0.1", port);
        for (int i = 0; i < kWriters; ++i) {
            const auto res = client.Post(
                "/Client/LoginWithCustomID",
                json{{"CustomId", "writer-" + std::to_string(i)}, {"CreateAccount", true}}.dump(), "application/json");
            ASSERT_TRUE(res && res->status == 200);
            tickets.push_back(json::parse(res->body)["data"]["SessionTicket"]);
        }
    }

    // Each writer counts up its own key; `confirmed` is the last value the server answered 200 for.
    std::vector<int> confirmed(kWriters, 0);
    std::atomic<bool> stop{false};
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w) {
        writers.emplace_back([&, w] {
            httplib::Client client("127.0.0.1", port);
            client.set_keep_alive(true);
            client.set_read_timeout(2);
            const httplib::Headers headers{{"X-Authorization", tickets[static_cast<std::size_t>(w)]}};
            for (int n = 1; !stop; ++n) {
                const json body{{"Data", {{"n", std::to_string(n)}}}};
                const auto res = client.Post("/Client/UpdateUserData", headers, body.dump(), "application/json");
                if (res && res->status == 200)
                    confirmed[static_cast<std::size_t>(w)] = n;
                else if (stop)
                    break;
            }
        });
    }
    std::this_thread::sleep_for(kWriteFor);
    kill(child, SIGKILL);
    stop = true;
    for (auto& t : writers)
        t.join();
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));

    {
        auto store = Server::Store::Open(dbPath);
        ASSERT_TRUE(store.ok()) << store.error();
        EXPECT_TRUE((*store)->IntegrityOk());
        int total = 0;
        auto& accounts = (*store)->Accounts();
        for (int w = 0; w < kWriters; ++w) {
            const auto id = accounts.FindAccountByIdentity(
                "custom", accounts.IdentityHash("custom", "writer-" + std::to_string(w)));
            ASSERT_TRUE(id);
            const auto data = (*store)->PlayerData().GetData(*id, Server::DataScope::User, {"n"});
            const int stored = data.records.count("n") ? std::stoi(data.records.at("n").value) : 0;
            const int last = confirmed[static_cast<std::size_t>(w)];
            // A write in flight at the kill may have been committed without its answer arriving.
            EXPECT_TRUE(stored == last || stored == last + 1)
                << "writer " << w << ": stored " << stored << ", confirmed " << last;
            total += last;
        }
        EXPECT_GT(total, 0);
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
}

} // namespace
