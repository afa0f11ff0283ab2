/*
 * Drives the bundle downloader against a local content server and checks fetching, registration,
 * failure handling, background updates and the repair of damaged shipped files. A test decides
 * what the server offers under which key, starts a task and runs the application until the task
 * completes. The state it then reads is kept statically by AssetBundleMan: the manifest, the
 * loaded bundles and the asset map. The backend and the dialogs must be set before Init. Downloads
 * return an optional error, so an empty result means success.
 */
#include "CoreTestSupport.h"

#include "core/bundles/AssetBundleBehaviour.h"
#include "core/bundles/AssetBundleConst.h"
#include "core/bundles/AssetBundleMan.h"
#include "core/bundles/AssetBundleRequest.h"
#include "core/bundles/IProgress.h"
#include "core/seams/IContentBackend.h"

#include "tests/harness/HeadlessApp.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/io/PlayerPrefs.h"
#include "runtime/Format.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace Talvorin {
namespace {

// Outlives the dialogs themselves, so a test can still read what was shown after the dialog has
// closed.
struct DialogLog {
    std::vector<std::string> opened;
    std::vector<float> progress;
    int closed = 0;
};

// Opens dialogs that do nothing but write to the log they were given, which must outlive them.
class RecordingDialogs final : public IBundleDownloadDialogs {
public:
    explicit RecordingDialogs(DialogLog& l) : log(l) {}
    std::shared_ptr<IBundleDownloadDialog> Open(const std::string& description, const std::string& size) override {
        // Joins description and size into one string, with a separator that the size check
        // searches for.
        log.opened.push_back(description + " | " + size);
        struct Dialog final : IBundleDownloadDialog {
            // A local struct cannot reach the members of the enclosing object, so the log is
            // passed in as a pointer.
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
    std::shared_ptr<CoreTest::ServedContent> content = std::make_shared<CoreTest::ServedContent>();
    DialogLog dialog;

    void SetUp() override {
        CoreTest::UseShippedBundles();
        AssetBundleMan::ContentBackend().Set(content);
        AssetBundleMan::DownloadDialogs().Set(std::make_shared<RecordingDialogs>(dialog));
        auto* host = Engine::GameObject::Create("@AssetBundles");
        // Keeps the host alive across scene loads, which the foreground check test performs while
        // it goes on using the behaviour.
        Engine::Object::DontDestroyOnLoad(host);
        AssetBundleMan::Init(&host->AddComponent<AssetBundleBehaviour>());
    }

    // The key joins the platform, the manifest hash and the file name. The manifest in use at the
    // time of the call is taken, so the same entry gives another key once an update has been
    // accepted.
    std::string KeyOf(const AssetBundleManifestData& entry) const {
        return "android/" + AssetBundleMan::Manifest().Hash() + "/" + entry.FileName();
    }

    void ServeAll(const std::vector<AssetBundleManifestData>& entries) {
        for (const auto& entry : entries)
            content->ServeFromBuild(KeyOf(entry));
    }

    // Runs one download to its end without a progress receiver. An empty result is success, which
    // is why tests write ASSERT_FALSE around it.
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
    // Measured before the download, because a cached bundle no longer counts towards the size.
    std::int64_t total = AssetBundleMan::GetDownloadSize(missing);
    EXPECT_GT(total, 0);

    bool succeeded = false, failed = false;
    AssetBundleMan::BundleDownloadFlowAsync(
        missing, [&] { succeeded = true; }, [&] { failed = true; });
    // Waits for either callback, so a failed download ends the wait at once and does not run into
    // the time limit.
    ASSERT_TRUE(app.RunUntilRealtime([&] { return succeeded || failed; }));
    EXPECT_TRUE(succeeded);
    ASSERT_EQ(dialog.opened.size(), 1u);
    // The size is shown in units of 1048576 bytes with one decimal: 3670016 bytes would read "3.5
    // MB".
    EXPECT_NE(dialog.opened[0].find(" | " + Runtime::Format("{0:0.0}", total / 1048576.0) + " MB"), std::string::npos);
    EXPECT_EQ(dialog.closed, 1);
    ASSERT_FALSE(dialog.progress.empty());

    // One address per bundle, each asked with 5000 ms and 3 retries, one bundle at a time.
    ASSERT_EQ(content->keys.size(), 3u);
    // The recorded string is the key followed by the timeout and the retry count.
    EXPECT_EQ(content->keys[0], KeyOf(missing[0]) + " 5000 3");
    for (const auto& entry : missing) {
        EXPECT_TRUE(AssetBundleMan::LoadedBundles().count(entry.Name())) << entry.Name();
        EXPECT_TRUE(AssetBundleMan::IsCached(entry)) << entry.Name();
    }
    EXPECT_TRUE(AssetBundleMan::GetUnloadedDependenciesForBundle("book07-scenes")->empty());
    EXPECT_TRUE(AssetBundleMan::SceneMap().size() > 0);
    bool anyBook07Asset = false;
    for (const auto& [path, data] : AssetBundleMan::AssetMap()) {
        // Being listed in the map is not enough. An asset of the new bundle must really load.
        if (data->bundle->name() == "book07" && AssetBundleMan::LoadAsset<TextAsset>(path))
            anyBook07Asset = true;
    }
    EXPECT_TRUE(anyBook07Asset);
}

TEST_F(AssetBundleDownloadTest, AFailedAddressStopsBeforeAnythingChanges) {
    auto missing = *AssetBundleMan::GetUnloadedDependenciesForBundle("book07-scenes");
    ServeAll(missing);
    // The second of the three addresses fails. Two keys are asked for, the third is not, and the
    // server gets no request, so all addresses are collected before the first download starts.
    content->failKey = missing[1].FileName();
    auto error = Download(missing);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->ErrorMessage, "ContentNotFound");
    EXPECT_EQ(content->keys.size(), 2u);
    EXPECT_EQ(content->server.requests().size(), 0u);
    // The three bundles that were loaded at the start are still the whole set.
    EXPECT_EQ(AssetBundleMan::LoadedBundles().size(), 3u);
}

TEST_F(AssetBundleDownloadTest, AnHttpFailureIsTheDownloadErrorWithTheRequestText) {
    auto missing = *AssetBundleMan::GetUnloadedDependenciesForBundle("book06");
    ASSERT_EQ(missing.size(), 1u); // nothing served: 404
    auto error = Download(missing);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->ErrorMessage, "AssetBundleDownload");
    // The request's own error text is carried in HttpStatus, while ErrorMessage names the kind of
    // failure.
    EXPECT_NE(error->HttpStatus.find("code: $404"), std::string::npos) << error->HttpStatus;
    EXPECT_FALSE(AssetBundleMan::LoadedBundles().count("book06"));
}

TEST_F(AssetBundleDownloadTest, ChecksumFailurePutsBackTheBundleAtItsRegisteredVersion) {
    auto book07 = *AssetBundleMan::Manifest().GetAssetBundleManifestData("book07");
    ServeAll({book07});
    // The good version must be registered first, since the rest of the test is about getting it
    // back.
    ASSERT_FALSE(Download({book07}));
    ASSERT_TRUE(AssetBundleMan::LoadedBundles().count("book07"));

    // A newer book07 whose file fails its checksum.
    AssetBundleManifestData newer = book07;
    newer.hash = "99999999999999999999999999999999";
    // Flipping the low 16 bits gives a checksum that cannot equal the real one: 0x12345678 would
    // become 0x1234A987.
    newer.crc = book07.crc ^ 0xFFFFu;
    content->ServeFromBuild(KeyOf(book07));
    // Serves the intact bytes of the old file under the new key, so the download itself works and
    // the checksum is what fails.
    content->Serve(KeyOf(newer), CoreTest::ReadFile(CoreTest::BinaryDir() + "/content-out/server/" + KeyOf(book07)));
    auto error = Download({newer});
    ASSERT_TRUE(error);
    EXPECT_EQ(error->ErrorMessage, "CRC Mismatch");

    auto loaded = AssetBundleMan::LoadedBundles().find("book07");
    ASSERT_NE(loaded, AssetBundleMan::LoadedBundles().end());
    ASSERT_TRUE(loaded->second->manifestData);
    // The registered entry must be the old one with its old hash, not the newer data that was
    // refused.
    EXPECT_EQ(loaded->second->manifestData->Hash(), book07.Hash());
    EXPECT_TRUE(loaded->second->bundle->isLoaded());
}

TEST_F(AssetBundleDownloadTest, ProgressWithNothingToDownloadIsComplete) {
    auto book06 = *AssetBundleMan::Manifest().GetAssetBundleManifestData("book06");
    ServeAll({book06});
    ASSERT_FALSE(Download({book06}));

    struct Last final : IProgress {
        // Starts at -1, which is outside the progress range.
        float value = -1;
        void SetProgress(float p) override { value = p; }
    } progress;
    auto batch = std::make_shared<AssetBundleRequest>(&progress, 1);
    batch->AddRequest(content->server.Url("/content/" + KeyOf(book06)), book06);
    // The bundle is already cached, so the batch has no bytes to fetch. Its progress must be 1 in
    // that case, where dividing 0 by 0 would give no usable number.
    EXPECT_EQ(batch->TotalBytes, 0);
    EXPECT_EQ(batch->Progress(), 1.0f);
    EXPECT_EQ(AssetBundleMan::GetDownloadSize({book06}), 0);
}

TEST_F(AssetBundleDownloadTest, BackgroundUpdateAcceptsANewerManifestAndStoresIt) {
    // A copy, so changing its hash and build leaves the manifest in use as it is.
    AssetBundleManifestPlus newer = AssetBundleMan::Manifest();
    newer.hash = "abcdefabcdefabcdefabcdefabcdef12";
    newer.build += 1;
    // A reference to the manifest in use, needed for building the keys before the update replaces
    // that manifest.
    const auto& current = AssetBundleMan::Manifest();
    for (const auto& entry : newer.GetBackgroundDownloadData())
        content->ServeFromBuild("android/" + current.Hash() + "/" + entry.FileName());
    // The content key names the new build's folder.
    for (const auto& entry : newer.GetBackgroundDownloadData())
        content->Serve("android/" + newer.hash + "/" + entry.FileName(),
                       CoreTest::ReadFile(CoreTest::BinaryDir() + "/content-out/server/android/" + current.Hash() +
                                          "/" + entry.FileName()));

    // Offers the manifest that is already in use. Equal hashes are answered with an error, and
    // nothing is stored in the preferences.
    auto refused = AssetBundleMan::UpdateBackgroundContent(AssetBundleMan::Manifest());
    ASSERT_TRUE(app.RunUntilRealtime([&] { return refused.IsCompleted(); }, 10));
    ASSERT_TRUE(refused.GetResult());
    EXPECT_EQ(refused.GetResult()->ErrorMessage, "Manifest hashes match. No new content available.");
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey(AssetBundleConst::kManifestKey));

    auto update = AssetBundleMan::UpdateBackgroundContent(newer);
    ASSERT_TRUE(app.RunUntilRealtime([&] { return update.IsCompleted(); }));
    EXPECT_FALSE(update.GetResult());
    EXPECT_EQ(AssetBundleMan::Manifest().Hash(), newer.hash);
    // The accepted manifest is stored in its written form, so it must match the text Write
    // produces for it.
    EXPECT_EQ(Engine::PlayerPrefs::GetString(AssetBundleConst::kManifestKey), AssetBundleManifestPlus::Write(newer));
    EXPECT_EQ(content->newsResets, 1);
    EXPECT_TRUE(AssetBundleMan::LoadedBundles().count("misc"));
}

TEST_F(AssetBundleDownloadTest, ForegroundCheckAtMostEveryThirtyMinutesOutsideTitleAndLoading) {
    auto* host = AssetBundleMan::Behaviour();
    // Empty scenes are enough, because the check goes by the name of the active scene.
    Engine::SceneManager::RegisterScene("title", [](Engine::Scene&) {});
    Engine::SceneManager::RegisterScene("story", [](Engine::Scene&) {});
    Engine::SceneManager::LoadScene("title");
    app.StepFrames(1);
    app.Pause();
    app.Resume();
    // The last check still has its initial value, as resuming on the title does not count as a
    // check.
    EXPECT_EQ(host->LastCheck(), Runtime::DateTime::MinValue);

    Engine::SceneManager::LoadScene("story");
    app.StepFrames(1);
    app.Pause();
    app.Resume();
    auto first = host->LastCheck();
    EXPECT_NE(first, Runtime::DateTime::MinValue);
    // Ten minutes after the first check nothing happens. Another 21 make 31 minutes, which passes
    // the limit of 30, and the time of the check changes.
    app.AdvanceWallTime(Runtime::TimeSpan::FromMinutes(10));
    app.Pause();
    app.Resume();
    EXPECT_EQ(host->LastCheck(), first);
    app.AdvanceWallTime(Runtime::TimeSpan::FromMinutes(21));
    app.Pause();
    app.Resume();
    EXPECT_NE(host->LastCheck(), first);

    // With checking paused, even 30 days do not lead to a new check.
    AssetBundleMan::PauseUpdateCheck(true);
    auto paused = host->LastCheck();
    app.AdvanceWallTime(Runtime::TimeSpan::FromDays(30));
    app.Pause();
    app.Resume();
    EXPECT_EQ(host->LastCheck(), paused);
}

} // namespace
} // namespace Talvorin

namespace Talvorin {
namespace {

// A shipped bundle whose file is not the one the build named is never loaded: it is logged as
// damaged and fetched again from the content server, like a damaged cached copy.
TEST(DamagedShippedBundleTest, IsLoggedLeftUnloadedAndFetchedAgain) {
    namespace fs = std::filesystem;
    const std::string shipped = CoreTest::BinaryDir() + "/apps/mirelo/StreamingAssets";
    // Read directly from the built-in text, because the names are needed before any application or
    // bundle manager has been set up.
    const auto manifest = *AssetBundleManifestPlus::Read(AssetBundleConst::kDefaultManifest(), "built-in");
    const auto core = *manifest.GetAssetBundleManifestData("core");
    const auto misc = *manifest.GetAssetBundleManifestData("misc");

    // Four ways in which a file can differ from the one the build named. Each function gets the
    // path of the private copy and changes it in place.
    const struct {
        const char* what;
        std::function<void(const fs::path&)> damage;
    } cases[] = {
        {"garbled",
         [](const fs::path& file) {
             // Inverts 64 bytes in the middle. Inversion changes every one of them, while the
             // length of the file stays the same, so a size check alone would not notice.
             std::string bytes = CoreTest::ReadFile(file.string());
             for (std::size_t i = bytes.size() / 2; i < bytes.size() / 2 + 64; ++i)
                 bytes[i] = static_cast<char>(~bytes[i]);
             std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
         }},
        {"truncated", [](const fs::path& file) { fs::resize_file(file, fs::file_size(file) / 2); }},
        {"removed", [](const fs::path& file) { fs::remove(file); }},
        {"another bundle under its name",
         [&](const fs::path& file) {
             // This file is a sound bundle, but not the one its name promises, so being able to
             // open it is not proof enough.
             fs::copy_file(shipped + "/android/" + misc.FileName(), file, fs::copy_options::overwrite_existing);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Created anew for each case, so every kind of damage gets an application of its own.
        Testing::HeadlessApp app;
        // The damage must be done before Init below, which is where the shipped files are loaded
        // and checked.
        c.damage(CoreTest::UseShippedCopy(fs::path(app.DataPath()) / "StreamingAssets", core.FileName()));
        auto content = std::make_shared<CoreTest::ServedContent>();
        AssetBundleMan::ContentBackend().Set(content);
        auto* host = Engine::GameObject::Create("@AssetBundles");
        Engine::Object::DontDestroyOnLoad(host);
        AssetBundleMan::Init(&host->AddComponent<AssetBundleBehaviour>());

        EXPECT_FALSE(AssetBundleMan::LoadedBundles().count("core"));
        // One damaged file must not keep the other shipped bundles from loading.
        EXPECT_TRUE(AssetBundleMan::LoadedBundles().count("misc"));
        ASSERT_EQ(AssetBundleMan::DamagedShippedBundles().size(), 1u);
        EXPECT_EQ(app.Logs().Count(Engine::LogType::Error, "Shipped asset bundle " + core.FileName() + " is damaged"),
                  1);

        // Not to be had: the list stays, for the title screen's retry.
        content->failKey = core.FileName();
        auto refused = AssetBundleMan::FetchDamagedShippedBundles();
        ASSERT_TRUE(app.RunUntilRealtime([&] { return refused.IsCompleted(); }));
        // A refused fetch returns its error and leaves the bundle on the damaged list, so the same
        // call can be made again.
        EXPECT_TRUE(refused.GetResult());
        EXPECT_EQ(AssetBundleMan::DamagedShippedBundles().size(), 1u);

        content->failKey.clear();
        content->ServeFromBuild("android/" + manifest.Hash() + "/" + core.FileName());
        auto fetched = AssetBundleMan::FetchDamagedShippedBundles();
        ASSERT_TRUE(app.RunUntilRealtime([&] { return fetched.IsCompleted(); }));
        EXPECT_FALSE(fetched.GetResult());
        EXPECT_TRUE(AssetBundleMan::DamagedShippedBundles().empty());
        EXPECT_TRUE(AssetBundleMan::LoadedBundles().count("core"));
        // The repaired copy sits in the cache, and the damaged shipped file is not written over by
        // the test.
        EXPECT_TRUE(AssetBundleMan::IsCached(core));
        // Loading an asset confirms that the contents of the fetched bundle are registered, not
        // just its name.
        EXPECT_TRUE(AssetBundleMan::LoadAsset<TextAsset>("Assets/appdata/Tuning/AppTuningData.asset"));
    }
}

} // namespace
} // namespace Talvorin
