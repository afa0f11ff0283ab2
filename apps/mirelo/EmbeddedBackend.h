#pragma once
// The backend service started inside the game's process on a free loopback port, its SQLite
// file in the data folder, serving the content build's server tree and title data.
#include <filesystem>
#include <memory>
#include <string>

namespace Server {
class BackendServer;
}

namespace Talvorin {

class EmbeddedBackend {
public:
    EmbeddedBackend();
    ~EmbeddedBackend();
    EmbeddedBackend(const EmbeddedBackend&) = delete;
    EmbeddedBackend& operator=(const EmbeddedBackend&) = delete;

    // The content build's output: MIRELO_CONTENT_DIR when set, else the folder compiled in,
    // else "<executable's folder>/content". Empty when none of them holds a server tree.
    static std::string FindContentDir();

    static constexpr const char* kDatabaseFileName = "backend.sqlite";

    // Starts the service and points the backend client at it. A damaged database file is kept
    // aside first and the service starts on a fresh one. When it cannot start at all: false with
    // the reason, logged, and the client points at no service, so the game can go on and every
    // backend call fails as a connection error.
    bool Start(const std::string& dataDir, const std::string& contentDir, std::string& error);
    void Stop();
    std::string BaseUrl() const;

private:
    // The content's title news ("news.json"), seeded into the database at every start.
    void SeedNews(const std::filesystem::path& file);
    static void KeepDamagedDatabaseAside(const std::string& dbPath);
    std::string RefusingAddress();

    std::unique_ptr<Server::BackendServer> mServer;
    int mRefusingSocket = -1;
    int mRefusingPort = 0;
};

} // namespace Talvorin
