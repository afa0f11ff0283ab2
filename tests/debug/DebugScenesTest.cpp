// Plays the two developer scenes headless; with the shipped bundles built it also draws them
// into build/screens/ so the layout can be looked at.

#include "debug/DebugScenes.h"
#include "debug/DebugTooltipsScreen.h"
#include "debug/DebugWidgetsScreen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/harness/HeadlessApp.h"
#include "tests/support/ShippedContent.h"
#include "ui/Accordion.h"
#include "ui/AccordionItem.h"
#include "ui/AltRowPanelWidget.h"
#include "ui/GameOverlay.h"
#include "ui/TooltipManager.h"
#include "ui/TweenSpinner.h"
#include "ui/UIPageSwiper.h"
#include "ui/UITemplates.h"
#include "ui/UITooltip.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Talvorin;

namespace {

// Loads the two developer scenes headless and checks the state their screen components settle in.
// SetUp has to finish before a scene loads: it brings in the shipped content, registers the scenes
// and templates, and creates the overlay that must outlive scene changes. A test then loads a
// scene, steps frames, finds the screen component and reads its widgets. The folder returned by
// the content loading decides only whether screenshots are written.
class DebugScenesTest : public ::testing::Test {
protected:
    Testing::HeadlessApp app;
    std::string outDir;

    void SetUp() override {
        outDir = Testing::LoadShippedContent();
        DebugScenes::RegisterAll();
        // The header the coins fly into, as the application manager's template brings it.
        UITemplates::RegisterAll();
        if (auto* overlay = Engine::Templates::Instantiate(GameOverlay::kTemplatePath)) {
            Engine::Object::DontDestroyOnLoad(overlay);
        }
    }
    // Drawn only with the shipped art; the checks run either way.
    void Save(const std::string& name) {
        // A fatal assertion leaves only this helper, so the calling test still runs its remaining
        // checks after a failed screenshot.
        if (!outDir.empty()) {
            ASSERT_TRUE(Testing::SaveScreenshot(outDir + "/" + name));
        }
    }
};

} // namespace

TEST_F(DebugScenesTest, WidgetsShowcasePlaysOnceThenRests) {
    Engine::SceneManager::LoadSceneAsync(DebugScenes::kWidgets);
    // The load is asynchronous, so the screen can be looked up only after some frames have run.
    app.StepFrames(2);
    auto* screen = Engine::GameObject::FindObjectOfType<DebugWidgetsScreen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->rows->Rows.size(), 7u);
    EXPECT_TRUE(screen->accordion->items[1].header);
    app.StepFrames(60 * 5);
    Save("debug_widgets_coins.png");
    ASSERT_TRUE(app.RunUntil([&] { return screen->resting; }, 60 * 5));
    app.StepFrames(60);
    EXPECT_EQ(screen->swiper->CurrentPage(), 1);
    EXPECT_FALSE(screen->swiper->IsTransitioning());
    EXPECT_FLOAT_EQ(screen->accordion->items[2].item->GetPreferredHeight(), 190.0f);
    EXPECT_FLOAT_EQ(screen->accordion->items[1].item->GetPreferredHeight(), 0.0f);
    // Adding 720 keeps the value positive, because fmod keeps the sign of its input. An angle of 0
    // against a target of 359.98 gives 360.02, hence 0.02; 90 against 90.01 gives 719.99, hence
    // 359.99. Both are near misses around a full turn, so the check accepts either end of the
    // range.
    float landed = std::fmod(screen->spinner->GetSpinAngle() - screen->spinner->Degrees() + 720.0f, 360.0f);
    EXPECT_TRUE(landed < 0.05f || landed > 359.95f) << landed;
    EXPECT_EQ(app.Logs().Count(Engine::LogType::Error), 0);
    Save("debug_widgets.png");
}

TEST_F(DebugScenesTest, TooltipsSceneForcesItsSequenceAndPutsTheFlagBack) {
    const std::string key = Runtime::EnumToString(DebugTooltipsScreen::kSequence);
    // Set before the load, so that the scene meets a sequence already marked and has something to
    // restore.
    Engine::PlayerPrefs::SetInt(key, 1);
    Engine::SceneManager::LoadSceneAsync(DebugScenes::kTooltips);
    app.StepFrames(90);
    auto* screen = Engine::GameObject::FindObjectOfType<DebugTooltipsScreen>();
    ASSERT_NE(screen, nullptr);
    auto shown = screen->manager->cloneParent->GetComponentsInChildren<UITooltip>(false);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->gameObject().name(), "TipB");
    EXPECT_EQ(app.Logs().Count(Engine::LogType::Error, "Unabled to Find object DebugTooltips/Missing"), 1);
    EXPECT_EQ(app.Logs().Count(Engine::LogType::Error, "No tooltip found for DebugTooltips/TwoBubbles"), 1);
    EXPECT_FLOAT_EQ(screen->manager->darkenScrim->color().a, TooltipManager::kScrimAlpha);
    Save("debug_tooltips.png");

    Engine::SceneManager::LoadSceneAsync(DebugScenes::kWidgets);
    app.StepFrames(2);
    // The default of -1 tells a deleted key apart from a restored 1. The check comes after another
    // scene has replaced the tooltips scene.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(key, -1), 1);
}
