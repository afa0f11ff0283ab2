// Draws the main menu and an open dialog with the sample content's art into PNG files in the
// build folder (screens/), so the layout can be looked at.

#include "UiTestSupport.h"

#include "engine/core/SceneManager.h"
#include "tests/support/ShippedContent.h"
#include "ui/MenuScreenSetup.h"
#include "ui/PurchaseFlow.h"

using namespace Talvorin;

namespace {

class ScreenshotTest : public UiTest::UiFixture {
protected:
    void SetUp() override {
        outDir = Testing::LoadShippedContent();
        if (outDir.empty())
            GTEST_SKIP() << "no shipped bundles built";
    }

    void Save(const std::string& name) { ASSERT_TRUE(Testing::SaveScreenshot(outDir + "/" + name)); }

    std::string outDir;
};

TEST_F(ScreenshotTest, MainMenuAndDialog) {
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

} // namespace
