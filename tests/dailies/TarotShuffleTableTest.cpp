// The shuffle screen's card table on the shipped pile layout: every move under an input block,
// the swipe reminder's deck tap passing the shuffle tap, the cut's remainder, and picks that
// land in the layout in pick order.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>

#include "dailies/DailiesContent.h"
#include "dailies/PileNames.h"
#include "dailies/TarotShuffleTable.h"
#include "foundation/Serializer.h"
#include "tests/harness/HeadlessApp.h"

using namespace Talvorin;
using State = TarotShuffleTable::ShuffleState;

namespace {

// Reads the layout from the source tree, so the locator counts in these tests follow the shipped
// asset. Text that does not parse yields a default layout.
TarotPileLayout ShippedPiles() {
    std::ifstream in(std::string(MIRELO_TEST_SOURCE_DIR) + "/content/bundles/core/" + TarotPileLayout::kAssetPath);
    std::stringstream text;
    text << in.rdbuf();
    return Serializer::Deserialize<TarotPileLayout>(text.str()).value_or(TarotPileLayout{});
}

// Drives the table without any screen: the hooks only record what the table reports, and time
// moves only when a test steps the app's frames.
class TarotShuffleTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        app = std::make_unique<Testing::HeadlessApp>(Testing::HeadlessApp::Options{});
        stage = std::make_unique<TarotReadingTheatre>(ShippedPiles());
        TarotShuffleTable::Hooks hooks;
        // A running balance of blocks taken and given back. Zero means input is free, and a block
        // that is never released would leave the count above zero.
        hooks.blockInput = [this](bool block) { blocks += block ? 1 : -1; };
        hooks.playSound = [this](std::string_view s) { sounds.emplace_back(s); };
        hooks.entered = [this](State s) { entered.push_back(s); };
        hooks.picksLeft = [this](int left) { picksLeft.push_back(left); };
        // The reading needs three picks, and they end up in the three-card layout pile.
        table = std::make_unique<TarotShuffleTable>(*stage, 3, std::string(PileNames::ThreeCardLayout), hooks);
    }
    // The table works on a reference to the stage, so it has to go before the stage, and both go
    // before the app they ran under.
    void TearDown() override {
        table.reset();
        stage.reset();
        app.reset();
    }
    // Converts seconds to frames at 60 per second, so 0.5 gives 30. Rounding keeps a product just
    // below a whole number from losing a frame.
    void Seconds(double s) { app->StepFrames(static_cast<int>(std::lround(s * 60.0))); }
    TarotCardPile& Pile(std::string_view name) { return *stage->GetPile(name); }
    // A tap reaches only a card whose button shows.
    static void Tap(TarotShuffleCard* card) {
        // A failed ASSERT leaves this helper, not the calling test, which goes on with its next
        // step.
        ASSERT_NE(card, nullptr);
        ASSERT_TRUE(card->IsButtonShown());
        card->Tap();
    }

    std::unique_ptr<Testing::HeadlessApp> app;
    std::unique_ptr<TarotReadingTheatre> stage;
    std::unique_ptr<TarotShuffleTable> table;
    int blocks = 0;
    std::vector<std::string> sounds;
    std::vector<State> entered;
    std::vector<int> picksLeft;
};

TEST_F(TarotShuffleTableTest, FromTheDeckTapToTheLayoutEveryMoveRunsBlocked) {
    // The deck size is taken from the layout's locators, so the expectations below hold for
    // whatever count the asset has.
    const int deck = stage->GetLocatorCount(PileNames::ShuffleMain);
    table->LayOutDeck();
    ASSERT_EQ(Pile(PileNames::CenterCard).Total(), deck);
    EXPECT_TRUE(Pile(PileNames::CenterCard).GetTopCard()->IsBackShown());

    table->AdvanceAndUpdateShuffleState();
    table->ShowDeckForSwipe();
    EXPECT_EQ(blocks, 1) << "the deck fades in under a block";
    Seconds(0.5);
    EXPECT_EQ(blocks, 0);
    // The deck tapped during the swipe reminder: the shuffle starts without entering its tap state.
    Tap(Pile(PileNames::CenterCard).GetTopCard());
    EXPECT_EQ(table->State(), State::WaitingForShuffleTap);
    EXPECT_EQ(blocks, 1);
    Seconds(1.0);
    EXPECT_EQ(blocks, 0);
    EXPECT_EQ(table->State(), State::WaitingForCuttingTap);
    // WaitingForShuffleTap is missing here although State() reported it during the shuffle: the
    // tap on the reminder's deck moved through that state without calling the entered hook.
    EXPECT_EQ(entered, (std::vector<State>{State::WaitingForSwipeInstructions, State::WaitingForCuttingTap}));
    EXPECT_EQ(Pile(PileNames::CenterStack).Total(), deck);

    Tap(Pile(PileNames::CenterStack).GetTopCard());
    Seconds(0.6);
    EXPECT_EQ(Pile(PileNames::Cut0).Total(), deck / 3);
    EXPECT_EQ(Pile(PileNames::Cut1).Total(), deck / 3);
    // Integer division leaves up to two cards over. A deck of 20, for example, would split into 6,
    // 6 and 8.
    EXPECT_EQ(Pile(PileNames::Cut2).Total(), deck - 2 * (deck / 3)) << "the third pile takes the remainder";
    ASSERT_EQ(table->State(), State::WaitingForPilePick);

    Tap(Pile(PileNames::Cut1).GetTopCard());
    Seconds(0.6);
    ASSERT_EQ(table->State(), State::WaitingForCardPicks);
    // The state already accepts picks while the cards are still being spread, so the block is what
    // holds taps back until the animation ends.
    EXPECT_EQ(blocks, 1) << "the spread runs blocked";
    EXPECT_EQ(Pile(PileNames::Offscreen0).Total() + Pile(PileNames::Offscreen3).Total(), 0)
        << "the piles not taken are freed";
    Seconds(3.0);
    EXPECT_EQ(blocks, 0);
    const auto spread = Pile(PileNames::PickStack).GetAllCards();
    ASSERT_EQ(static_cast<int>(spread.size()), stage->GetLocatorCount(PileNames::PickStack));

    // Un-picking keeps the count right; the hand-over comes at exactly the layout's count.
    Tap(spread[4]);
    Tap(spread[9]);
    Tap(spread[4]);
    EXPECT_FALSE(spread[4]->IsGlow());
    EXPECT_GT(spread[9]->drawOrder, spread[4]->drawOrder) << "a picked card stays on top";
    Tap(spread[2]);
    EXPECT_EQ(table->State(), State::WaitingForCardPicks);
    Tap(spread[4]);
    // Three is reported before any tap. Picking cards 4 and 9 gives 2 and 1, taking 4 back gives
    // 2, then picking 2 and 4 again gives 1 and 0. Reaching 0 starts the move to the layout at
    // once, which is why no further card is offered.
    EXPECT_EQ(picksLeft, (std::vector<int>{3, 2, 1, 2, 1, 0}));
    EXPECT_FALSE(spread[0]->IsButtonShown());
    EXPECT_EQ(blocks, 1);
    Seconds(1.0);
    EXPECT_EQ(blocks, 0);
    EXPECT_EQ(table->State(), State::Finished);
    // Card 4 was picked first but withdrawn, so picking it again puts it last: 9, 2, 4.
    EXPECT_EQ(Pile(PileNames::ThreeCardLayout).GetPileVisibleCards(),
              (std::vector<TarotShuffleCard*>{spread[9], spread[2], spread[4]}));
    EXPECT_EQ(stage->Cards().size(), 3u) << "only the reading's cards stay on the stage";
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "fastShuffle"), sounds.end());
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "slowShuffle"), sounds.end());
}

TEST_F(TarotShuffleTableTest, EachStateOffersOnlyItsOwnCard) {
    table->LayOutDeck();
    // Two advances skip the swipe reminder and reach the shuffle tap directly, so this test
    // follows the path on which that state is entered normally.
    table->AdvanceShuffleState();
    table->AdvanceAndUpdateShuffleState();
    ASSERT_EQ(table->State(), State::WaitingForShuffleTap);
    const auto buttons = [this] {
        // Counts over the whole stage and not one pile, so a button left showing on a card from an
        // earlier state would be caught.
        return std::count_if(stage->Cards().begin(), stage->Cards().end(),
                             [](const auto& c) { return c->IsButtonShown(); });
    };
    EXPECT_EQ(buttons(), 1);
    Pile(PileNames::CenterCard).GetTopCard()->Tap();
    EXPECT_EQ(buttons(), 0) << "a tapped card cannot start a second shuffle";
    Seconds(1.0);
    EXPECT_EQ(buttons(), 1);
    // From the cutting tap, three advances pass the pile pick and the card picks and arrive at
    // Finished. The fourth tries to go beyond it and must change nothing.
    table->AdvanceShuffleState();
    table->AdvanceShuffleState();
    table->AdvanceShuffleState();
    table->AdvanceAndUpdateShuffleState();
    EXPECT_EQ(table->State(), State::Finished) << "Finished stays Finished";
    EXPECT_EQ(buttons(), 0);
}

} // namespace
