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
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <poll.h>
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

fs::path FreshDir(const std::string& name) {
    std::random_device rd;
    const fs::path dir = fs::temp_directory_path() / (name + "-" + std::to_string(rd()));
    fs::create_directories(dir);
    return dir;
}

struct Child {
    pid_t pid = -1;
    int out = -1; // the read end of what the child writes to the descriptor it is given
};

// Runs `body` (which never returns) in a forked child with the write end of a pipe.
Child Fork(const std::function<void(int)>& body) {
    int fds[2];
    if (pipe(fds) != 0)
        return {};
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        body(fds[1]);
        _exit(1);
    }
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        return {};
    }
    return {pid, fds[0]};
}

TEST(CrashTest, KillNineDuringManyWritersLosesNoConfirmedWrite) {
    const fs::path dir = FreshDir("mirelo-crash-test");
    const std::string dbPath = (dir / "backend.sqlite").string();
    const Child serving = Fork([&](int out) { ServeUntilKilled(dbPath, out); });
    ASSERT_GE(serving.pid, 0);
    const pid_t child = serving.pid;
    int port = -1;
    ASSERT_EQ(read(serving.out, &port, sizeof port), static_cast<ssize_t>(sizeof port));
    close(serving.out);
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

// What a login answered, as the serving child reports it once `Login` has returned.
struct AnsweredLogin {
    std::int32_t writer = 0;
    std::int32_t n = 0;
    std::int64_t accountId = 0;
    char playFabId[24] = {};
};

std::string DeviceId(int writer, int n) { return "crash-dev-" + std::to_string(writer) + "-" + std::to_string(n); }

// Logs in new devices from many threads until killed, the log checkpointed and started over often.
[[noreturn]] void LogInNewDevicesUntilKilled(const std::string& dbPath, int answersOut) {
    Server::Store::Limits limits;
    limits.walCheckpointPages = 200;
    auto store = Server::Store::Open(dbPath, limits);
    if (!store)
        _exit(1);
    auto& accounts = (*store)->Accounts();
    std::vector<std::thread> writers;
    for (int w = 0; w < 32; ++w)
        writers.emplace_back([&, w] {
            for (int n = 0;; ++n) {
                const auto hash = accounts.IdentityHash("android", DeviceId(w, n));
                const Server::SessionKeys session{"t-" + std::to_string(w) + "-" + std::to_string(n),
                                                  "e-" + std::to_string(w) + "-" + std::to_string(n), 2'000'000};
                const auto login = accounts.Login("android", hash, true, session, 1'000'000);
                if (login.status != Server::LoginRecord::Status::LoggedIn || !login.created)
                    _exit(1);
                AnsweredLogin answer;
                answer.writer = w;
                answer.n = n;
                answer.accountId = login.account.id;
                std::strncpy(answer.playFabId, login.account.playFabId.c_str(), sizeof answer.playFabId - 1);
                // Under PIPE_BUF: written whole even beside the other threads' answers.
                if (write(answersOut, &answer, sizeof answer) != static_cast<ssize_t>(sizeof answer))
                    _exit(1);
            }
        });
    for (;;)
        pause();
}

TEST(CrashTest, KillNineDuringFirstLoginsLosesNoAnsweredAccount) {
    const fs::path dir = FreshDir("mirelo-crash-login");
    const std::string dbPath = (dir / "backend.sqlite").string();
    const Child logging = Fork([&](int out) { LogInNewDevicesUntilKilled(dbPath, out); });
    ASSERT_GE(logging.pid, 0);
    const pid_t child = logging.pid;
    const int answers = logging.out;

    // Read while the child logs in (a full pipe would stop it), kill it mid-stream, then take what it
    // had reported before it died.
    std::vector<AnsweredLogin> answered;
    const auto readSome = [&](int timeoutMs) {
        pollfd fd{answers, POLLIN, 0};
        if (poll(&fd, 1, timeoutMs) <= 0)
            return false;
        AnsweredLogin answer;
        if (read(answers, &answer, sizeof answer) != static_cast<ssize_t>(sizeof answer))
            return false;
        answered.push_back(answer);
        return true;
    };
    const auto killAt = std::chrono::steady_clock::now() + kWriteFor;
    while (std::chrono::steady_clock::now() < killAt)
        (void)readSome(10);
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child failed a login";
    while (readSome(0)) {}
    close(answers);
    ASSERT_GT(answered.size(), 100u);

    auto store = Server::Store::Open(dbPath);
    ASSERT_TRUE(store.ok()) << store.error();
    EXPECT_TRUE((*store)->IntegrityOk());
    auto& accounts = (*store)->Accounts();
    int missing = 0;
    for (const auto& answer : answered) {
        const auto id = accounts.FindAccountByIdentity(
            "android", accounts.IdentityHash("android", DeviceId(answer.writer, answer.n)));
        const auto account = id ? accounts.GetAccount(*id) : std::nullopt;
        if (!account || account->id != answer.accountId || account->playFabId != answer.playFabId)
            ++missing;
    }
    EXPECT_EQ(missing, 0) << "of " << answered.size() << " answered first logins";
    store->reset();
    std::error_code ec;
    fs::remove_all(dir, ec);
}

} // namespace
