// The game's wiring in-process: the header and the dialog layer live under the application
// manager, the title screen hides the header and the main menu shows it again.
#include "GameWiring.h"

#include "core/ApplicationManager.h"
#include "core/Init.h"
#include "ui/GameOverlay.h"
#include "ui/MenuScreenSetup.h"

#include "tests/harness/HeadlessApp.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Files.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextLabel.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace Talvorin {
namespace {

TEST(GameWiringTest, HeaderAndDialogLayerBelongToTheApplicationManager) {
    Testing::HeadlessApp app;
    const char* binary = std::getenv("MIRELO_BINARY_DIR");
    Engine::Files::SetStreamingAssetsPath(std::string(binary ? binary : ".") + "/apps/mirelo/StreamingAssets");
    GameWiring::Install();
    ASSERT_TRUE(Init::Initialize());

    auto* manager = ApplicationManager::Instance();
    ASSERT_NE(manager, nullptr);
    auto* header = manager->GameOverlayUI();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->parent(), &manager->gameObject());
    ASSERT_NE(GameOverlay::Instance(), nullptr);
    EXPECT_EQ(&GameOverlay::Instance()->gameObject(), header);

    auto* dialogs = manager->DialogParent();
    ASSERT_NE(dialogs, nullptr);
    auto* canvas = dialogs->GetComponentInParent<Engine::Canvas>(true);
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->sortingOrder, ApplicationManager::kDialogSortingOrder);

    Engine::SceneManager::LoadScene(Init::kFirstScene);
    app.StepFrames(2);
    EXPECT_FALSE(header->activeSelf()) << "the title screen hides the header";

    ASSERT_TRUE(app.RunUntil([] { return Engine::SceneManager::ActiveSceneName() == "mainmenu"; }, 600));
    app.StepFrames(3);
    EXPECT_TRUE(header->activeInHierarchy());
    auto* menu = Engine::GameObject::FindObjectOfType<MenuScreenSetup>();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->navBar);
    // The tabs' labels come from the common sheet, in the default language.
    std::vector<std::string> labels;
    for (auto& button : menu->navBar->buttons) {
        auto* label = button ? button->gameObject().GetComponentInChildren<Engine::TextLabel>(true) : nullptr;
        labels.push_back(label ? label->text() : std::string());
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"Story", "Dailies", "Community"}));
    // One header only: the main menu found the manager's.
    EXPECT_EQ(Engine::GameObject::FindObjectsOfType<GameOverlay>(true).size(), 1u);
}

} // namespace
} // namespace Talvorin
