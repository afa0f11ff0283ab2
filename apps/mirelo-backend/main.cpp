// The backend service stand-in: argument parsing and wiring only.
#include "server/BackendServer.h"
#include "server/Seeder.h"
#include "server/Store.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace {

std::atomic<bool> gStop{false};

void OnSignal(int) { gStop = true; }

int Usage() {
    std::fprintf(stderr, "usage: mirelo-backend --port N --db FILE --content DIR [--bind ADDR] [--title-data FILE]\n"
                         "                      [--test-faults] [--seed FILE]\n"
                         "       mirelo-backend seed --db FILE SEED.json\n");
    return 2;
}

bool ReadJson(const std::string& path, nlohmann::json& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "mirelo-backend: cannot read %s\n", path.c_str());
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    out = nlohmann::json::parse(text.str(), nullptr, false);
    if (out.is_discarded()) {
        std::fprintf(stderr, "mirelo-backend: %s is not JSON\n", path.c_str());
        return false;
    }
    return true;
}

std::int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

int Seed(int argc, char** argv) {
    std::string db, file;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--db" && i + 1 < argc)
            db = argv[++i];
        else if (!arg.empty() && arg[0] != '-' && file.empty())
            file = arg;
        else
            return Usage();
    }
    if (db.empty() || file.empty())
        return Usage();
    nlohmann::json seed;
    if (!ReadJson(file, seed))
        return 1;
    auto store = Server::Store::Open(db);
    if (!store) {
        std::fprintf(stderr, "mirelo-backend: %s\n", store.error().c_str());
        return 1;
    }
    const auto report = Server::Seeder::Apply(**store, seed, NowMs());
    if (!report) {
        std::fprintf(stderr, "mirelo-backend: seed failed: %s\n", report.error().c_str());
        return 1;
    }
    std::printf("%s\n", report->dump(2).c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "seed")
        return Seed(argc, argv);

    Server::BackendOptions options;
    options.port = 8080;
    std::string seedFile;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--port" && hasValue)
            options.port = std::atoi(argv[++i]);
        else if (arg == "--db" && hasValue)
            options.dbPath = argv[++i];
        else if (arg == "--content" && hasValue)
            options.contentDir = argv[++i];
        else if (arg == "--bind" && hasValue)
            options.bindAddress = argv[++i];
        else if (arg == "--title-data" && hasValue)
            options.titleDataFile = argv[++i];
        else if (arg == "--seed" && hasValue)
            seedFile = argv[++i];
        else if (arg == "--test-faults")
            options.testFaults = true;
        else
            return Usage();
    }
    if (options.dbPath.empty() || options.port < 0 || options.port > 65535)
        return Usage();

    Server::BackendServer server(options);
    const auto started = server.Start();
    if (!started) {
        std::fprintf(stderr, "mirelo-backend: %s\n", started.error().c_str());
        return 1;
    }
    if (!seedFile.empty()) {
        nlohmann::json seed;
        if (!ReadJson(seedFile, seed)) {
            server.Stop();
            return 1;
        }
        const auto applied = server.ApplySeed(seed);
        if (!applied) {
            std::fprintf(stderr, "mirelo-backend: seed failed: %s\n", applied.error().c_str());
            server.Stop();
            return 1;
        }
    }
    std::printf("mirelo-backend listening on %s\n", server.BaseUrl().c_str());
    std::fflush(stdout);

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    while (!gStop)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    server.Stop();
    return 0;
}
