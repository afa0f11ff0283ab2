#include "EmbeddedBackend.h"

#include <fstream>

#include "sdk/playfab/PlayFabSettings.h"
#include "server/BackendServer.h"
#include "server/StoreCheck.h"

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/HttpClient.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace Talvorin {

namespace fs = std::filesystem;

EmbeddedBackend::EmbeddedBackend() = default;

EmbeddedBackend::~EmbeddedBackend() { Stop(); }

std::string EmbeddedBackend::FindContentDir() {
    std::vector<fs::path> candidates;
    if (const char* env = std::getenv("MIRELO_CONTENT_DIR"); env && *env)
        candidates.emplace_back(env);
#ifdef MIRELO_CONTENT_OUT_DIR
    candidates.emplace_back(MIRELO_CONTENT_OUT_DIR);
#endif
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec)
        candidates.push_back(exe.parent_path() / "content");
    for (const auto& dir : candidates) {
        if (fs::is_directory(dir / "server", ec))
            return dir.string();
    }
    return {};
}

bool EmbeddedBackend::Start(const std::string& dataDir, const std::string& contentDir, std::string& error) {
    Server::BackendOptions options;
    options.port = 0;
    options.bindAddress = "127.0.0.1";
    options.dbPath = (fs::path(dataDir) / kDatabaseFileName).string();
    if (!contentDir.empty()) {
        options.contentDir = (fs::path(contentDir) / "server").string();
        std::error_code ec;
        auto titleData = fs::path(contentDir) / "title-data.json";
        if (fs::exists(titleData, ec))
            options.titleDataFile = titleData.string();
    }
    // A handful of connections: this process is the only client.
    options.threads = 4;
    KeepDamagedDatabaseAside(options.dbPath);
    mServer = std::make_unique<Server::BackendServer>(options);
    auto started = mServer->Start();
    if (!started) {
        // The game goes on without its service (a full disk, an unwritable folder): every call
        // then fails as a connection error, and the retry loop offers the player a retry.
        error = started.error();
        mServer.reset();
        PlayFab::PlayFabSettings::SetBaseUrl(RefusingAddress());
        Engine::Debug::LogError("The embedded backend did not start: " + error +
                                "; the game goes on without it and reports a connection error");
        return false;
    }
    PlayFab::PlayFabSettings::SetBaseUrl(mServer->BaseUrl());
    if (!contentDir.empty())
        SeedNews(fs::path(contentDir) / "news.json");
    return true;
}

void EmbeddedBackend::SeedNews(const std::filesystem::path& file) {
    std::error_code ec;
    if (!fs::exists(file, ec))
        return;
    std::ifstream in(file, std::ios::binary);
    const auto news = nlohmann::json::parse(in, nullptr, false);
    if (!news.is_array()) {
        Engine::Debug::LogError("The sample news " + file.string() + " is not a list; none are seeded");
        return;
    }
    // Seeding replaces items of the same id, so every start shows the shipped news.
    if (auto seeded = mServer->ApplySeed(nlohmann::json{{"news", news}}); !seeded)
        Engine::Debug::LogError("The sample news could not be seeded: " + seeded.error());
}

// A loopback port bound and held without listening: nothing else can take it, and every
// connection to it is refused at once, which the client reports as an unreachable service.
std::string EmbeddedBackend::RefusingAddress() {
    if (mRefusingSocket < 0) {
        mRefusingSocket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (mRefusingSocket < 0 || ::bind(mRefusingSocket, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            ::getsockname(mRefusingSocket, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            Engine::Debug::LogWarning("No loopback port could be held for the missing backend");
            return "http://127.0.0.1:9";
        }
        mRefusingPort = ntohs(address.sin_port);
    }
    return "http://127.0.0.1:" + std::to_string(mRefusingPort);
}

void EmbeddedBackend::KeepDamagedDatabaseAside(const std::string& dbPath) {
    std::string detail;
    const auto health = Server::StoreCheck::Inspect(dbPath, detail);
    if (health == Server::StoreHealth::Unreachable) {
        Engine::Debug::LogWarning("The backend database " + dbPath + " cannot be checked: " + detail);
        return;
    }
    if (health != Server::StoreHealth::Damaged)
        return;
    auto aside = Engine::Files::KeepAside(dbPath);
    if (!aside) {
        Engine::Debug::LogError("The backend database " + dbPath + " is damaged (" + detail +
                                ") and cannot be kept aside: " + aside.error());
        return;
    }
    // Its journal belongs to the damaged file: a fresh database must never replay it.
    for (const char* suffix : {"-wal", "-shm"}) {
        const std::string companion = dbPath + suffix;
        if (!Engine::Files::Exists(companion))
            continue;
        if (auto kept = Engine::Files::KeepAside(companion); !kept)
            Engine::Debug::LogError("Cannot keep aside " + companion + ": " + kept.error());
    }
    Engine::Debug::LogError("The backend database " + dbPath + " is damaged (" + detail + "); kept aside as " + *aside +
                            ", the embedded backend starts on a fresh one and this device's records are uploaded "
                            "again at the next login");
}

void EmbeddedBackend::Stop() {
    if (mRefusingSocket >= 0) {
        ::close(mRefusingSocket);
        mRefusingSocket = -1;
    }
    if (mServer) {
        // The server's stop waits for every open connection: let go of the client's idle ones.
        if (!Engine::HttpClient::Instance().CloseIdleConnections())
            Engine::Debug::LogWarning("Backend stops with requests in flight; their connections end with it");
        mServer->Stop();
        mServer.reset();
    }
}

std::string EmbeddedBackend::BaseUrl() const { return mServer ? mServer->BaseUrl() : std::string(); }

} // namespace Talvorin
