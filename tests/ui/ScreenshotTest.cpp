// Draws the main menu and an open dialog with the sample content's art into PNG files in the
// build folder (screens/), so the layout can be looked at.

#include "UiTestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/app/ApplicationManager.h"
#include "core/bundles/AssetBundleBehaviour.h"
#include "core/bundles/AssetBundleMan.h"
#include "core/localization/LocalizationManager.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Files.h"
#include "engine/io/ImageData.h"
#include "engine/render/Display.h"
#include "ui/MenuScreenSetup.h"
#include "ui/PurchaseFlow.h"

using namespace Talvorin;

namespace {

class ScreenshotTest : public UiTest::UiFixture {
protected:
    void SetUp() override {
        const char* binary = std::getenv("MIRELO_BINARY_DIR");
        streaming = std::string(binary ? binary : ".") + "/apps/mirelo/StreamingAssets";
        if (!std::filesystem::exists(streaming + "/android"))
            GTEST_SKIP() << "no shipped bundles built";
        Engine::Files::SetStreamingAssetsPath(streaming);
        auto* bundles = Engine::GameObject::Create("@AssetBundles");
        Engine::Object::DontDestroyOnLoad(bundles);
        AssetBundleMan::Init(&bundles->AddComponent<AssetBundleBehaviour>());
        // The screens' texts from the shipped sheets, as the application manager sets them up.
        auto& localization = bundles->AddComponent<LocalizationManager>();
        localization.localizationSettings = ApplicationManager::LoadLocalizationSettings();
        localization.Setup();
        outDir = std::string(binary ? binary : ".") + "/screens";
        std::filesystem::create_directories(outDir);
    }

    void Save(const std::string& name) {
        Engine::ImageData image;
        ASSERT_TRUE(Engine::Display::RenderOffscreen(540, 960, image));
        auto png = Engine::ImageData::EncodePng(image);
        ASSERT_TRUE(png.ok());
        std::ofstream(outDir + "/" + name, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.value().data()), static_cast<std::streamsize>(png.value().size()));
    }

    std::string streaming;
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
