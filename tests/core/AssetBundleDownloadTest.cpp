#include "CoreTestSupport.h"

#include "core/AssetBundleBehaviour.h"
#include "core/AssetBundleConst.h"
#include "core/AssetBundleMan.h"
#include "core/AssetBundleRequest.h"
#include "core/IContentBackend.h"
#include "core/IProgress.h"

#include "tests/harness/HeadlessApp.h"
#include "tests/harness/LocalHttpServer.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/io/PlayerPrefs.h"
#include "runtime/Format.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace Talvorin {
namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

PlayFab::PlayFabError BackendError(const std::string& message) {
    PlayFab::PlayFabError error;
    error.Error = static_cast<PlayFab::PlayFabErrorCode>(1134);
    error.ErrorMessage = message;
    return error;
}

// The content server: every key of the build's server tree at /content/<key>.
class ServedContent final : public IContentBackend {
public:
    Testing::LocalHttpServer server;
    std::vector<std::string> keys;
    std::string failKey; // this key's address is refused

    void Serve(const std::string& key, std::string bytes) {
        Testing::LocalHttpServer::Reply reply;
        reply.body = std::move(bytes);
        reply.contentType = "application/octet-stream";
        server.Answer("/content/" + key, reply);
    }
    void ServeFromBuild(const std::string& key) {
        Serve(key, ReadFile(CoreTest::BinaryDir() + "/content-out/server/" + key));
    }

    Engine::Task<Result<std::string, PlayFab::PlayFabError>>
    GetContentDownloadUrl(const std::string& key, int timeoutMs, int retryCount) override {
        keys.push_back(key + " " + std::to_string(timeoutMs) + " " + std::to_string(retryCount));
        if (key.find(failKey) != std::string::npos && !failKey.empty())
            return Engine::FromResult(
                Result<std::string, PlayFab::PlayFabError>::FromError(BackendError("ContentNotFound")));
        return Engine::FromResult(
            Result<std::string, PlayFab::PlayFabError>::FromResult(server.Url("/content/" + key)));
    }
    Engine::Task<std::optional<PlayFab::PlayFabError>> LoginToPlayFab() override {
        return Engine::FromResult(std::optional<PlayFab::PlayFabError>());
    }
    std::optional<AssetBundleManifestPlus> TitleDataManifest() override { return std::nullopt; }
    bool IsClientUpdateAvailable() override { return false; }
    bool PlayerIsInSegment(const std::string&) override { return false; }
    void ResetNewsCooldown() override { ++newsResets; }
    int newsResets = 0;
};

struct DialogLog {
    std::vector<std::string> opened;
    std::vector<float> progress;
    int closed = 0;
};

class RecordingDialogs final : public IBundleDownloadDialogs {
public:
    explicit RecordingDialogs(DialogLog& l) : log(l) {}
    std::shared_ptr<IBundleDownloadDialog> Open(const std::string& description, const std::string& size) override {
        log.opened.push_back(description + " | " + size);
        struct Dialog final : IBundleDownloadDialog {
            DialogLog* log;
            void SetProgress(float p) override { log->progress.push_back(p); }
            void Close() override { ++log->closed; }
        };
        auto dialog = std::make_shared<Dialog>();
        dialog->log = &log;
        return dialog;
    }
    DialogLog& log;
};

class AssetBundleDownloadTest : public ::testing::Test {
protected:
    Testing::HeadlessApp app;
    std::shared_ptr<ServedContent> content = std::make_shared<ServedContent>();
    DialogLog dialog;

    void SetUp() override {
        CoreTest::UseShippedBundles();
        AssetBundleMan::ContentBackend().Set(content);
        AssetBundleMan::DownloadDialogs().Set(std::make_shared<RecordingDialogs>(dialog));
        auto* host = Engine::GameObject::Create("@AssetBundles");
        Engine::Object::DontDestroyOnLoad(host);
        AssetBundleMan::Init(&host->AddComponent<AssetBundleBehaviour>());
    }

    std::string KeyOf(const AssetBundleManifestData& entry) const {
        return "android/" + AssetBundleMan::Manifest().Hash() + "/" + entry.FileName();
    }

    void ServeAll(const std::vector<AssetBundleManifestData>& entries) {
        for (const auto& entry : entries)
            content->ServeFromBuild(KeyOf(entry));
    }

    std::optional<PlayFab::PlayFabError> Download(const std::vector<AssetBundleManifestData>& entries) {
        auto task = AssetBundleMan::DownloadBundlesAsync(entries, AssetBundleMan::Manifest().Hash(), nullptr);
        EXPECT_TRUE(app.RunUntilRealtime([&] { return task.IsCompleted(); }));
        return task.GetResult();
    }
};

TEST_F(AssetBundleDownloadTest, MissingBundlesAreFetchedBehindTheDialogCheckedAndRegistered) {
    auto missing = *AssetBundleMan::GetUnloadedDependenciesForBundle("book07-scenes");
    ASSERT_EQ(missing.size(), 3u);
    ServeAll(missing);
    std::int64_t total = AssetBundleMan::GetDownloadSize(missing);
    EXPECT_GT(total, 0);

    bool succeeded = false, failed = false;
    AssetBundleMan::BundleDownloadFlowAsync(
        missing, [&] { succeeded = true; }, [&] { failed = true; });
    ASSERT_TRUE(app.RunUntilRealtime([&] { return succeeded || failed; }));
    EXPECT_TRUE(succeeded);
    ASSERT_EQ(dialog.opened.size(), 1u);
    EXPECT_NE(dialog.opened[0].find(" | " + Runtime::Format("{0:0.0}", total / 1048576.0) + " MB"), std::string::npos);
    EXPECT_EQ(dialog.closed, 1);
    ASSERT_FALSE(dialog.progress.empty());

    // One address per bundle, each asked with 5000 ms and 3 retries, one bundle at a time.
    ASSERT_EQ(content->keys.size(), 3u);
    EXPECT_EQ(content->keys[0], KeyOf(missing[0]) + " 5000 3");
    for (const auto& entry : missing) {
        EXPECT_TRUE(AssetBundleMan::LoadedBundles().count(entry.Name())) << entry.Name();
        EXPECT_TRUE(AssetBundleMan::IsCached(entry)) << entry.Name();
    }
    EXPECT_TRUE(AssetBundleMan::GetUnloadedDependenciesForBundle("book07-scenes")->empty());
    EXPECT_TRUE(AssetBundleMan::SceneMap().size() > 0);
    bool anyBook07Asset = false;
    for (const auto& [path, data] : AssetBundleMan::AssetMap()) {
        if (data->bundle->name() == "book07" && AssetBundleMan::LoadAsset<TextAsset>(path))
            anyBook07Asset = true;
    }
    EXPECT_TRUE(anyBook07Asset);
}

TEST_F(AssetBundleDownloadTest, AFailedAddressStopsBeforeAnythingChanges) {
    auto missing = *AssetBundleMan::GetUnloadedDependenciesForBundle("book07-scenes");
    ServeAll(missing);
    content->failKey = missing[1].FileName();
    auto error = Download(missing);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->ErrorMessage, "ContentNotFound");
    EXPECT_EQ(content->keys.size(), 2u);
    EXPECT_EQ(content->server.requests().size(), 0u);
    EXPECT_EQ(AssetBundleMan::LoadedBundles().size(), 3u);
}

TEST_F(AssetBundleDownloadTest, AnHttpFailureIsTheDownloadErrorWithTheRequestText) {
    auto missing = *AssetBundleMan::GetUnloadedDependenciesForBundle("book06");
    ASSERT_EQ(missing.size(), 1u); // nothing served: 404
    auto error = Download(missing);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->ErrorMessage, "AssetBundleDownload");
    EXPECT_NE(error->HttpStatus.find("code: $404"), std::string::npos) << error->HttpStatus;
    EXPECT_FALSE(AssetBundleMan::LoadedBundles().count("book06"));
}

TEST_F(AssetBundleDownloadTest, ChecksumFailurePutsBackTheBundleAtItsRegisteredVersion) {
    auto book07 = *AssetBundleMan::Manifest().GetAssetBundleManifestData("book07");
    ServeAll({book07});
    ASSERT_FALSE(Download({book07}));
    ASSERT_TRUE(AssetBundleMan::LoadedBundles().count("book07"));

    // A newer book07 whose file fails its checksum.
    AssetBundleManifestData newer = book07;
    newer.hash = "99999999999999999999999999999999";
    newer.crc = book07.crc ^ 0xFFFFu;
    content->ServeFromBuild(KeyOf(book07));
    content->Serve(KeyOf(newer), ReadFile(CoreTest::BinaryDir() + "/content-out/server/" + KeyOf(book07)));
    auto error = Download({newer});
    ASSERT_TRUE(error);
    EXPECT_EQ(error->ErrorMessage, "CRC Mismatch");

    auto loaded = AssetBundleMan::LoadedBundles().find("book07");
    ASSERT_NE(loaded, AssetBundleMan::LoadedBundles().end());
    ASSERT_TRUE(loaded->second->manifestData);
    EXPECT_EQ(loaded->second->manifestData->Hash(), book07.Hash());
    EXPECT_TRUE(loaded->second->bundle->isLoaded());
}

TEST_F(AssetBundleDownloadTest, ProgressWithNothingToDownloadIsComplete) {
    auto book06 = *AssetBundleMan::Manifest().GetAssetBundleManifestData("book06");
    ServeAll({book06});
    ASSERT_FALSE(Download({book06}));

    struct Last final : IProgress {
        float value = -1;
        void SetProgress(float p) override { value = p; }
    } progress;
    auto batch = std::make_shared<AssetBundleRequest>(&progress, 1);
    batch->AddRequest(content->server.Url("/content/" + KeyOf(book06)), book06);
    EXPECT_EQ(batch->TotalBytes, 0);
    EXPECT_EQ(batch->Progress(), 1.0f);
    EXPECT_EQ(AssetBundleMan::GetDownloadSize({book06}), 0);
}

TEST_F(AssetBundleDownloadTest, BackgroundUpdateAcceptsANewerManifestAndStoresIt) {
    AssetBundleManifestPlus newer = AssetBundleMan::Manifest();
    newer.hash = "abcdefabcdefabcdefabcdefabcdef12";
    newer.build += 1;
    const auto& current = AssetBundleMan::Manifest();
    for (const auto& entry : newer.GetBackgroundDownloadData())
        content->ServeFromBuild("android/" + current.Hash() + "/" + entry.FileName());
    // The content key names the new build's folder.
    for (const auto& entry : newer.GetBackgroundDownloadData())
        content->Serve(
            "android/" + newer.hash + "/" + entry.FileName(),
            ReadFile(CoreTest::BinaryDir() + "/content-out/server/android/" + current.Hash() + "/" + entry.FileName()));

    auto refused = AssetBundleMan::UpdateBackgroundContent(AssetBundleMan::Manifest());
    ASSERT_TRUE(app.RunUntilRealtime([&] { return refused.IsCompleted(); }, 10));
    ASSERT_TRUE(refused.GetResult());
    EXPECT_EQ(refused.GetResult()->ErrorMessage, "Manifest hashes match. No new content available.");
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey(AssetBundleConst::kManifestKey));

    auto update = AssetBundleMan::UpdateBackgroundContent(newer);
    ASSERT_TRUE(app.RunUntilRealtime([&] { return update.IsCompleted(); }));
    EXPECT_FALSE(update.GetResult());
    EXPECT_EQ(AssetBundleMan::Manifest().Hash(), newer.hash);
    EXPECT_EQ(Engine::PlayerPrefs::GetString(AssetBundleConst::kManifestKey), AssetBundleManifestPlus::Write(newer));
    EXPECT_EQ(content->newsResets, 1);
    EXPECT_TRUE(AssetBundleMan::LoadedBundles().count("misc"));
}

TEST_F(AssetBundleDownloadTest, ForegroundCheckAtMostEveryThirtyMinutesOutsideTitleAndLoading) {
    auto* host = AssetBundleMan::Behaviour();
    Engine::SceneManager::RegisterScene("title", [](Engine::Scene&) {});
    Engine::SceneManager::RegisterScene("story", [](Engine::Scene&) {});
    Engine::SceneManager::LoadScene("title");
    app.StepFrames(1);
    app.Pause();
    app.Resume();
    EXPECT_EQ(host->LastCheck(), Runtime::DateTime::MinValue);

    Engine::SceneManager::LoadScene("story");
    app.StepFrames(1);
    app.Pause();
    app.Resume();
    auto first = host->LastCheck();
    EXPECT_NE(first, Runtime::DateTime::MinValue);
    app.AdvanceWallTime(Runtime::TimeSpan::FromMinutes(10));
    app.Pause();
    app.Resume();
    EXPECT_EQ(host->LastCheck(), first);
    app.AdvanceWallTime(Runtime::TimeSpan::FromMinutes(21));
    app.Pause();
    app.Resume();
    EXPECT_NE(host->LastCheck(), first);

    AssetBundleMan::PauseUpdateCheck(true);
    auto paused = host->LastCheck();
    app.AdvanceWallTime(Runtime::TimeSpan::FromDays(30));
    app.Pause();
    app.Resume();
    EXPECT_EQ(host->LastCheck(), paused);
}

} // namespace
} // namespace Talvorin
