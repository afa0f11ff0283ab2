// The card stage's pile rules: slots and overflow, moves that land in list order, freed cards
// that a running move must not touch, and the pulse that marks the next card to tap.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "dailies/TarotReadingTheatre.h"
#include "engine/tween/Tweens.h"
#include "tests/harness/HeadlessApp.h"

using namespace Talvorin;

namespace {

// Builds a pile whose locators are easy to tell apart: locator i lies 100 * i to the right of the
// origin and is turned by 5 * i degrees. In a row starting at 1000, locator 2 is at x 1200 with
// rotation 10.
TarotPileSpec Row(const std::string& id, int locators, float originX = 0.0f) {
    TarotPileSpec spec{id, originX, 0.0f, {}};
    for (int i = 0; i < locators; ++i) {
        spec.locators.push_back({100.0f * static_cast<float>(i), 10.0f, 20.0f, 30.0f, 5.0f * static_cast<float>(i)});
    }
    return spec;
}

class TarotCardStageTest : public ::testing::Test {
protected:
    void SetUp() override { app = std::make_unique<Testing::HeadlessApp>(Testing::HeadlessApp::Options{}); }
    void TearDown() override { app.reset(); }
    // Turns seconds into whole frames at 60 per second, rounding halves up: 0.375 s is 22.5 frames
    // and runs as 23, which is why the timing checks allow a tolerance.
    void Seconds(double s) { app->StepFrames(static_cast<int>(std::lround(s * 60.0))); }

    std::unique_ptr<Testing::HeadlessApp> app;
    // Built together with the fixture, before SetUp starts the app, and destroyed after TearDown
    // has ended it.
    TarotReadingTheatre stage{TarotPileLayout{{Row("deck", 3), Row("spread", 3, 1000.0f), Row("none", 0)}}};
};

TEST_F(TarotCardStageTest, CardsFillSlotsThenOverflowOntoTheirLocator) {
    auto& deck = *stage.GetPile("deck");
    std::vector<TarotShuffleCard*> cards;
    for (int i = 0; i < 6; ++i) {
        cards.push_back(stage.AllocateCard());
    }
    struct Case {
        int index;
        bool makeRoom;
        int expectedLocator;
    };
    // Empty slots first; a full pile sends a negative index to slot 0's overflow; indices wrap.
    const Case cases[] = {{-1, false, 0}, {-1, false, 1}, {5, false, 2}, {-1, false, 0}, {4, false, 1}, {0, true, 0}};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        // With 3 slots, index 5 wraps to slot 2 and index 4 to slot 1. Slot 1 is taken by then, so
        // that card overflows. The last case makes room at slot 0 and pushes out its first card.
        EXPECT_EQ(deck.AddCard(cases[i].index, cards[i], true, cases[i].makeRoom), cases[i].expectedLocator);
        EXPECT_FLOAT_EQ(cards[i]->anchoredPosition.x, 100.0f * static_cast<float>(cases[i].expectedLocator));
    }
    EXPECT_EQ(deck.Count(), 3);
    ASSERT_EQ(deck.Overflow(), 3);
    // The overflow holds cards 3, 4 and 0 in the order they arrived.
    EXPECT_EQ(deck.GetPileOverflowCards()[2], cards[0]) << "room made: the slot's occupant overflows";
    EXPECT_EQ(deck.GetAllCards().front(), cards[5]);

    // Removal takes the last overflow card first, then the first occupied slot.
    EXPECT_EQ(deck.RemoveCard(-1), cards[0]);
    // Removal does not wrap as adding does: 7 would wrap to the occupied slot 1, but it returns
    // null.
    EXPECT_EQ(deck.RemoveCard(7), nullptr);
    deck.ClearCards();
    deck.AddCard(2, cards[1], false, false);
    // The overflow is empty and slots 0 and 1 are free, so the search has to reach slot 2.
    EXPECT_EQ(deck.RemoveCard(-1), cards[1]);

    auto& none = *stage.GetPile("none");
    const auto before = cards[2]->anchoredPosition;
    EXPECT_EQ(none.AddCard(-1, cards[2], true, false), 0);
    EXPECT_EQ(none.Overflow(), 1) << "a pile without locators keeps its cards in the overflow";
    EXPECT_FLOAT_EQ(cards[2]->anchoredPosition.x, before.x);
}

TEST_F(TarotCardStageTest, AMoveTakesAtOnceAndLandsInListOrderAfterItsInterval) {
    stage.AddCards("deck", 3, false);
    auto& deck = *stage.GetPile("deck");
    auto& spread = *stage.GetPile("spread");
    const auto cards = deck.GetAllCards();
    // The count -1 sends the whole pile. Each move takes 0.5 s and starts 0.25 s after the one
    // before, so the three cards land at 0.5, 0.75 and 1.0 s.
    stage.SendCard("deck", "spread", -1, 0.5f, 0.25f);
    EXPECT_EQ(deck.Total(), 0) << "cards leave their pile when the move starts";
    EXPECT_EQ(spread.Total(), 0);
    Seconds(0.25);
    EXPECT_GT(cards[0]->anchoredPosition.x, 0.0f);
    EXPECT_FLOAT_EQ(cards[2]->anchoredPosition.x, 200.0f) << "the third card has not started yet";
    Seconds(1.0);
    // Comparing the whole list shows that the cards took the slots in the order in which they
    // left.
    EXPECT_EQ(spread.GetPileVisibleCards(), cards);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(cards[static_cast<std::size_t>(i)]->anchoredPosition.x, 1000.0f + 100.0f * static_cast<float>(i),
                    0.01f);
        EXPECT_NEAR(cards[static_cast<std::size_t>(i)]->rotation, 5.0f * static_cast<float>(i), 0.01f);
    }

    // Aiming every card at the first empty locator: all fly to slot 0, then fill the slots.
    stage.SendTheseCards("spread", "deck", {cards[2], cards[1]}, 0.5f, 0.0f,
                         TarotCardPile::TweenFlags::NegativeLocator);
    Seconds(0.6);
    // Card 1 ends up in slot 1, whose locator is at x 100, but it stays at x 0 where it flew:
    // filling the slots does not move the cards again.
    EXPECT_NEAR(cards[1]->anchoredPosition.x, 0.0f, 0.01f);
    EXPECT_NEAR(cards[2]->anchoredPosition.x, 0.0f, 0.01f);
    EXPECT_EQ(deck.GetPileVisibleCards(), (std::vector<TarotShuffleCard*>{cards[2], cards[1]}));
}

TEST_F(TarotCardStageTest, ExactCountsAndFreeingMidMoveLeaveNoCardBehind) {
    stage.AddCards("deck", 5, true);
    EXPECT_EQ(stage.GetPile("deck")->Total(), 5);
    // With the last argument true the number is the wanted total, not an amount to add: going from
    // 5 to 2 takes three cards away.
    stage.AddCards("deck", 2, true);
    EXPECT_EQ(stage.GetPile("deck")->Total(), 2);
    EXPECT_EQ(stage.Cards().size(), 2u) << "removed cards are freed";

    const auto moving = stage.GetPile("deck")->GetAllCards();
    stage.SendCard("deck", "spread", -1, 0.5f, 0.0f);
    // The card belongs to no pile at this moment, so the running move is what still refers to it.
    stage.FreeCard(moving[0]);
    Seconds(1.0);
    EXPECT_EQ(stage.GetPile("spread")->GetAllCards(), (std::vector<TarotShuffleCard*>{moving[1]}))
        << "a card freed during its move is not dropped into the target";

    stage.OpenTheatre();
    stage.SetGroupActive(TarotSubView::Shuffle, true);
    stage.SendCard("spread", "deck", -1, 0.5f, 0.0f);
    // Closing while a card is in flight must end the move too, or it would drop a freed card into
    // the deck a second later.
    stage.CloseTheatre();
    Seconds(1.0);
    EXPECT_TRUE(stage.Cards().empty());
    EXPECT_EQ(stage.GetPile("deck")->Total(), 0);
    EXPECT_FALSE(stage.IsGroupShown(TarotSubView::Shuffle));
    EXPECT_FALSE(stage.IsOpen());
}

TEST_F(TarotCardStageTest, UnknownPilesWarnAndDoNothing) {
    EXPECT_EQ(stage.GetPile("gone"), nullptr);
    EXPECT_TRUE(app->Logs().Contains("Tarot Card Pile not found with name: gone"));
    EXPECT_EQ(stage.GetLocatorCount("gone"), 0);
    stage.AddCards("gone", 3, false);
    // No cards may be allocated before the pile is found, or they would be left without an owner.
    EXPECT_TRUE(stage.Cards().empty());
    // The returned handle is inactive, so a caller can tell that no move has begun.
    EXPECT_FALSE(stage.SendCard("gone", "deck", 1, 0.5f, 0.0f).IsActive());
}

TEST_F(TarotCardStageTest, ThePulseTiltsBothWaysAndGivesTheGlowBack) {
    auto* card = stage.AllocateCard();
    card->glowAlpha = 0.9f;
    card->rotation = 30.0f;
    card->PulseAndRotate();
    // The tilt swings 10 degrees to either side of the starting angle of 30: it peaks at 40 after
    // about 0.375 s and reaches 20 about 0.75 s later.
    Seconds(0.375);
    EXPECT_NEAR(card->rotation, 40.0f, 0.5f);
    Seconds(0.75);
    EXPECT_NEAR(card->rotation, 20.0f, 0.5f);
    EXPECT_LT(card->glowAlpha, 0.9f);
    card->KillPulseAndRotate();
    // The glow returns to the 0.9 it had before the pulse, not to a fixed value.
    EXPECT_FLOAT_EQ(card->glowAlpha, 0.9f);

    // Freed while pulsing: the running animations stop with it.
    card->PulseAndRotate();
    stage.FreeCard(card);
    Seconds(0.5);
    // The count covers every running tween, so a single animation surviving its card would show
    // here.
    EXPECT_EQ(Engine::Tweens::TotalActiveTweens(), 0);
}

} // namespace
