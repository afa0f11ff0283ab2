// Priced choices against the real records: what is free, what is charged, and the wallet
// header shown while priced options are up.
#include <gtest/gtest.h>

#include <optional>

#include "core/app/AppTuningData.h"
#include "narrative/Flowchart.h"
#include "narrative/MenuDialog.h"
#include "narrative/NarrativeInstaller.h"
#include "narrative/NarrativeLog.h"
#include "save/AppSaveFileManager.h"
#include "save/SaveFileManager.h"
#include "tests/harness/HeadlessApp.h"
#include "tests/narrative/StoryTestScene.h"

namespace {

using Talvorin::Characters;
using Tessel::MenuDialog;
using Tessel::NarrativeInstaller;

// Both choices lead to B, whose command list is empty, so B's execution count is the trace a pick
// leaves when it goes through. "Secret" comes first and is option 0.
const std::string kPriced = R"([
  {"itemId": 1, "blockName": "Start", "handler": {"type": "GameStarted", "waitForFrames": 0}, "commands": [
    {"itemId": 2, "type": "JuicyMenu", "text": "Secret", "targetBlock": "B", "pricingTier": 1},
    {"itemId": 3, "type": "Menu", "text": "Plain", "targetBlock": "B"}]},
  {"itemId": 20, "blockName": "B", "commands": []}])";

class PricedChoiceTest : public ::testing::Test {
protected:
    // A fresh engine on the same records.
    void Start() {
        // story, tuning and appSave live outside the engine and are not reset here, so a purchase
        // recorded under one engine is still known to the next.
        app.reset();
        app.emplace();
        NarrativeInstaller::Install([this] { return &story; }, [this] { return &appSave; });
        // These hooks are assigned after Install, replacing whatever it put in them. They read the
        // fixture's flags when called, so a test may still set pays or stowed after Start.
        auto& services = MenuDialog::GetServices();
        services.costOfTier = [](std::int32_t tier) { return tier == 1 ? 15 : -1; };
        // The cost is noted whether or not the spend succeeds. With pays false, onPaid is dropped,
        // which is how a refused spend looks to the menu.
        services.purchase = [this](Tessel::Menu&, std::int32_t cost, const std::string&, std::function<void()> onPaid) {
            charged.push_back(cost);
            if (pays)
                onPaid();
        };
        services.isHeaderStowed = [this] { return stowed; };
        services.toggleHeader = [this] {
            stowed = !stowed;
            ++toggles;
        };
    }
    // Needs Start first, since app is dereferenced. The one frame lets the GameStarted handler
    // run, so the options are up on return.
    void Load(const std::string& blocks = kPriced) {
        objects = StoryTest::Build(StoryTest::SceneText(blocks));
        app->StepFrames(1);
    }
    MenuDialog& Menu() { return *MenuDialog::GetMenuDialog(); }

    std::optional<Testing::HeadlessApp> app;
    Talvorin::SaveFileManager story;
    // Declared before appSave, whose initializer takes it: members are constructed in declaration
    // order.
    Talvorin::AppTuningData tuning;
    Talvorin::AppSaveFileManager appSave{tuning};
    Tessel::SceneObjects objects;
    std::vector<std::int32_t> charged;
    bool pays = false;
    bool stowed = true;
    int toggles = 0;
};

TEST_F(PricedChoiceTest, AnOwnedBookMakesItsScenesPricedChoicesFreeAndTheLogStillMarksThemPriced) {
    struct Case {
        const char* what;
        std::optional<NarrativeInstaller::SceneBook> scene;
        bool owned;
        bool free;
    };
    // Kesh's book 1 is owned in the save in each run; what changes is the book the scene is said
    // to belong to.
    const Case cases[] = {
        {"the scene's book owned", NarrativeInstaller::SceneBook{Characters::Kesh, 1}, true, true},
        {"another book owned", NarrativeInstaller::SceneBook{Characters::Kesh, 2}, false, false},
        {"a scene outside the routes", std::nullopt, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        charged.clear();
        Start();
        // Ownership and the scene's book are set before Load because the option's cost is settled
        // by the time Load returns.
        appSave.SetBookOwned(Characters::Kesh, 1);
        NarrativeInstaller::SetSceneBookSource([&c] { return c.scene; });
        Load();
        ASSERT_EQ(Menu().Options().size(), 2u);
        // A free option has no cost at all, rather than a cost of zero.
        EXPECT_EQ(Menu().Options()[0].configuration.cost.has_value(), !c.free);
        ASSERT_TRUE(Menu().Pick(0));
        app->StepFrames(1);
        if (c.free) {
            EXPECT_TRUE(charged.empty());
            EXPECT_EQ(objects.flowchart->FindBlock("B")->GetExecutionCount(), 1);
            EXPECT_EQ(Tessel::NarrativeLog::Instance().Lines().back().text, "Secret (coins)");
        } else {
            // Tier 1 costs 15 and pays is still false, so the charge is asked for but B does not
            // run.
            EXPECT_EQ(charged, std::vector<std::int32_t>{15});
            EXPECT_EQ(objects.flowchart->FindBlock("B")->GetExecutionCount(), 0);
        }
    }
}

TEST_F(PricedChoiceTest, TheHeaderSlidesInWithTheFirstPricedOptionAndBackOnlyIfItWasStowed) {
    // "Two" sits in a called block, so two priced options are up together without following each
    // other in one block. The options are "One" at 0, "Two" at 1 and "Plain" at 2.
    const std::string blocks = R"([
      {"itemId": 1, "blockName": "Start", "handler": {"type": "GameStarted", "waitForFrames": 0}, "commands": [
        {"itemId": 2, "type": "JuicyMenu", "text": "One", "targetBlock": "B", "pricingTier": 1},
        {"itemId": 3, "type": "Call", "targetBlock": "More"}]},
      {"itemId": 10, "blockName": "More", "commands": [
        {"itemId": 11, "type": "JuicyMenu", "text": "Two", "targetBlock": "B", "pricingTier": 1},
        {"itemId": 12, "type": "Menu", "text": "Plain", "targetBlock": "B"}]},
      {"itemId": 20, "blockName": "B", "commands": []}])";
    struct Case {
        const char* what;
        bool stowedBefore;
        std::size_t pick;
        // Counted from before the load: 2 is one slide in and one back, 0 means a header already
        // out was left alone.
        int togglesAfterPick;
    };
    const Case cases[] = {
        {"stowed, free pick", true, 2, 2},
        {"stowed, paid pick", true, 0, 2},
        {"shown, free pick", false, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start();
        pays = true;
        stowed = c.stowedBefore;
        toggles = 0;
        Load(blocks);
        ASSERT_EQ(Menu().Options().size(), 3u);
        EXPECT_FALSE(stowed);
        // Two priced options are up, yet a stowed header moved once.
        EXPECT_EQ(toggles, c.stowedBefore ? 1 : 0);
        ASSERT_TRUE(Menu().Pick(c.pick));
        // No frame is stepped after Pick, so the slide back has to happen within it.
        EXPECT_EQ(toggles, c.togglesAfterPick);
        EXPECT_EQ(stowed, c.stowedBefore);
        EXPECT_FALSE(Menu().IsHeaderInitiallyUp().has_value());
    }
    // A spend the player cannot make leaves the wallet up with the options.
    Start();
    pays = false;
    stowed = true;
    toggles = 0;
    // "Two" is still unpaid, and that is enough to bring the header out again.
    Load(blocks);
    ASSERT_TRUE(Menu().Pick(1)); // "One" was paid above: now free
    EXPECT_EQ(charged.back(), 15);
    EXPECT_FALSE(stowed);
    // The remembered state is kept until a pick goes through; it holds true here for a header that
    // began stowed.
    EXPECT_EQ(Menu().IsHeaderInitiallyUp(), true);
}

} // namespace
