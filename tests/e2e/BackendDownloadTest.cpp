// The game's content delivery against the real backend service, started in-process on a
// loopback port and serving the content build's server tree.
#include "BackendContentSource.h"
#include "EmbeddedBackend.h"

#include "core/bundles/AssetBundleBehaviour.h"
#include "core/bundles/AssetBundleMan.h"
#include "core/seams/IContentBackend.h"

#include "tests/harness/HeadlessApp.h"

#include "engine/core/GameObject.h"
#include "engine/io/Device.h"
#include "engine/io/Files.h"
#include "sdk/playfab/PlayFabClientAPI.h"
#include "sdk/playfab/PlayFabSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

namespace Talvorin {
namespace {

// Runs the game's client calls and bundle downloads against a backend embedded in the test
// process. One test keeps the backend from starting and expects the login to fail as unavailable;
// the other starts it, logs in, plugs in the content source and counting dialogs, initializes the
// bundle manager and downloads what is missing. That order is needed, because each step relies on
// the one before. Replies arrive through callbacks, so the tests run frames in real time until a
// flag or an error is set.
class CountingDialogs final : public IBundleDownloadDialogs {
public:
    int opened = 0;
    int closed = 0;
    float lastProgress = 0;
    std::shared_ptr<IBundleDownloadDialog> Open(const std::string&, const std::string&) override {
        ++opened;
        struct Dialog final : IBundleDownloadDialog {
            // A plain pointer back to the counter, set right after creation. The counting object
            // must outlive the dialogs it hands out; the test's shared pointer sees to that.
            CountingDialogs* owner;
            void SetProgress(float p) override { owner->lastProgress = p; }
            void Close() override { ++owner->closed; }
        };
        auto dialog = std::make_shared<Dialog>();
        dialog->owner = this;
        return dialog;
    }
};

// Members are destroyed in reverse order, so the backend goes down while the app and its data
// folder still exist.
class BackendDownloadTest : public ::testing::Test {
protected:
    Testing::HeadlessApp app;
    EmbeddedBackend backend;
};

// Without its service the game's calls fail as an unreachable service, which the retry loop
// answers with its connection-error dialog.
TEST_F(BackendDownloadTest, ABackendThatCannotStartLeavesCallsUnreachable) {
    // Writes to /dev/full fail as on a full disk, so a database file that links to it cannot be
    // created.
    std::filesystem::create_symlink("/dev/full", std::filesystem::path(app.DataPath()) / "backend.sqlite");
    std::string error;
    EXPECT_FALSE(backend.Start(app.DataPath(), "", error));
    EXPECT_FALSE(error.empty());

    // Stays empty until the error callback runs. The success callback does nothing, so an
    // unexpected login would leave the wait below to run out.
    std::optional<PlayFab::PlayFabError> failure;
    PlayFab::PlayFabClientAPI::LoginWithAndroidDeviceID(
        PlayFab::ClientModels::LoginWithAndroidDeviceIDRequest{}, [](const PlayFab::ClientModels::LoginResult&) {},
        [&](const PlayFab::PlayFabError& e) { failure = e; });
    ASSERT_TRUE(app.RunUntilRealtime([&] { return failure.has_value(); }));
    EXPECT_EQ(failure->Error, PlayFab::PlayFabErrorCode::ServiceUnavailable) << failure->ErrorMessage;
}

TEST_F(BackendDownloadTest, AMissingBundleComesFromTheBackendsContentAddress) {
    // Tests run in the build folder; MIRELO_BINARY_DIR names it when run by hand elsewhere.
    const char* env = std::getenv("MIRELO_BINARY_DIR");
    // A variable that is set but empty counts as unset, and the current folder is used.
    std::string binary = env && *env ? env : ".";
    Engine::Files::SetStreamingAssetsPath(binary + "/apps/mirelo/StreamingAssets");
    std::string error;
    ASSERT_TRUE(backend.Start(app.DataPath(), binary + "/content-out", error)) << error;

    bool loggedIn = false, loginFailed = false;
    PlayFab::ClientModels::LoginWithAndroidDeviceIDRequest login;
    login.AndroidDeviceId = Engine::Device::DeviceId();
    // The backend starts on a new data folder that knows no such device, so the login has to
    // create the account.
    login.CreateAccount = true;
    PlayFab::PlayFabClientAPI::LoginWithAndroidDeviceID(
        login, [&](const PlayFab::ClientModels::LoginResult&) { loggedIn = true; },
        [&](const PlayFab::PlayFabError&) { loginFailed = true; });
    // Either callback ends the wait, so a refused login fails at the next assertion instead of
    // using up the time limit.
    ASSERT_TRUE(app.RunUntilRealtime([&] { return loggedIn || loginFailed; }));
    ASSERT_TRUE(loggedIn);

    auto dialogs = std::make_shared<CountingDialogs>();
    // The content source and the dialogs are set before Init, so they are in place when the
    // download flow needs them.
    AssetBundleMan::ContentBackend().Set(std::make_shared<BackendContentSource>());
    AssetBundleMan::DownloadDialogs().Set(dialogs);
    auto* host = Engine::GameObject::Create("@AssetBundles");
    // The host carries the behaviour handed to Init, so it must survive scene changes.
    Engine::Object::DontDestroyOnLoad(host);
    AssetBundleMan::Init(&host->AddComponent<AssetBundleBehaviour>());

    auto missing = AssetBundleMan::GetUnloadedDependenciesForBundle("book06-scenes");
    // The result may hold no value, so it is checked before its size is read and it is passed to
    // the download.
    ASSERT_TRUE(missing);
    ASSERT_EQ(missing->size(), 2u); // book06 and its scenes; core and misc ship
    bool done = false, failed = false;
    AssetBundleMan::BundleDownloadFlowAsync(
        *missing, [&] { done = true; }, [&] { failed = true; });
    ASSERT_TRUE(app.RunUntilRealtime([&] { return done || failed; }));
    EXPECT_TRUE(done);
    // Two bundles are downloaded under one dialog, which opens once and closes once.
    EXPECT_EQ(dialogs->opened, 1);
    EXPECT_EQ(dialogs->closed, 1);

    EXPECT_TRUE(AssetBundleMan::LoadedBundles().count("book06"));
    EXPECT_TRUE(AssetBundleMan::LoadedBundles().count("book06-scenes"));
    // Counts the assets of the scenes bundle that load as text. Entries that give no text asset
    // are skipped, so one that loads is enough to show that the downloaded bundle can be read.
    int loaded = 0;
    for (const auto& [path, data] : AssetBundleMan::AssetMap()) {
        if (data->bundle->name() == "book06-scenes" && AssetBundleMan::LoadAsset<TextAsset>(path))
            ++loaded;
    }
    EXPECT_GT(loaded, 0);
    EXPECT_FALSE(AssetBundleMan::SceneMap().empty());
}

} // namespace
} // namespace Talvorin
