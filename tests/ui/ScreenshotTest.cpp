// Draws the main menu and an open dialog with the sample content's art into PNG files in the
// build folder (screens/), so the layout can be looked at.

#include "UiTestSupport.h"

#include "engine/core/SceneManager.h"
#include "tests/support/ShippedContent.h"
#include "tools/video/SampleVideo.h"
#include "ui/MenuScreenSetup.h"
#include "ui/MessageBox.h"
#include "ui/PurchaseFlow.h"
#include "ui/UIAssetPaths.h"
#include "ui/UIFullScreenVideoDialog.h"

#include <filesystem>

using namespace Talvorin;

namespace {

class ScreenshotTest : public UiTest::UiFixture {
protected:
    void SetUp() override {
        // An empty folder name means there is nothing to draw from. GTEST_SKIP in SetUp also keeps
        // the test body from running, so Save does not build a path from an empty folder.
        outDir = Testing::LoadShippedContent();
        if (outDir.empty())
            GTEST_SKIP() << "no shipped bundles built";
    }

    // ASSERT_TRUE leaves just this helper when it fails. The test is marked as failed, but its
    // body carries on after the call.
    void Save(const std::string& name) { ASSERT_TRUE(Testing::SaveScreenshot(outDir + "/" + name)); }

    std::string outDir;
};

TEST_F(ScreenshotTest, MainMenuAndDialog) {
    // The balances are set before the scene loads, and 250 coins cover the price of 100 asked
    // below.
    wallet->SaveData().mCoins = 250;
    wallet->SaveData().mKeys = 3;
    Engine::SceneManager::LoadSceneAsync("mainmenu");
    app.StepFrames(4);
    ASSERT_NE(MenuScreenSetup::Active(), nullptr);
    Save("mainmenu.png");

    PurchaseFlow::Start(
        IAPItemType::Coins, 100, [] {}, AppView::BookView, "Open Book VI for 100 coins?", "book_06", ItemType::Book);
    app.StepFrames(3);
    ASSERT_EQ(Dialogs().size(), 1u);
    Save("dialog.png");
}

// The video dialog over the main menu, mid-clip; closing it brings the menu's theme back.
TEST_F(ScreenshotTest, VideoDialogOverTheMainMenu) {
    struct OneClip final : IVideoService {
        Engine::Task<std::optional<std::string>> Get(std::string) override { co_return "news/clip.mp4"; }
    };
    const auto folder = std::filesystem::path(app.DataPath()) / "news";
    std::filesystem::create_directories(folder);
    Media::SampleVideoSpec spec;
    spec.width = 320;
    spec.height = 180;
    spec.seconds = 2;
    ASSERT_EQ(Media::SampleVideo::Write((folder / "clip.mp4").string(), spec), "");
    UIFullScreenVideoDialog::VideoService().Set(std::make_shared<OneClip>());
    Engine::SceneManager::LoadSceneAsync("mainmenu");
    app.StepFrames(4);
    ASSERT_NE(MenuScreenSetup::Active(), nullptr);
    // Drops the music requested while the menu loaded, so the list compared at the end holds just
    // what was requested from here on.
    host->music.clear();

    auto shown = MessageBox::ShowFullscreenVideoPlayer("news/clip.mp4", {}, true);
    // At 60 frames a second this is 0.5 s into a 2 s clip. The task has completed by then, so it
    // does not wait for the clip to end. The 120 frames further down bring the total to 150, or
    // 2.5 s, which is past the end.
    app.StepFrames(30);
    ASSERT_TRUE(shown.IsCompleted());
    Save("videodialog.png");
    EXPECT_TRUE(host->music.empty());
    app.StepFrames(120);
    EXPECT_EQ(Engine::GameObject::FindObjectOfType<UIFullScreenVideoDialog>(), nullptr);
    EXPECT_EQ(host->music, std::vector<std::string>{UIAssetPaths::kMainMenuTheme});
}

} // namespace
