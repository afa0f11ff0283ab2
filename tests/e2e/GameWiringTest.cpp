// The game's wiring in-process: the header and the dialog layer live under the application
// manager, the title screen hides the header and the main menu shows it again.
#include "GameWiring.h"
#include "AccountWiring.h"
#include "LaunchOptions.h"

#include "account/TitleData.h"
#include "core/app/ApplicationManager.h"
#include "core/app/Init.h"
#include "core/seams/StoryHomeSetup.h"
#include "liveops/ads/VideoAds.h"
#include "liveops/news/PlayFabNewsPopupService.h"
#include "save/AppSaveFileManager.h"
#include "save/SaveServices.h"
#include "story/StoryCatalogue.h"
#include "ui/GameOverlay.h"
#include "ui/MenuScreenSetup.h"
#include "ui/TooltipManager.h"
#include "ui/UIHost.h"

#include "tests/harness/HeadlessApp.h"
#include "tests/sdk/PlayFabTestServer.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Files.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Input.h"
#include "engine/ui/TextLabel.h"
#include "ui/ModalDialog.h"

#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace Talvorin {
namespace {

// The game as main() wires it, on the build's shipped bundles, against the in-process backend;
// the first start plays as a guest.
bool Boot() {
    Testing::PlayFabTestServer backend; // points the client at the shared in-process service
    const char* binary = std::getenv("MIRELO_BINARY_DIR");
    Engine::Files::SetStreamingAssetsPath(std::string(binary ? binary : ".") + "/apps/mirelo/StreamingAssets");
    LaunchOptions options;
    options.answers = std::vector<std::string>{"guest"};
    options.sharedIdsDir = Engine::Files::PersistentDataPath() + "/shared-ids";
    AccountWiring::Configure(options);
    GameWiring::Install();
    return Init::Initialize();
}

bool ReachMainMenu(Testing::HeadlessApp& app) {
    return Testing::RunUntilAnswered(
        app, [] { return Engine::SceneManager::ActiveSceneName() == "mainmenu"; }, 600);
}

TEST(GameWiringTest, HeaderAndDialogLayerBelongToTheApplicationManager) {
    Testing::HeadlessApp app;
    ASSERT_TRUE(Boot());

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

    ASSERT_TRUE(ReachMainMenu(app));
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

// Leaving through the back key's confirmation writes the session file once: one rename into
// place, watched on the data folder (with the temporary file's move out watched too, so two
// renames in a row are never merged into one event).
TEST(GameWiringTest, LeavingThroughTheConfirmationWritesTheSessionOnce) {
    Testing::HeadlessApp app;
    ASSERT_TRUE(Boot());
    Engine::SceneManager::LoadScene(Init::kFirstScene);
    ASSERT_TRUE(ReachMainMenu(app));
    app.StepFrames(40);

    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, Engine::Files::PersistentDataPath().c_str(), IN_MOVED_FROM | IN_MOVED_TO), 0);
    Engine::Input::FeedBack();
    app.StepFrames(2);
    auto* dialogs = ApplicationManager::Instance()->DialogParent();
    ASSERT_FALSE(dialogs->children().empty());
    auto* confirmation = dialogs->children().back()->GetComponent<ModalDialog>();
    ASSERT_NE(confirmation, nullptr);
    confirmation->greenButton0->Press();
    app.StepFrames(1);
    EXPECT_TRUE(Engine::Application::IsQuitRequested());

    int renames = 0;
    alignas(inotify_event) char buffer[4096];
    for (ssize_t n; (n = ::read(watch, buffer, sizeof buffer)) > 0;) {
        for (char* at = buffer; at < buffer + n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(at);
            if ((event->mask & IN_MOVED_TO) && event->len > 0 && std::string(event->name) == "MireloSessionSave.bin")
                ++renames;
            at += sizeof(inotify_event) + event->len;
        }
    }
    ::close(watch);
    EXPECT_EQ(renames, 1);
}

// The open dialog answering a button, or none.
ModalDialog* OpenNewsDialog() {
    for (auto* dialog : Engine::GameObject::FindObjectsOfType<ModalDialog>(false))
        if (dialog->isActiveAndEnabled() && !dialog->IsClosing() && dialog->greenButton0 &&
            dialog->greenButton0->gameObject().activeInHierarchy())
            return dialog;
    return nullptr;
}

std::string TitleOf(const ModalDialog& dialog) { return dialog.title ? dialog.title->text() : std::string(); }

nlohmann::json NewsItem(const std::string& id, const std::string& title, const std::string& timestamp,
                        nlohmann::json body) {
    body["audience"] = "Start";
    body["display_frequency"] = "Once";
    return {{"newsId", id}, {"title", title}, {"timestamp", timestamp}, {"body", body}};
}

// The story home fetches the news once (Count 10) and shows each eligible item, the first first;
// a visit within the cooldown fetches nothing, one after it fetches again.
TEST(GameWiringTest, TheStoryHomeFetchesTheNewsOnceAndShowsTheFirstEligibleItem) {
    Testing::HeadlessApp app; // 2026-01-15T12:00:00Z
    Testing::PlayFabTestServer backend;
    const nlohmann::json news = {
        NewsItem("home-expired", "Gone", "2026-01-14T12:00:00Z",
                 {{"category", "Maintenance"}, {"expire_date", "2026-01-15T00:00:00Z"}}),
        NewsItem("home-sale", "Spring Sale", "2026-01-13T12:00:00Z", {{"category", "Sale"}}),
        NewsItem("home-promo", "New Chapter", "2026-01-12T12:00:00Z", {{"category", "Promo1"}}),
    };
    ASSERT_TRUE(backend.server().ApplySeed({{"news", news}}));
    const std::size_t fetchedBefore = Testing::PlayFabTestServer::CallBodies("GetTitleNews").size();
    auto fetches = [&] {
        auto bodies = Testing::PlayFabTestServer::CallBodies("GetTitleNews");
        return std::vector<nlohmann::json>(bodies.begin() + std::ptrdiff_t(fetchedBefore), bodies.end());
    };
    ASSERT_TRUE(Boot());
    Engine::SceneManager::LoadScene(Init::kFirstScene);
    ASSERT_TRUE(ReachMainMenu(app));

    std::vector<std::string> shown;
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(Testing::RunUntilAnswered(
            app, [] { return OpenNewsDialog() != nullptr; }, 600))
            << i;
        shown.push_back(TitleOf(*OpenNewsDialog()));
        OpenNewsDialog()->greenButton0->Press();
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Spring Sale", "New Chapter"}));
    ASSERT_TRUE(Testing::RunUntilAnswered(
        app, [] { return !StoryHomeSetup::Service()->IsRunning(); }, 600));
    const auto first = fetches();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0], nlohmann::json({{"Count", 10}}));

    auto* menu = Engine::GameObject::FindObjectOfType<MenuScreenSetup>();
    ASSERT_NE(menu, nullptr);
    auto visitStoryHome = [&] {
        for (MenuView view : {MenuView::Dailies, MenuView::Story}) {
            menu->SetMenuView(view, {}, std::nullopt);
            ASSERT_TRUE(Testing::RunUntilAnswered(
                app, [&] { return menu->GetActiveMenuView() == view; }, 300));
        }
        Testing::RunUntilAnswered(
            app, [] { return !StoryHomeSetup::Service()->IsRunning(); }, 300);
        app.StepFrames(30);
    };
    visitStoryHome();
    EXPECT_EQ(fetches().size(), 1u) << "within the cooldown";
    app.StepFrames(int(PlayFabNewsPopupService::kDefaultCooldownSeconds * 60));
    visitStoryHome();
    EXPECT_EQ(fetches().size(), 2u) << "after the cooldown";
    EXPECT_EQ(OpenNewsDialog(), nullptr) << "each was seen once";

    // Later tests in this program share the service: the items end.
    nlohmann::json ended = news;
    for (auto& item : ended)
        item["body"]["expire_date"] = "2026-01-01T00:00:00Z";
    EXPECT_TRUE(backend.server().ApplySeed({{"news", ended}}));
}

} // namespace
} // namespace Talvorin

namespace Talvorin {
namespace {

// The application manager's TooltipMan is the screen layer's manager, reading the shipped
// sequences when first asked: the header's keys are lifted with their bubble until a tap; the
// book screen is not open, so its step is skipped (logged), and the run ends and marks itself seen.
TEST(GameWiringTest, TutorialsRunFromTheShippedSequences) {
    Testing::HeadlessApp app;
    ASSERT_TRUE(Boot());
    auto* tutorials = dynamic_cast<TooltipManager*>(&ApplicationManager::Instance()->TooltipMan());
    ASSERT_NE(tutorials, nullptr);
    std::vector<bool> results;
    EXPECT_TRUE(tutorials->CheckTooltip(FTUE::Keys_And_BuyBook, [&](bool ran) { results.push_back(ran); }));
    app.StepFrames(120);
    ASSERT_TRUE(results.empty()) << "the keys' step waits for its tap";
    ASSERT_TRUE(tutorials->tapperButton);
    tutorials->tapperButton->Press();
    ASSERT_TRUE(app.RunUntil([&] { return !results.empty(); }, 300));
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_TRUE(tutorials->AlreadySeen(FTUE::Keys_And_BuyBook));
    EXPECT_EQ(app.Logs().Count("Tooltip sequences"), 0);
    EXPECT_EQ(app.Logs().Count("Unabled to Find object BuyBookButton"), 1);
}

// The dailies' trinket list names the special scenes: the save layer counts them for the next
// unlock and the story's scene-type test knows them.
TEST(GameWiringTest, SpecialScenesComeFromTheTrinketList) {
    Testing::HeadlessApp app;
    ASSERT_TRUE(Boot());
    Engine::SceneManager::LoadScene(Init::kFirstScene);
    ASSERT_TRUE(ReachMainMenu(app));
    EXPECT_EQ(SaveServices::Catalogue()->GetSpecialSceneUnlockCount(), 3u);
    StoryCatalogue catalogue;
    EXPECT_TRUE(catalogue.IsSceneType(SceneType::Special, "SpecialScene02"));
    EXPECT_FALSE(catalogue.IsSceneType(SceneType::Special, "Prologue_B01_C01"));
}

// A watched video pays the loot box its reward name selects in the title data's tuning: the
// rewards are granted before the claim dialog shows them.
TEST(GameWiringTest, AWatchedVideoPaysALootBoxOfTheTitleDataTuning) {
    Testing::HeadlessApp app;
    Testing::PlayFabTestServer backend;
    std::ifstream sample(std::string(MIRELO_TEST_SOURCE_DIR) + "/content/title-data.json");
    const auto titleData = nlohmann::json::parse(sample);
    ASSERT_TRUE(backend.server().ApplySeed(
        {{"titleData", {{TitleData::QV_LOOT_TUNING_KEY, titleData.at(TitleData::QV_LOOT_TUNING_KEY)}}}}));
    ASSERT_TRUE(Boot());
    Engine::SceneManager::LoadScene(Init::kFirstScene);
    ASSERT_TRUE(ReachMainMenu(app));
    ASSERT_TRUE(TitleData::RecordText(TitleData::QV_LOOT_TUNING_KEY));
    EXPECT_FALSE(VideoAds::LootBoxes()->GetLootBox("lootbox_9"));
    const auto box = VideoAds::LootBoxes()->GetLootBox("lootbox_1");
    ASSERT_TRUE(box);
    EXPECT_EQ(box->mName, "small");
    EXPECT_EQ(box->mBudget, 100);

    AppSaveFileManager* records = UIHost::Get()->AppSaveFileMan();
    ASSERT_NE(records, nullptr);
    const std::int32_t coinsBefore = records->Coins();
    const std::size_t dialogsBefore = Engine::GameObject::FindObjectsOfType<ModalDialog>(false).size();
    GameOverlay* header = GameOverlay::Instance();
    ASSERT_TRUE(header && header->CoinText);
    const std::string shownBefore = header->CoinText->text();
    auto reward = VideoAds::Instance().GetReward("lootbox_1");
    app.StepFrames(2);
    EXPECT_GE(records->Coins(), coinsBefore + 20);    // the box's least coin reward
    EXPECT_EQ(header->CoinText->text(), shownBefore); // the header waits for the claim
    header->UpdateHeaderUIText();
    EXPECT_EQ(header->CoinText->text(), shownBefore);
    auto dialogs = Engine::GameObject::FindObjectsOfType<ModalDialog>(false);
    ASSERT_EQ(dialogs.size(), dialogsBefore + 1);
    ModalDialog* claim = dialogs.back();
    ASSERT_TRUE(claim->greenButton1);
    claim->greenButton1->Press();
    EXPECT_TRUE(app.RunUntil([&] { return reward.IsCompleted(); }, 300));
    EXPECT_EQ(header->CoinText->text(), std::to_string(records->Coins()));
    EXPECT_EQ(app.Logs().Count(Engine::LogType::Error), 0);
}

} // namespace
} // namespace Talvorin
