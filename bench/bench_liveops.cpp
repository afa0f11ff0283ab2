// The analytics collector's two costs: building one event's query on the device, and the
// backend's collection endpoint under 64 keep-alive loopback clients.
#include "core/analytics/CustomAnalytic.h"
#include "liveops/analytics/VareshAnalyticsService.h"
#include "server/BackendServer.h"

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <random>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

// 20 attributes and 20 metrics, the size of the catalogue's largest events.
Talvorin::CustomAnalytic FortyKeyEvent() {
    Talvorin::CustomAnalytic event("link_conflict");
    // Spaces and ampersands cannot stand as they are in a query value, so these texts make the
    // query builder do its escaping work too.
    for (int i = 0; i < 20; ++i)
        event.AddAttribute("attr_" + std::to_string(i), "value with spaces & symbols " + std::to_string(i));
    for (int i = 0; i < 20; ++i)
        event.AddMetric("metric_" + std::to_string(i), std::int32_t{i * 7});
    return event;
}

// The event is built once outside the loop, so only BuildQuery is timed. Its input never changes,
// so the size of the last query stands for them all.
void BM_CollectorQuery40Keys(benchmark::State& state) {
    auto event = FortyKeyEvent();
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto query = Talvorin::VareshAnalyticsService::BuildQuery(event);
        bytes = query.size();
        benchmark::DoNotOptimize(query);
    }
    state.counters["query_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_CollectorQuery40Keys);

void BM_CollectorGets64Clients(benchmark::State& state) {
    constexpr int kClients = 64;
    constexpr int kCallsPerClient = 500;
    std::random_device rd;
    // The random suffix keeps this run's database apart from those of other runs.
    const fs::path dir = fs::temp_directory_path() / ("mirelo-bench-collector-" + std::to_string(rd()));
    fs::create_directories(dir);
    Server::BackendOptions options;
    options.dbPath = (dir / "bench.sqlite").string();
    Server::BackendServer server(options);
    const auto started = server.Start();
    if (!started) {
        state.SkipWithError("the backend did not start");
        return;
    }
    auto event = FortyKeyEvent();
    // Built once before the threads start, so the clients spend their time on sending and not on
    // building queries.
    const std::string path = "/collect/event?" + Talvorin::VareshAnalyticsService::BuildQuery(event);
    for (auto _ : state) {
        std::vector<std::unique_ptr<httplib::Client>> clients;
        for (int c = 0; c < kClients; ++c) {
            auto client = std::make_unique<httplib::Client>("127.0.0.1", *started);
            client->set_keep_alive(true);
            client->set_tcp_nodelay(true);
            // This first request opens the connection before the clock starts, and keep-alive lets
            // the timed calls reuse it. With TCP_NODELAY, small requests are not held back to be
            // merged.
            client->Get("/collect/event?warm=1");
            clients.push_back(std::move(client));
        }
        std::atomic<long> done{0};
        std::atomic<long> failures{0};
        const auto start = Clock::now();
        std::vector<std::thread> threads;
        for (int c = 0; c < kClients; ++c) {
            // c is captured by value because the loop changes it while threads run. The rest is
            // captured by reference, which holds because the threads are joined before those
            // objects go out of scope. Each thread uses only its own client.
            threads.emplace_back([&, c] {
                for (int i = 0; i < kCallsPerClient; ++i) {
                    const auto res = clients[static_cast<std::size_t>(c)]->Get(path.c_str());
                    // The result is empty when the transport failed, so it is tested before the
                    // status is read.
                    if (res && res->status == 200)
                        ++done;
                    else
                        ++failures;
                }
            });
        }
        for (auto& t : threads)
            t.join();
        // Read after the last join, so the time covers the slowest client.
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        // Only answers with status 200 count: 32,000 of them in 2 seconds would give 16,000 per
        // second.
        state.counters["gets_per_s"] = static_cast<double>(done) / seconds;
        state.counters["failures"] = static_cast<double>(failures);
    }
    // The server goes first because its database lies in the directory removed next. The error
    // code keeps a failed removal from throwing.
    server.Stop();
    std::error_code ec;
    fs::remove_all(dir, ec);
}
// Manual time reports only the value given to SetIterationTime, which leaves out connecting and
// warming up. One iteration is enough, as it already makes 64 * 500 = 32,000 calls.
BENCHMARK(BM_CollectorGets64Clients)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
