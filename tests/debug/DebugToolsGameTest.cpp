// The debug tools in the whole game: a --debug run has the registry, the header's debug
// button, the panel and the menu with the entries in order; a run without it has none.

#include "AccountWiring.h"
#include "DebugToolsWiring.h"
#include "GameWiring.h"

#include "core/app/ApplicationManager.h"
#include "core/app/Init.h"
#include "core/app/PlayerPrefConst.h"
#include "core/debug/DebugManager.h"
#include "debug/DebugMenu.h"
#include "debug/DebugPanel.h"
#include "debug/PlayThroughBot.h"
#include "save/AppSaveFileManager.h"
#include "story/StoryFlow.h"
#include "ui/GameOverlay.h"
#include "ui/ModalDialog.h"
#include "ui/UIHost.h"

#include "tests/harness/HeadlessApp.h"
#include "tests/sdk/PlayFabTestServer.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Files.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace Talvorin {
namespace {

// Boots the whole game with or without the debug flag, up to the main menu, and checks which tools
// exist and what their entries do. Tests describe the launch in LaunchOptions and assert on Boot
// before touching the game's singletons, since a failed boot leaves them unusable for the checks.
// Debug actions given in the options run in frames after the boot, so those tests step or wait
// before reading the wallet, a dialog or the log. The parameterized test goes on from the menu
// into the prologue and lets the bot play it.
class DebugToolsGameTest : public ::testing::Test {
protected:
    Testing::HeadlessApp app;
    Testing::PlayFabTestServer backend; // the shared in-process service the client talks to

    // The flag is static and outlives the fixture, so it is cleared here to keep a debug run from
    // affecting the next test in the process.
    void TearDown() override { Engine::Application::SetDebug(false); }

    // Takes the options by value, so the fields overwritten here never reach the caller's copy.
    // The order matters: accounts and debug tools are set up before the game is installed and
    // initialized, and the tools start before the first scene loads. Returns false if
    // initialization fails or the main menu does not become active within the limit.
    bool Boot(bool debug, LaunchOptions options = {}) {
        const char* binary = std::getenv("MIRELO_BINARY_DIR");
        // Without the environment variable the path is taken from the working directory.
        Engine::Files::SetStreamingAssetsPath(std::string(binary ? binary : ".") + "/apps/mirelo/StreamingAssets");
        Engine::Application::SetDebug(debug);
        options.debug = debug;
        options.answers = std::vector<std::string>{"guest"};
        // Keeping the shared ids below the persistent data path ties them to this run's data
        // folder.
        options.sharedIdsDir = Engine::Files::PersistentDataPath() + "/shared-ids";
        AccountWiring::Configure(options);
        DebugToolsWiring::Begin(options);
        GameWiring::Install();
        if (!Init::Initialize())
            return false;
        DebugToolsWiring::Start(options);
        Engine::SceneManager::LoadScene(Init::kFirstScene);
        return Testing::RunUntilAnswered(
            app, [] { return Engine::SceneManager::ActiveSceneName() == "mainmenu"; }, 900);
    }
    // Gives null both when there is no overlay and when the overlay has no debug button, so
    // callers assert on the result before using it.
    static Engine::GameObject* DebugButton() {
        auto* overlay = GameOverlay::Instance();
        return overlay && overlay->DebugBtn ? &overlay->DebugBtn->gameObject() : nullptr;
    }
};

TEST_F(DebugToolsGameTest, AReleasedRunHasNoDebugTools) {
    ASSERT_TRUE(Boot(false));
    app.StepFrames(3);
    EXPECT_EQ(ApplicationManager::DebugMan(), nullptr);
    // The button object is present in a released run too; what hides it is being inactive, so
    // existence and visibility are checked apart.
    ASSERT_NE(DebugButton(), nullptr);
    EXPECT_FALSE(DebugButton()->activeInHierarchy());
    EXPECT_EQ(Engine::GameObject::Find("DebugPanel"), nullptr);
    // The search by type also catches a panel that goes by another name than the one looked up
    // above.
    EXPECT_EQ(Engine::GameObject::FindObjectOfType<Kestro::DebugPanel>(true), nullptr);
    EXPECT_FALSE(ApplicationManager::Instance()->debugMenuUI);
}

TEST_F(DebugToolsGameTest, ADebugRunShowsTheButtonAndTheMenuListsTheEntriesInOrder) {
    LaunchOptions options;
    options.debugPanel = "partial";
    ASSERT_TRUE(Boot(true, options));
    app.StepFrames(3);
    ASSERT_NE(ApplicationManager::DebugMan(), nullptr);
    auto* panel = Engine::GameObject::FindObjectOfType<Kestro::DebugPanel>(true);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->gameObject().name(), "DebugPanel");
    // The text "partial" from the launch options has to arrive as the matching panel state.
    EXPECT_EQ(panel->stateOnAwake, Kestro::PanelState::Partial);

    auto* button = DebugButton();
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->activeInHierarchy());
    auto* rect = button->GetComponent<Engine::RectTransform>();
    EXPECT_EQ(rect->sizeDelta(), Engine::Vector2(110, 110));
    EXPECT_EQ(rect->anchoredPosition(), Engine::Vector2(330, -150));
    EXPECT_EQ(button->GetComponentInChildren<Engine::TextLabel>()->text(), "DBG");

    // Pressing the header button is what opens the menu, so the menu object is read only
    // afterwards.
    button->GetComponent<Engine::Button>()->Press();
    auto* menu = ApplicationManager::Instance()->debugMenuUI->GetComponent<DebugMenu>();
    ASSERT_TRUE(menu->gameObject().activeInHierarchy());
    // A row's object name is its entry label, and the children come in display order. Comparing
    // whole vectors makes a missing, additional or moved entry fail, so a new entry must also be
    // added to the expected list at its place.
    std::vector<std::string> labels;
    for (auto* row : menu->scrollViewContent->gameObject().children())
        labels.push_back(row->name());
    const std::vector<std::string> expected = {"Coins",
                                               "Keys",
                                               "Upright tally",
                                               "Purchase confirmation",
                                               "Key timer",
                                               "Force FTUE Coins_And_Juicy_Choices",
                                               "Force FTUE Prologue_And_Routes",
                                               "Force FTUE Keys_And_BuyBook",
                                               "Force FTUE NavTabs_And_Tales",
                                               "Force FTUE TalesButton",
                                               "Player prefs",
                                               "Wheel stats",
                                               "Debug spin",
                                               "Payer segment",
                                               "Login error popup",
                                               "Encounter bench",
                                               "Tarot deck bench",
                                               "Widget demo",
                                               "Tooltip demo",
                                               "Play-through bot",
                                               "Spoof Live Stream Status"};
    EXPECT_EQ(labels, expected);
}

TEST_F(DebugToolsGameTest, DebugSetTypesIntoTheRowAndClosesTheMenu) {
    LaunchOptions options;
    // The leading false marks a value to type into a row, as --debug-set does; the tests below use
    // true with an empty value for a row to press.
    options.debugActions = {{false, "Coins", "250"}, {false, "Keys", "999"}};
    ASSERT_TRUE(Boot(true, options));
    app.StepFrames(4);
    auto* wallet = UIHost::Get()->AppSaveFileMan();
    ASSERT_NE(wallet, nullptr);
    EXPECT_EQ(wallet->Coins(), 250);
    EXPECT_EQ(wallet->Keys(), 999) << "past the cap";
    EXPECT_FALSE(ApplicationManager::Instance()->debugMenuUI->activeSelf());
}

TEST_F(DebugToolsGameTest, TheLoginErrorPopupShowsTheDebugTitleAndTheError) {
    LaunchOptions options;
    options.debugActions = {{true, "Login error popup", ""}};
    ASSERT_TRUE(Boot(true, options));
    // The popup appears some frames after the boot, so the test waits up to 60 frames before
    // looking it up again for its texts.
    ASSERT_TRUE(app.RunUntil([] { return Engine::GameObject::FindObjectOfType<ModalDialog>() != nullptr; }, 60));
    app.StepFrames(2);
    auto* dialog = Engine::GameObject::FindObjectOfType<ModalDialog>();
    EXPECT_EQ(dialog->title->text(), "Login error (debug)");
    EXPECT_EQ(dialog->desc->text(), "AccountNotFound debug");
    EXPECT_EQ(dialog->greenButton0Label->text(), "OK");
}

TEST_F(DebugToolsGameTest, WheelStatsRunOnTheShippedWheelsAndLeaveThePlayersWheel) {
    LaunchOptions options;
    options.debugActions = {{true, "Wheel stats", ""}};
    ASSERT_TRUE(Boot(true, options));
    auto* wallet = UIHost::Get()->AppSaveFileMan();
    ASSERT_NE(wallet, nullptr);
    // This is a copy, so later changes to the wallet's wheel cannot alter the value compared
    // below.
    const auto before = wallet->DailyWheel();
    const int coins = wallet->Coins();
    ASSERT_TRUE(app.RunUntil([&] { return app.Logs().Contains("Spin stats over 100 iterations:"); }, 30));
    EXPECT_EQ(app.Logs().Count("Reward Breakdown ("), 1);
    // A player may have no daily wheel. Presence is compared first, and the prizes only when both
    // sides hold a wheel.
    EXPECT_EQ(wallet->DailyWheel().has_value(), before.has_value());
    if (before && wallet->DailyWheel()) {
        EXPECT_EQ(wallet->DailyWheel()->mWheelPrizes, before->mWheelPrizes);
    }
    EXPECT_EQ(wallet->Coins(), coins);
}

// The menu's bot plays on from the story scene it is pressed in, to the prologue's end. Its picks
// are random: seed 5 takes Book III's priced lantern, which once waited on the spend confirmation
// for ever. The player's confirmation setting is back when the run ends.
class DebugMenuBotTest : public DebugToolsGameTest, public ::testing::WithParamInterface<std::uint32_t> {};

TEST_P(DebugMenuBotTest, TheMenusBotPlaysThePrologueFromItsScene) {
    ASSERT_TRUE(Boot(true));
    // Seeding after the boot makes the sequence start at the same point however many numbers the
    // boot drew. Moving this line would change the bot's picks and the result expected for each
    // seed.
    Engine::Random::InitState(GetParam());
    StoryFlow::Get().GotoPrologueScene(0, 0);
    // The bot plays on from the scene it is started in, so the prologue must be active before the
    // menu opens.
    ASSERT_TRUE(Testing::RunUntilAnswered(
        app, [] { return ApplicationManager::Instance()->IsSceneType(SceneType::Prologue); }, 900));
    ApplicationManager::Instance()->OpenDebugMenu();
    auto* menu = ApplicationManager::Instance()->debugMenuUI->GetComponent<DebugMenu>();
    menu->FindRow("Play-through bot")->FindChild("Button")->GetComponent<Engine::Button>()->Press();
    menu->cbClose();
    auto* bot = PlayThroughBot::Instance();
    ASSERT_NE(bot, nullptr);
    // Waits for any outcome other than Running, so a run that ends badly stops the wait early and
    // shows its outcome in the next check.
    ASSERT_TRUE(Testing::RunUntilAnswered(
        app, [bot] { return bot->GetOutcome() != PlayThroughBot::Outcome::Running; }, 200000));
    EXPECT_EQ(bot->GetOutcome(), PlayThroughBot::Outcome::Completed);
    EXPECT_EQ(bot->Chapters(), 8);
    EXPECT_EQ(bot->Picks(), 8);
    auto* wallet = UIHost::Get()->AppSaveFileMan();
    ASSERT_NE(wallet, nullptr);
    // The right side is true only for seed 5, so the run with seed 1 must end without owning the
    // priced choice.
    EXPECT_EQ(wallet->IsPaidChoiceOwned(AppSaveFileManager::GetPaidChoiceHash("Flowchart", "Choice")), GetParam() == 5);
    // The default is 1, so a setting that was never written passes just like one that was put
    // back.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(PlayerPrefConst::PREF_PURCHASECONFIRM_TOGGLE, 1), 1);
}

INSTANTIATE_TEST_SUITE_P(Seeds, DebugMenuBotTest, ::testing::Values(1u, 5u));

} // namespace
} // namespace Talvorin
