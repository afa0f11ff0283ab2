#include "EmbeddedBackend.h"

#include "sdk/playfab/PlayFabSettings.h"
#include "server/BackendServer.h"

#include "engine/core/Log.h"
#include "engine/io/HttpClient.h"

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
    options.dbPath = (fs::path(dataDir) / "backend.sqlite").string();
    if (!contentDir.empty()) {
        options.contentDir = (fs::path(contentDir) / "server").string();
        std::error_code ec;
        auto titleData = fs::path(contentDir) / "title-data.json";
        if (fs::exists(titleData, ec))
            options.titleDataFile = titleData.string();
    }
    // A handful of connections: this process is the only client.
    options.threads = 4;
    mServer = std::make_unique<Server::BackendServer>(options);
    auto started = mServer->Start();
    if (!started) {
        error = started.error();
        mServer.reset();
        return false;
    }
    PlayFab::PlayFabSettings::SetBaseUrl(mServer->BaseUrl());
    return true;
}

void EmbeddedBackend::Stop() {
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
