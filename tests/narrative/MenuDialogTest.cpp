// The choice dialog's own bookkeeping: button order across showings, the shown menu commands,
// and priced picks that complete after the coin spend.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "narrative/Flowchart.h"
#include "narrative/MenuDialog.h"
#include "narrative/NarrativeLog.h"
#include "narrative/commands/JuicyMenu.h"
#include "tests/harness/HeadlessApp.h"
#include "tests/narrative/StoryTestScene.h"

namespace {

using Tessel::MenuDialog;

class MenuDialogTest : public ::testing::Test {
protected:
    // The one step runs the Start block, whose handler waits for no frames, so its options are on
    // the dialog when this returns.
    void Load(const std::string& blocks) {
        objects = StoryTest::Build(StoryTest::SceneText(blocks));
        app.StepFrames(1);
    }
    // Asks for the active dialog at each call, so it needs one to be active. A test that clears
    // the active dialog has to keep its own reference.
    MenuDialog& Menu() { return *MenuDialog::GetMenuDialog(); }
    // Two frames let the picked option's block start and add its own options. A failed ASSERT here
    // leaves this helper, not the calling test.
    void PickAndStep(std::size_t index) {
        ASSERT_TRUE(Menu().Pick(index));
        app.StepFrames(2);
    }

    Testing::HeadlessApp app;
    Tessel::SceneObjects objects;
};

// Start shuffles its three options and Plain doesn't, and the picks go from Start to Plain and
// back.
TEST_F(MenuDialogTest, AShuffleLastsOneShowingAndOnceRepeatsItsOrder) {
    Load(R"([
      {"itemId": 1, "blockName": "Start", "handler": {"type": "GameStarted", "waitForFrames": 0}, "commands": [
        {"itemId": 2, "type": "MenuShuffle", "shuffleMode": "Once", "seed": 42},
        {"itemId": 3, "type": "Menu", "text": "A", "targetBlock": "Plain"},
        {"itemId": 4, "type": "Menu", "text": "B", "targetBlock": "Plain"},
        {"itemId": 5, "type": "Menu", "text": "C", "targetBlock": "Plain"}]},
      {"itemId": 10, "blockName": "Plain", "commands": [
        {"itemId": 11, "type": "Menu", "text": "D", "targetBlock": "Start"},
        {"itemId": 12, "type": "Menu", "text": "E", "targetBlock": "Start"},
        {"itemId": 13, "type": "Menu", "text": "F", "targetBlock": "Start"}]}])");
    const std::vector<std::size_t> inOrder{0, 1, 2};
    const std::vector<std::size_t> shuffled = Menu().DisplayOrder();
    // Checked first, because a list of another length would also differ from inOrder and let the
    // next check pass without a shuffle.
    ASSERT_EQ(shuffled.size(), 3u);
    ASSERT_NE(shuffled, inOrder) << "pick a seed that moves the buttons";

    // The options of a block share one target, so the next showing is the same whichever of them
    // index 0 stands for.
    PickAndStep(0);
    ASSERT_EQ(Menu().Options().front().text, "D");
    // The earlier shuffle doesn't carry over to a showing whose block has no MenuShuffle.
    EXPECT_EQ(Menu().DisplayOrder(), inOrder);

    PickAndStep(0);
    ASSERT_EQ(Menu().Options().front().text, "A");
    EXPECT_EQ(Menu().DisplayOrder(), shuffled);
}

// Five commands meet a dialog with four buttons. The hidden "B" still takes one of the four, so it
// is "E" that finds no place.
TEST_F(MenuDialogTest, TheMenuListHoldsEveryAddedCommandInOrderDroppedOnesIncluded) {
    Load(R"([
      {"itemId": 1, "blockName": "Start", "handler": {"type": "GameStarted", "waitForFrames": 0}, "commands": [
        {"itemId": 2, "type": "Menu", "text": "A", "targetBlock": "After"},
        {"itemId": 3, "type": "Menu", "text": "B", "targetBlock": "After", "hideThisOption": true},
        {"itemId": 4, "type": "SkinnedMenu", "text": "C", "targetBlock": "After"},
        {"itemId": 5, "type": "Menu", "text": "D", "targetBlock": "After"},
        {"itemId": 6, "type": "Menu", "text": "E", "targetBlock": "After"}]},
      {"itemId": 10, "blockName": "After", "commands": []}])");
    ASSERT_EQ(Menu().Options().size(), 4u); // four buttons: "E" is dropped
    ASSERT_EQ(Menu().MenuCount(), 5u);
    for (std::size_t n = 0; n < 5; ++n) {
        ASSERT_NE(Menu().GetMenu(n), nullptr) << n;
        // The itemIds run from 2 to 6, so position n has to hold the command with id n + 2,
        // including the hidden and the dropped one.
        EXPECT_EQ(Menu().GetMenu(n)->ItemId(), std::int32_t(n) + 2);
    }
    EXPECT_EQ(Menu().GetMenu(5), nullptr);

    PickAndStep(0);
    // A pick empties the command list as well, so a later showing starts counting from zero.
    EXPECT_EQ(Menu().MenuCount(), 0u);
    EXPECT_EQ(Menu().GetMenu(0), nullptr);
}

TEST_F(MenuDialogTest, APaidPickCompletesOnItsOwnDialog) {
    // Keeps the callback handed to the purchase service, so the test decides when the spend
    // completes and what happens before it.
    std::function<void()> pay;
    int paidChoices = 0;
    MenuDialog::Services services;
    services.costOfTier = [](std::int32_t) { return 15; };
    services.purchase = [&pay](Tessel::Menu&, std::int32_t, const std::string&, std::function<void()> onPaid) {
        pay = std::move(onPaid);
    };
    // Makes the key traceable to its command: itemId 2 gives 102.
    services.paidChoiceKey = [](Tessel::Menu& menu) { return std::uint32_t(menu.ItemId() + 100); };
    std::vector<std::uint32_t> owned;
    services.addPaidChoice = [&paidChoices, &owned](std::uint32_t key) {
        ++paidChoices;
        owned.push_back(key);
    };
    // Set before Load, since Load already runs the priced menu command.
    MenuDialog::SetServices(services);
    Load(R"([
      {"itemId": 1, "blockName": "Start", "handler": {"type": "GameStarted", "waitForFrames": 0}, "commands": [
        {"itemId": 2, "type": "JuicyMenu", "text": "Secret", "targetBlock": "After", "pricingTier": 1}]},
      {"itemId": 10, "blockName": "After", "commands": []}])");
    // Taken while the dialog is active; Menu() can't reach it once the active dialog is cleared
    // below.
    MenuDialog& dialog = Menu();

    // The spend finishes once another dialog (here none) is the active one.
    ASSERT_TRUE(dialog.Pick(0));
    ASSERT_TRUE(pay);
    MenuDialog::SetActiveMenuDialog(nullptr);
    pay();
    app.StepFrames(2);
    EXPECT_EQ(objects.flowchart->FindBlock("After")->GetExecutionCount(), 1);
    EXPECT_TRUE(dialog.Options().empty());
    EXPECT_EQ(paidChoices, 1);

    // An option without a block: paying clears the options and leaves the dialog up.
    MenuDialog::SetActiveMenuDialog(&dialog);
    // A command outside any block. Its unset itemId yields key 99 in the list checked at the end.
    Tessel::JuicyMenu standIn;
    MenuDialog::OptionConfiguration priced;
    priced.cost = 15;
    ASSERT_TRUE(dialog.AddOption("Card", true, false, nullptr, &standIn, &priced));
    // Cleared so that the check after the pick proves a new purchase was opened, not that the old
    // callback is still there.
    pay = nullptr;
    ASSERT_TRUE(dialog.Pick(0));
    ASSERT_TRUE(pay);
    pay();
    EXPECT_TRUE(dialog.Options().empty());
    EXPECT_TRUE(dialog.IsShowing());
    EXPECT_EQ(paidChoices, 2);

    // The scene goes while the spend is open: the coins are spent, so the choice is owned.
    ASSERT_TRUE(dialog.AddOption("Card", true, false, nullptr, &standIn, &priced));
    pay = nullptr;
    ASSERT_TRUE(dialog.Pick(0));
    ASSERT_TRUE(pay);
    const std::size_t lines = Tessel::NarrativeLog::Instance().Lines().size();
    // The dialog reference is dead from here on; the pending callback has to manage without it.
    Engine::Object::DestroyImmediate(&dialog.gameObject());
    pay();
    EXPECT_EQ(paidChoices, 3);
    EXPECT_EQ(owned, (std::vector<std::uint32_t>{102, 99, 99}));
    EXPECT_EQ(Tessel::NarrativeLog::Instance().Lines().size(), lines); // no line of a gone scene
}

} // namespace
