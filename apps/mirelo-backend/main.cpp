// The backend service stand-in: argument parsing and wiring only.
#include "server/BackendServer.h"
#include "server/Seeder.h"
#include "server/Store.h"

#include <nlohmann/json.hpp>

#include <sys/resource.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace {

// Set by the signal handler and polled by the wait loop in main. It is atomic because the handler
// can interrupt that loop at any point. Once true it stays true, so a signal that arrives during
// startup still ends the run when the loop is reached.
std::atomic<bool> gStop{false};

void OnSignal(int) { gStop = true; }

constexpr const char* kUsage =
    "usage: mirelo-backend --db FILE [--port N] [--content DIR] [--bind ADDR] [--public-url URL]\n"
    "                      [--title-data FILE] [--test-faults] [--seed FILE] [--call-log FILE]\n"
    "       mirelo-backend seed --db FILE SEED.json\n"
    "  --port N          TCP port, 0 for any free one (default 8080)\n"
    "  --content DIR     the content tree served under /content/ (default: none)\n"
    "  --bind ADDR       address to listen on (default 127.0.0.1)\n"
    "  --public-url URL  base of content download addresses (default http://ADDR:PORT)\n"
    "  --call-log FILE   a JSON line per call, credentials as their SHA-256 (default: none)\n";

int Usage() {
    std::fputs(kUsage, stderr);
    return 2;
}

// Prints the specific message before the general usage text and returns 2, so a caller can return
// its result directly. Failures of the work itself, such as an unreadable file, exit with 1
// instead.
int UsageError(const std::string& message) {
    std::fprintf(stderr, "mirelo-backend: %s\n", message.c_str());
    return Usage();
}

// A whole decimal number in 0-65535, nothing else.
bool ParsePort(const char* text, int& port) {
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    // strtol alone is too lenient. Empty text leaves end on the terminator and would pass as 0,
    // and leading blanks or a sign are skipped, so " 80" and "+80" are caught only by the digit
    // test. "80x" stops at the x, and a number too large for a long sets errno.
    if (*text == '\0' || *end != '\0' || errno != 0 || value < 0 || value > 65535 ||
        !std::isdigit(static_cast<unsigned char>(*text)))
        return false;
    port = static_cast<int>(value);
    return true;
}

bool ReadJson(const std::string& path, nlohmann::json& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "mirelo-backend: cannot read %s\n", path.c_str());
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions switched off, malformed text gives a discarded value instead of a throw,
    // which is what the next test looks for.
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

// Starts at index 2 because argv[1] is the word "seed". The database switch and the file may come
// in either order, but a second file name, an unknown switch or a --db without a value ends in the
// usage text.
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
    // The seed file is parsed before the store is opened, so a bad file ends the run without
    // touching the database.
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
    // Help is looked for ahead of all other parsing, so it wins even beside switches that would be
    // rejected. It goes to stdout with exit code 0, unlike the usage text after an error.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
    }
    if (argc > 1 && std::string(argv[1]) == "seed")
        return Seed(argc, argv);

    Server::BackendOptions options;
    // The usage text states this default too, so the two have to change together.
    options.port = 8080;
    std::string seedFile;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // A switch that needs a value but stands last matches no branch below and ends up in the
        // final else, hence "unknown or incomplete" there.
        const bool hasValue = i + 1 < argc;
        if (arg == "--port" && hasValue) {
            // The index has already moved on when the message is built, so argv[i] there is the
            // rejected value and not the switch.
            if (!ParsePort(argv[++i], options.port))
                return UsageError("--port needs a number from 0 to 65535, not \"" + std::string(argv[i]) + "\"");
        } else if (arg == "--db" && hasValue)
            options.dbPath = argv[++i];
        else if (arg == "--content" && hasValue)
            options.contentDir = argv[++i];
        else if (arg == "--bind" && hasValue)
            options.bindAddress = argv[++i];
        else if (arg == "--title-data" && hasValue)
            options.titleDataFile = argv[++i];
        else if (arg == "--public-url" && hasValue)
            options.publicBaseUrl = argv[++i];
        else if (arg == "--call-log" && hasValue)
            options.callLogFile = argv[++i];
        else if (arg == "--seed" && hasValue)
            seedFile = argv[++i];
        else if (arg == "--test-faults")
            options.testFaults = true;
        else
            return UsageError("unknown or incomplete switch " + arg);
    }
    if (options.dbPath.empty())
        return UsageError("--db is required");
    // Strips every trailing slash, so "base//" becomes "base". The empty test comes first because
    // back() on an empty string is undefined, and a value made of slashes alone ends up the same
    // as none given.
    while (!options.publicBaseUrl.empty() && options.publicBaseUrl.back() == '/')
        options.publicBaseUrl.pop_back();

    // Every connection is a descriptor: take what the system allows.
    rlimit files{};
    // Raising the soft limit up to the hard one needs no privilege. If either call fails, the
    // service simply runs with the limit it had.
    if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    Server::BackendServer server(options);
    const auto started = server.Start();
    if (!started) {
        std::fprintf(stderr, "mirelo-backend: %s\n", started.error().c_str());
        return 1;
    }
    // The seed goes through the running server, so it can only follow a successful Start. The
    // listening line is printed after it, which lets a waiting script take that line as the sign
    // that the seeded data is in place.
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
    // Stdout is fully buffered when it is a pipe, so without the flush a parent process would not
    // see the line while the service runs.
    std::fflush(stdout);

    while (!gStop)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // Closes every connection whatever its clients do; the writes answered are committed already.
    server.Stop();
    return 0;
}
