/*
 * Runs the tutorial sequences against a small scene and checks when they start, what they show and
 * what they leave behind. The fixture builds a manager and one target with two bubbles; a test
 * hands over its sequences, requests one with CheckTooltip, steps frames until the run ends, and
 * reads the callback results, the seen flags and the log. Runs progress with the frames, so checks
 * on their outcome wait through RunUntil with a frame limit. The later tests need no manager
 * instance: they cover the component search by name and the reading of sequence data, including
 * the shipped file and its texts.
 */
#include "ui/TooltipManager.h"
#include "core/app/UITemplateKit.h"
#include "core/seams/MenuStartSignal.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/harness/HeadlessApp.h"
#include "ui/FTUE_Sequeue_Data.h"
#include "ui/NavButton.h"
#include "ui/TooltipBubble.h"
#include "ui/UITooltip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

using namespace Talvorin;

namespace {

class TooltipManagerTest : public ::testing::Test {
protected:
    Testing::HeadlessApp app;
    bool routeStarted = false;
    bool book6Complete = false;
    TooltipManager* manager = nullptr;
    Engine::GameObject* target = nullptr;
    std::vector<bool> results;

    void SetUp() override {
        // The lambdas read the fixture's flags when the manager asks, so a test can change the
        // story progress after setup.
        TooltipManager::SetStoryProgress({[this] { return routeStarted; }, [this] { return book6Complete; }});
        auto* layers = Engine::GameObject::Create("Tutorials");
        manager = &TooltipManager::Build(*layers);

        auto* screen = Engine::GameObject::Create("Screen");
        UITemplateKit::Rect(*screen);
        screen->AddComponent<Engine::Canvas>();
        // The names Screen and Target form the path "Screen/Target" that the sequence steps look
        // up, so renaming either node breaks those steps.
        target = UITemplateKit::Node("Target", screen, {300, 120}, {100, -200});
        target->AddComponent<Engine::Image>();
        target->AddComponent<NavButton>();
        // Two bubbles on one target make the choice ambiguous without a hint; "A" or "B" in a step
        // picks one of them.
        UITemplateKit::AddTooltipBubble(*target, "TipA", "ftue.test.a", {0, 200});
        UITemplateKit::AddTooltipBubble(*target, "TipB", "ftue.test.b", {0, 200});
    }

    void Sequences(std::vector<FTUE_Sequeue_Data> sequences) { manager->ttSequences = std::move(sequences); }
    static FTUE_Sequeue_Data Steps(FTUE id, std::vector<FTUE_Tooltip_Data> steps) { return {id, std::move(steps)}; }
    // The callback appends its argument, so results gives both the number of finished requests and
    // whether each one ran.
    std::function<void(bool)> Record() {
        return [this](bool ran) { results.push_back(ran); };
    }
    bool Seen(FTUE id) const { return manager->AlreadySeen(id); }
    // Taps the full-screen tapper once the run waits for it.
    void TapWhenWaiting() {
        // The comma operator taps first and then yields buttonTapped, so each poll taps again
        // until the run takes the tap. One tap sent too early would be lost.
        ASSERT_TRUE(app.RunUntil([&] { return manager->tapperButton->onClick.Invoke(), manager->buttonTapped; }, 300));
    }
    // Returns the first bubble found among the lifted copies, or null when none is shown, which
    // lets tests poll it while the screen is still darkening.
    UITooltip* ShownTooltip() const {
        for (auto* t : manager->cloneParent->GetComponentsInChildren<UITooltip>(false)) {
            return t;
        }
        return nullptr;
    }
};

} // namespace

TEST_F(TooltipManagerTest, SeenSequenceShowsNothing) {
    Sequences({Steps(FTUE::Keys_And_BuyBook, {})});
    manager->SetAsSeen(FTUE::Keys_And_BuyBook, true);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("Keys_And_BuyBook"), 1);
    // A refused request returns false and has already called the callback with false, without a
    // frame being stepped.
    EXPECT_FALSE(manager->CheckTooltip(FTUE::Keys_And_BuyBook, Record()));
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_FALSE(manager->commonCanvas->activeSelf());
}

TEST_F(TooltipManagerTest, LegacyPlayersSkipAndForcingRunsAnyway) {
    Sequences({Steps(FTUE::NavTabs_And_Tales, {}), Steps(FTUE::Prologue_And_Routes, {}), Steps(FTUE::TalesButton, {})});
    routeStarted = true;
    book6Complete = true;
    // One check settles two tutorials: NavTabs_And_Tales is refused for this player, and
    // TalesButton is marked as seen along with it.
    EXPECT_FALSE(manager->CheckTooltip(FTUE::NavTabs_And_Tales, Record()));
    EXPECT_TRUE(Seen(FTUE::NavTabs_And_Tales));
    EXPECT_TRUE(Seen(FTUE::TalesButton));
    EXPECT_FALSE(manager->CheckTooltip(FTUE::Prologue_And_Routes, Record()));
    EXPECT_TRUE(Seen(FTUE::Prologue_And_Routes));
    EXPECT_EQ(results, (std::vector<bool>{false, false}));

    // Keys_And_BuyBook seen: the tales tutorials run for them.
    manager->SetAsSeen(FTUE::Keys_And_BuyBook, true);
    // Clears the mark left by the first check, so that the skip rule alone is asked about
    // TalesButton.
    manager->SetAsSeen(FTUE::TalesButton, false);
    EXPECT_FALSE(manager->ShouldSkipThisFtueForBuggyLegacyReasons(FTUE::TalesButton));

    // This sequence was marked as seen above and would be refused by CheckTooltip; forcing it
    // starts the run all the same.
    manager->ForceTooltip(FTUE::Prologue_And_Routes);
    EXPECT_TRUE(manager->IsRunning());
    EXPECT_TRUE(app.RunUntil([&] { return !manager->IsRunning(); }, 120));
}

TEST_F(TooltipManagerTest, EmptySequenceDarkensMarksSeenAndBrightens) {
    Sequences({Steps(FTUE::Keys_And_BuyBook, {})});
    EXPECT_TRUE(manager->CheckTooltip(FTUE::Keys_And_BuyBook, Record()));
    // Looks in part-way, after 15 frames, when the scrim must be visible and darker than 0.2. At
    // the end its alpha has to be exactly 0 and the canvas inactive, so nothing stays over the
    // screen.
    app.StepFrames(15);
    EXPECT_TRUE(manager->darkenScrim->gameObject().activeInHierarchy());
    EXPECT_GT(manager->darkenScrim->color().a, 0.2f);
    EXPECT_TRUE(app.RunUntil([&] { return !results.empty(); }, 120));
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_TRUE(Seen(FTUE::Keys_And_BuyBook));
    EXPECT_FALSE(manager->commonCanvas->activeSelf());
    EXPECT_EQ(manager->darkenScrim->color().a, 0.0f);
}

TEST_F(TooltipManagerTest, HintChoosesTheBubbleAndTheCopyLosesItsBehaviour) {
    Sequences({Steps(FTUE::Keys_And_BuyBook, {{"Screen/Target", TooltipAction::ShowTooltip, false, "B"}})});
    manager->CheckTooltip(FTUE::Keys_And_BuyBook, Record());
    ASSERT_TRUE(app.RunUntil([&] { return ShownTooltip() != nullptr; }, 120));
    EXPECT_EQ(ShownTooltip()->gameObject().name(), "TipB");
    // One frame passes before the copy's components are read. The copy must then have no
    // NavButton, while the original keeps its own.
    app.StepFrames(1);
    Engine::GameObject* copy = manager->cloneParent->GetChild(0);
    EXPECT_TRUE(TooltipManager::GetComponentsWithName(copy->transform(), "NavButton").empty());
    EXPECT_FALSE(TooltipManager::GetComponentsWithName(target->transform(), "NavButton").empty());
    // Lifted exactly over the element.
    auto* original = target->GetComponent<Engine::RectTransform>();
    auto* lifted = copy->GetComponent<Engine::RectTransform>();
    EXPECT_NEAR(lifted->WorldRect().x, original->WorldRect().x, 0.01f);
    EXPECT_NEAR(lifted->WorldRect().y, original->WorldRect().y, 0.01f);

    TapWhenWaiting();
    EXPECT_TRUE(app.RunUntil([&] { return !results.empty(); }, 120));
    EXPECT_EQ(results, std::vector<bool>{true});
    // The callback can come before the copy is gone, so one more frame is stepped before the
    // children are counted.
    app.StepFrames(1);
    EXPECT_EQ(manager->cloneParent->childCount(), 0);
}

TEST_F(TooltipManagerTest, MissingTargetsAndAmbiguousBubblesSkipTheirStep) {
    // None of the three steps waits for a tap: the first target does not exist, the second has two
    // bubbles and no hint to choose by, and the third asks for a popup. The run therefore ends by
    // itself within the frame limit.
    Sequences({Steps(FTUE::Keys_And_BuyBook, {{"Screen/Nowhere", TooltipAction::ShowTooltip, false, ""},
                                              {"Screen/Target", TooltipAction::ShowTooltip, false, ""},
                                              {"Screen/Target", TooltipAction::ShowPopup, true, ""}})});
    manager->CheckTooltip(FTUE::Keys_And_BuyBook, Record());
    EXPECT_TRUE(app.RunUntil([&] { return !results.empty(); }, 200));
    EXPECT_EQ(app.Logs().Count(Engine::LogType::Error, "Unabled to Find object Screen/Nowhere"), 1);
    EXPECT_EQ(app.Logs().Count(Engine::LogType::Error, "No tooltip found for Screen/Target"), 1);
    // An id without a sequence is refused at once and logged, unlike a bad step inside a known
    // sequence, which is skipped while the run goes on.
    EXPECT_FALSE(manager->CheckTooltip(FTUE::TalesButton, Record()));
    EXPECT_TRUE(app.Logs().Contains("Unable to find data for sequence: TalesButton"));
}

TEST_F(TooltipManagerTest, ASecondRequestWaitsForTheRunUnderWay) {
    Sequences({Steps(FTUE::Keys_And_BuyBook, {{"Screen/Target", TooltipAction::ShowTooltip, false, "A"}}),
               Steps(FTUE::TalesButton, {})});
    std::vector<std::string> order;
    manager->CheckTooltip(FTUE::Keys_And_BuyBook, [&](bool) { order.push_back("keys"); });
    // Returns true although another run is under way: the request is accepted and kept, and its
    // callback comes after the first one's.
    EXPECT_TRUE(manager->CheckTooltip(FTUE::TalesButton, [&](bool) { order.push_back("tales"); }));
    // The second waits: still one scrim, the first's bubble shown.
    ASSERT_TRUE(app.RunUntil([&] { return ShownTooltip() != nullptr; }, 120));
    EXPECT_TRUE(order.empty());
    TapWhenWaiting();
    EXPECT_TRUE(app.RunUntil([&] { return order.size() == 2; }, 300));
    EXPECT_EQ(order, (std::vector<std::string>{"keys", "tales"}));
    EXPECT_TRUE(Seen(FTUE::TalesButton));
}

TEST_F(TooltipManagerTest, JuicyMenuStartsTheCoinsTutorialOnce) {
    // The target is missing on purpose. The step ends without a tap and logs one error, so the
    // number of those errors tells how often the tutorial ran.
    Sequences({Steps(FTUE::Coins_And_Juicy_Choices, {{"Screen/Absent", TooltipAction::ShowTooltip, false, ""}})});
    // Subscribes on enable while the coins tutorial is unseen.
    manager->SetEnabled(false);
    manager->SetEnabled(true);
    // Three conditions are tried in turn: the flag true with another menu name, the flag false
    // with the right name, and then both right. The third call starts the run even though a second
    // menu is listed, and the fourth repeats the request.
    MenuStartSignal::OnMenuStart().Invoke({true, {"JUICYMENU.Prologue 2.100"}});
    EXPECT_FALSE(manager->IsRunning());
    MenuStartSignal::OnMenuStart().Invoke({false, {"JUICYMENU.Prologue 3.475"}});
    EXPECT_FALSE(manager->IsRunning());
    MenuStartSignal::OnMenuStart().Invoke({true, {"JUICYMENU.Prologue 3.475", "MENU.x.1"}});
    MenuStartSignal::OnMenuStart().Invoke({true, {"JUICYMENU.Prologue 3.475"}});
    EXPECT_TRUE(app.RunUntil([&] { return Seen(FTUE::Coins_And_Juicy_Choices) && !manager->IsRunning(); }, 200));
    // Gives a wrongly accepted repeat another second to run and log its own error before the count
    // is checked.
    app.StepFrames(60);
    EXPECT_EQ(app.Logs().Count("Unabled to Find object Screen/Absent"), 1);
}

TEST(TooltipHelpersTest, ComponentsWithNameParentFirstInactiveIncluded) {
    Testing::HeadlessApp app;
    auto* root = Engine::GameObject::Create("Root");
    root->AddComponent<UITooltip>();
    auto* a = Engine::GameObject::Create("A", root);
    Engine::GameObject::Create("A1", a)->AddComponent<UITooltip>();
    // Added after the child A1 got its component, so the expected order A, A1 can come from the
    // hierarchy and not from the order of creation.
    a->AddComponent<UITooltip>();
    auto* b = Engine::GameObject::Create("B", root);
    b->AddComponent<UITooltip>();
    b->SetActive(false);
    auto found = TooltipManager::GetComponentsWithName(root->transform(), "UITooltip");
    std::vector<std::string> names;
    for (auto* c : found) {
        names.push_back(c->gameObject().name());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Root", "A", "A1", "B"}));
    // The whole type name has to match: "Tooltip" finds nothing although it is part of
    // "UITooltip".
    EXPECT_TRUE(TooltipManager::GetComponentsWithName(root->transform(), "Tooltip").empty());
}

TEST(TooltipSequencesTest, MalformedEntriesAreLeftOut) {
    Testing::HeadlessApp app;
    // The first entry is complete, the second has an unknown id, and the third has a step without
    // a targetPath. One bad step drops its whole sequence, so one entry remains and two errors are
    // logged.
    auto all = FTUE_Sequeue_Data::ReadAll(R"({"sequences": [
        {"id": "Keys_And_BuyBook", "tooltips": [{"targetPath": "A/B", "action": "ShowPopup", "useStoryCanvas": true}]},
        {"id": "Nope", "tooltips": []},
        {"id": "TalesButton", "tooltips": [{"action": "ShowTooltip"}]}]})");
    ASSERT_TRUE(all.has_value());
    ASSERT_EQ(all->size(), 1u);
    EXPECT_EQ((*all)[0].tooltips[0].action, TooltipAction::ShowPopup);
    EXPECT_TRUE((*all)[0].tooltips[0].useStoryCanvas);
    EXPECT_EQ(app.Logs().Count(Engine::LogType::Error), 2);
    // Text that is not JSON gives no value at all, as opposed to a list with entries left out. It
    // comes after the error count, so what it may log does not disturb the expected 2.
    EXPECT_FALSE(FTUE_Sequeue_Data::ReadAll("not json").has_value());
}

TEST(TooltipSequencesTest, ShippedSequencesCoverEveryMemberWithTexts) {
    Testing::HeadlessApp app;
    auto read = [](const std::string& path) {
        std::ifstream in(std::string(MIRELO_TEST_SOURCE_DIR) + "/content/bundles/core/Assets/appdata/" + path);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    auto all = FTUE_Sequeue_Data::ReadAll(read("Tooltips/TooltipSequences.asset"));
    ASSERT_TRUE(all.has_value());
    auto common = nlohmann::json::parse(read("Localization/CommonLocalization.json"));
    for (FTUE id : Runtime::GetEnumValues<FTUE>()) {
        auto it = std::find_if(all->begin(), all->end(), [&](const auto& s) { return s.id == id; });
        ASSERT_NE(it, all->end()) << Runtime::EnumToString(id);
        // Text keys count from 1, not 0. Keys_And_BuyBook with two steps would need
        // ftue.Keys_And_BuyBook.1 and ftue.Keys_And_BuyBook.2, each in the three languages below.
        for (std::size_t n = 1; n <= it->tooltips.size(); ++n) {
            std::string key = "ftue." + Runtime::EnumToString(id) + "." + std::to_string(n);
            for (const char* language : {"en-us", "de-de", "ja-jp"}) {
                // contains has to come first: indexing a non-const json object with a missing key
                // would insert a null entry instead of reporting the gap.
                EXPECT_TRUE(common.contains(key) && common[key].contains(language)) << key << " " << language;
            }
        }
    }
    EXPECT_EQ(app.Logs().Count(Engine::LogType::Error), 0);
}
