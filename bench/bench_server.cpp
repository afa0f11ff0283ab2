// Load on the backend service stand-in: 64 keep-alive clients on loopback, bounded in count and time.
#include "server/AccountStore.h"
#include "server/BackendServer.h"
#include "server/PlayerDataStore.h"
#include "server/Store.h"

#include <benchmark/benchmark.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <random>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

// Also the number of players logged in by Backend and the number of threads in RunStoreLoad, so
// all the loads here run at the same width.
constexpr int kClients = 64;
// Applies to each timed run of RunLoad and is checked between calls, so a call already under way
// may finish after it. The store loads are bounded by count alone.
constexpr auto kTimeLimit = std::chrono::seconds(20);

// A running server with its own temporary database and one logged-in player per client. The
// constructor reports no error itself: when the start or a login fails it returns early and leaves
// tickets short, which RunLoad checks before using it.
struct Backend {
    fs::path dir;
    std::unique_ptr<Server::BackendServer> server;
    int port = 0;
    std::vector<std::string> tickets; // one player per client

    Backend() {
        std::random_device rd;
        dir = fs::temp_directory_path() / ("mirelo-bench-server-" + std::to_string(rd()));
        fs::create_directories(dir);
        Server::BackendOptions options;
        options.dbPath = (dir / "bench.sqlite").string();
        server = std::make_unique<Server::BackendServer>(options);
        const auto started = server->Start();
        if (!started)
            return;
        port = *started;
        httplib::Client client("127.0.0.1", port);
        for (int i = 0; i < kClients; ++i) {
            // The database is new, so each login must be allowed to create its account. The
            // differing device ids give each client a player of its own.
            const nlohmann::json body{{"AndroidDeviceId", "bench-device-" + std::to_string(i)},
                                      {"CreateAccount", true}};
            const auto res = client.Post("/Client/LoginWithAndroidDeviceID", body.dump(), "application/json");
            if (!res || res->status != 200)
                return;
            // Appended in client order, so tickets[c] belongs to client c.
            tickets.push_back(nlohmann::json::parse(res->body)["data"]["SessionTicket"]);
        }
    }

    ~Backend() {
        // The server must be gone before its directory is deleted, since the database file lies
        // inside. Members would otherwise be destroyed only after this body has run.
        server.reset();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

Backend& Shared() {
    // Built on first use, so a run of the store benchmarks alone starts no server. The HTTP
    // benchmarks share this one instance, and what one of them writes is still there for the next.
    static Backend backend;
    return backend;
}

using BodyOf = std::function<std::string(int client, int call)>;

// Calls per second and latency percentiles of one timed run.
void Report(benchmark::State& state, const std::vector<std::vector<double>>& latencies, double seconds, long failures) {
    state.SetIterationTime(seconds);
    // The threads' samples are joined and sorted here, after the clock has stopped, so this work
    // is not part of the result.
    std::vector<double> all;
    for (const auto& v : latencies)
        all.insert(all.end(), v.begin(), v.end());
    std::sort(all.begin(), all.end());
    // Takes the sample at the rounded-down position. With 12,800 calls, p99 is at 0.99 * 12,799 =
    // 12,671.01, so entry 12,671 is used. With no samples the answer is 0, which also avoids the
    // wrap-around of size() - 1.
    const auto at = [&](double q) { return all.empty() ? 0.0 : all[static_cast<std::size_t>(q * (all.size() - 1))]; };
    state.counters["calls"] = static_cast<double>(all.size());
    // Divides by the wall time of the whole run and not by the sum of latencies, because the
    // clients overlap. Failed calls are samples too and count here.
    state.counters["calls_per_s"] = static_cast<double>(all.size()) / seconds;
    state.counters["p50_ms"] = at(0.50);
    state.counters["p99_ms"] = at(0.99);
    state.counters["failures"] = static_cast<double>(failures);
}

// Runs `callsPerClient` calls on each client at once; reports calls per second and latency percentiles.
void RunLoad(benchmark::State& state, const std::string& path, const BodyOf& bodyOf, int callsPerClient) {
    Backend& backend = Shared();
    // Fewer tickets than clients means the setup stopped early; going on would index past the end
    // of the list.
    if (static_cast<int>(backend.tickets.size()) != kClients) {
        state.SkipWithError("the backend did not start");
        return;
    }
    for (auto _ : state) {
        // One list per client lets the threads record without a lock.
        std::vector<std::vector<double>> latencies(kClients);
        std::atomic<long> failures{0};
        // Connections are opened before the clock starts, as long-lived keep-alive clients would have them.
        std::vector<std::unique_ptr<httplib::Client>> clients;
        for (int c = 0; c < kClients; ++c) {
            auto client = std::make_unique<httplib::Client>("127.0.0.1", backend.port);
            client->set_keep_alive(true);
            client->set_tcp_nodelay(true);
            const httplib::Headers headers{{"X-Authorization", backend.tickets[static_cast<std::size_t>(c)]}};
            // The cheap call opens the connection, and its result is ignored because it only warms
            // up.
            client->Post("/Client/GetTime", headers, "{}", "application/json");
            clients.push_back(std::move(client));
        }
        const auto deadline = Clock::now() + kTimeLimit;
        const auto start = Clock::now();
        std::vector<std::thread> threads;
        for (int c = 0; c < kClients; ++c) {
            // c is copied because the loop moves on while the threads run; everything else
            // outlives them thanks to the joins below.
            threads.emplace_back([&, c] {
                httplib::Client& client = *clients[static_cast<std::size_t>(c)];
                const httplib::Headers headers{{"X-Authorization", backend.tickets[static_cast<std::size_t>(c)]}};
                auto& mine = latencies[static_cast<std::size_t>(c)];
                mine.reserve(static_cast<std::size_t>(callsPerClient));
                // When time runs out a client stops early with fewer samples. Report works from
                // the samples really taken, so the rate stays right.
                for (int i = 0; i < callsPerClient && Clock::now() < deadline; ++i) {
                    // The body is built after this point, so a sample includes the cost of bodyOf
                    // as well as the round trip.
                    const auto t0 = Clock::now();
                    const auto res = client.Post(path.c_str(), headers, bodyOf(c, i), "application/json");
                    mine.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
                    if (!res || res->status != 200) {
                        // The increment is atomic and yields a different number to each thread, so
                        // just the first three failures of a run are printed and a broken server
                        // doesn't flood the output.
                        if (++failures <= 3)
                            std::fprintf(stderr, "call failed: %s\n",
                                         res ? res->body.c_str() : httplib::to_string(res.error()).c_str());
                    }
                }
            });
        }
        for (auto& t : threads)
            t.join();
        Report(state, latencies, std::chrono::duration<double>(Clock::now() - start).count(), failures);
    }
}

// The returned function owns the text and hands out a copy per call. It changes nothing, so all
// the client threads may call it at once.
BodyOf Always(std::string body) {
    return [body = std::move(body)](int, int) { return body; };
}

void BM_GetTime(benchmark::State& state) { RunLoad(state, "/Client/GetTime", Always("{}"), 2000); }

void BM_UpdateUserData4KB(benchmark::State& state) {
    const nlohmann::json body{{"Data", {{"global", std::string(4096, 'g')}}}};
    RunLoad(state, "/Client/UpdateUserData", Always(body.dump()), 500);
}

// Every call a first login: an account, an identity and a session written in one transaction.
void BM_LoginWithCustomIDNewIds(benchmark::State& state) {
    static std::atomic<int> run{0};
    // The shared server keeps its accounts, so each entry into this function takes a new number.
    // Client 5's call 17 in the first run sends bench-new-0-5-17, and a later run cannot meet that
    // id again.
    const int r = run++;
    RunLoad(
        state, "/Client/LoginWithCustomID",
        [r](int client, int call) {
            return nlohmann::json{{"CustomId", "bench-new-" + std::to_string(r) + "-" + std::to_string(client) + "-" +
                                                   std::to_string(call)},
                                  {"CreateAccount", true}}
                .dump();
        },
        200);
}

// The store paths alone, without HTTP: what the service's storage allows its transport.
template <typename Op>
void RunStoreLoad(benchmark::State& state, int callsPerThread, const Op& op) {
    std::random_device rd;
    const fs::path dir = fs::temp_directory_path() / ("mirelo-bench-store-" + std::to_string(rd()));
    fs::create_directories(dir);
    {
        // The enclosing braces end the store's life before the directory holding its database is
        // removed.
        auto opened = Server::Store::Open((dir / "bench.sqlite").string());
        if (!opened) {
            state.SkipWithError(opened.error().c_str());
            return;
        }
        Server::Store& store = **opened;
        for (auto _ : state) {
            std::vector<std::vector<double>> latencies(kClients);
            std::atomic<long> failures{0};
            const auto start = Clock::now();
            std::vector<std::thread> threads;
            for (int t = 0; t < kClients; ++t) {
                threads.emplace_back([&, t] {
                    auto& mine = latencies[static_cast<std::size_t>(t)];
                    for (int i = 0; i < callsPerThread; ++i) {
                        const auto t0 = Clock::now();
                        // All threads share one store and call op at the same time, so op must
                        // cope with that. It returns true on success.
                        if (!op(store, t, i))
                            ++failures;
                        mine.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
                    }
                });
            }
            for (auto& t : threads)
                t.join();
            Report(state, latencies, std::chrono::duration<double>(Clock::now() - start).count(), failures);
        }
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
}

void BM_StoreLoginNewIds(benchmark::State& state) {
    // The ids need no run number, because each RunStoreLoad opens a new database. They do repeat
    // from one iteration to the next, so the load consists of first logins only while the
    // benchmark is registered with a single iteration.
    RunStoreLoad(state, 200, [](Server::Store& store, int t, int i) {
        auto& accounts = store.Accounts();
        const std::string id = std::to_string(t) + "-" + std::to_string(i);
        const Server::SessionKeys session{"t" + id, "e" + id, 1};
        // The identity hash is computed inside the operation, so its cost is part of the latency.
        return accounts.Login("custom", accounts.IdentityHash("custom", id), true, session, 0).status ==
               Server::LoginRecord::Status::LoggedIn;
    });
}

void BM_StoreUpdateData4KB(benchmark::State& state) {
    const std::string value(4096, 'g');
    // 0 means no account yet and -1 that creating one failed. Each thread touches only its own
    // entry, so no lock is needed.
    std::vector<std::int64_t> players(kClients, 0);
    RunStoreLoad(state, 500, [&](Server::Store& store, int t, int i) {
        auto& player = players[static_cast<std::size_t>(t)];
        // The account is created on a thread's first call, so that one sample also contains the
        // creation. Storing -1 on failure keeps later calls from trying again.
        if (player == 0) {
            const auto account = store.Accounts().CreateAccount("custom", std::to_string(t), i);
            player = account ? account->id : -1;
        }
        return store.PlayerData()
            .UpdateData(player, Server::DataScope::User, {{"global", value}}, {}, "Private", i)
            .has_value();
    });
}

// One iteration is already a full load, here 64 * 2,000 = 128,000 calls at most, so the library
// must not repeat it to find a count. Manual time takes the seconds that Report hands over,
// without the setup.
BENCHMARK(BM_GetTime)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UpdateUserData4KB)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoginWithCustomIDNewIds)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoreLoginNewIds)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoreUpdateData4KB)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
