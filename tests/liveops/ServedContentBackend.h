/*
 * Records each requested key and completes at once with the server's URL for it, while the
 * remaining calls give fixed, empty answers.
 */
#pragma once
// A content backend whose download addresses point at a local test server, one path per key.

#include <string>
#include <vector>

#include "core/seams/IContentBackend.h"
#include "tests/harness/LocalHttpServer.h"

namespace LiveOpsTest {

class ServedContentBackend final : public Talvorin::IContentBackend {
public:
    // Keeps only a reference, so the server must outlive this backend.
    explicit ServedContentBackend(Testing::LocalHttpServer& server) : mServer(server) {}
    std::vector<std::string> asked;
    Engine::Task<Talvorin::Result<std::string, PlayFab::PlayFabError>> GetContentDownloadUrl(const std::string& key,
                                                                                             int, int) override {
        // Repeated keys are kept too, in call order, so a test can detect a second request.
        asked.push_back(key);
        co_return Talvorin::Result<std::string, PlayFab::PlayFabError>(mServer.Url("/" + key));
    }
    Engine::Task<std::optional<PlayFab::PlayFabError>> LoginToPlayFab() override { co_return std::nullopt; }
    std::optional<Talvorin::AssetBundleManifestPlus> TitleDataManifest() override { return std::nullopt; }
    bool IsClientUpdateAvailable() override { return false; }
    bool PlayerIsInSegment(const std::string&) override { return false; }
    void ResetNewsCooldown() override {}

private:
    Testing::LocalHttpServer& mServer;
};

} // namespace LiveOpsTest
