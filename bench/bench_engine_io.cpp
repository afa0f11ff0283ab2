// The network phase's cost per frame: the HTTP poll with nothing in flight must stay tiny
// (target: at most 5 us per frame), and what one idle transfer in flight adds.

#include "engine/core/FrameHooks.h"
#include "engine/io/HttpClient.h"
#include "engine/io/HttpRequest.h"
#include "tests/harness/LocalHttpServer.h"

#include <benchmark/benchmark.h>

namespace {

void BM_HttpPollNothingInFlight(benchmark::State& state) {
    auto& client = Engine::HttpClient::Instance();
    for (auto _ : state) {
        client.Poll();
    }
}
BENCHMARK(BM_HttpPollNothingInFlight);

void BM_NetworkPhaseNothingInFlight(benchmark::State& state) {
    Engine::HttpClient::Instance(); // registers its hook
    for (auto _ : state) {
        Engine::FrameHooks::Run(Engine::FramePhase::Network);
    }
}
BENCHMARK(BM_NetworkPhaseNothingInFlight);

void BM_HttpPollOneWaitingRequest(benchmark::State& state) {
    Testing::LocalHttpServer server;
    Testing::LocalHttpServer::Reply silent;
    silent.mode = Testing::LocalHttpServer::Reply::Mode::NeverAnswer;
    server.Answer("/silent", silent);
    Engine::HttpRequest request("GET", server.Url("/silent"));
    request.Send();
    auto& client = Engine::HttpClient::Instance();
    for (auto _ : state) {
        client.Poll();
    }
    request.Abort();
}
BENCHMARK(BM_HttpPollOneWaitingRequest);

} // namespace

BENCHMARK_MAIN();
