/*
 * Checks how a reading's cards are drawn, saved, restored and kept apart from the previous ones,
 * and how text lines are picked and split. Synthetic decks go into a TarotCardSession, whose
 * GetSaveSession output then serves as the stored session, as the exclusion for the next draw, or
 * as a model for the restore input. Text picks take the session or the day as their scope and keep
 * their chosen index in sessionSave, so repeated calls must share that save. Draws are random, so
 * the tests check properties that hold for any draw, or reseed the shared generator.
 */
#include <gtest/gtest.h>

#include <set>

#include "dailies/InterpretationText.h"
#include "dailies/TarotCardSession.h"
#include "dailies/TarotTextPool.h"
#include "tests/dailies/DailiesTestSupport.h"

using namespace Talvorin;
using namespace DailiesTesting;

namespace {

// The number of layout names sets how many cards a session draws: six cards and three names give a
// draw of three from card.0 to card.5. Each key ends in the card's deck index, so a test can
// compare a lookup by key with one by index.
TarotReadingData Reading(ReadingType type, int deckSize, int layout) {
    TarotReadingData reading;
    reading.id = type;
    reading.readingName = Runtime::EnumToString(type);
    for (int i = 0; i < deckSize; ++i) {
        TarotCardData card;
        card.CardLocKey = "card." + std::to_string(i);
        card.Readings = {{TarotReadingType::Upright, card.CardLocKey + ".up"},
                         {TarotReadingType::Reversed, card.CardLocKey + ".rev"}};
        reading.deck.Cards.push_back(card);
    }
    for (int i = 0; i < layout; ++i) {
        reading.layoutNames.push_back("position " + std::to_string(i));
    }
    return reading;
}

// Duplicates collapse in the set, so a size equal to the number of cards proves that the cards are
// distinct.
std::set<std::string> Names(const std::vector<SessionCardSave>& cards) {
    std::set<std::string> names;
    for (const auto& c : cards) {
        names.insert(c.cardName);
    }
    return names;
}

class TarotReadingTest : public DailiesTest {};

TEST_F(TarotReadingTest, AReadingIsSavedInDrawOrderAndTheNextAvoidsItsCards) {
    // Six cards with three drawn leave exactly three others, enough for the next draw to avoid the
    // saved ones completely.
    const auto threeCard = Reading(ReadingType::ThreeCard, 6, 3);
    TarotCardSession session;
    session.SetupSession(TarotCharacters::Kesh, threeCard, nullptr);
    sessionSave.SetTarotLastSession(session.GetSaveSession());
    const auto& saved = sessionSave.GetTarotLastSession();
    ASSERT_EQ(saved.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(saved[i].order, i);
        EXPECT_EQ(threeCard.deck.Cards[saved[i].cardIndex].CardLocKey, saved[i].cardName);
    }
    EXPECT_EQ(Names(saved).size(), 3u);

    // A draw that ignored the exclusion would still miss all three saved cards once in 20 times,
    // so a single round could pass by luck. The sessions drawn here are not stored, so the
    // exclusion stays the same throughout.
    for (int round = 0; round < 20; ++round) {
        TarotCardSession next;
        next.SetupSession(TarotCharacters::Kesh, threeCard, &saved);
        for (const auto& card : next.GetSaveSession()) {
            EXPECT_FALSE(Names(saved).count(card.cardName)) << card.cardName;
        }
    }
}

TEST_F(TarotReadingTest, TooFewCardsOutsideTheExclusionTakeTheRestFromIt) {
    // Five of the six cards are excluded, so the second draw has one free card and must take four
    // from the exclusion.
    const auto love = Reading(ReadingType::Love, 6, 5);
    TarotCardSession previous;
    previous.SetupSession(TarotCharacters::Kesh, love, nullptr);
    const auto excluded = previous.GetSaveSession();
    TarotCardSession session;
    session.SetupSession(TarotCharacters::Kesh, love, &excluded);
    const auto cards = session.GetSaveSession();
    ASSERT_EQ(cards.size(), 5u);
    EXPECT_EQ(Names(cards).size(), 5u) << "still distinct";
    // Holds the names of all five drawn cards. The free card is then found by scanning the deck
    // for the key missing from the exclusion, and must be a member of this set.
    const auto onlyFree = Names({cards.begin(), cards.end()});
    const std::string freeCard = [&] {
        for (const auto& c : love.deck.Cards) {
            if (!Names(excluded).count(c.CardLocKey))
                return c.CardLocKey;
        }
        return std::string();
    }();
    EXPECT_TRUE(onlyFree.count(freeCard)) << "the one card outside the exclusion comes first";
}

TEST_F(TarotReadingTest, RestoringASessionFindsCardsByKeyThenIndexAndRedrawsWhatIsLost) {
    const auto reading = Reading(ReadingType::ThreeCard, 5, 3);
    // The fields are card key, deck index, reversed flag and draw order. In this deck of five,
    // card.4 wins over its stale index 0, the unknown key with index 2 falls back to card.2, and
    // index 9 is out of range with an unknown key, so that entry is dropped and logged.
    std::vector<SessionCardSave> saved(3);
    saved[0] = {"card.4", 0, true, 0};        // found by key; the index is stale
    saved[1] = {"card.renamed", 2, false, 1}; // found by index
    saved[2] = {"card.gone", 9, false, 2};    // lost
    TarotCardSession session;
    session.SetupSessionFromSave(TarotCharacters::Vilme, reading, saved);
    ASSERT_EQ(session.cards.size(), 2u);
    EXPECT_EQ(session.cards[0].data->CardLocKey, "card.4");
    EXPECT_TRUE(session.cards[0].isReversed);
    EXPECT_EQ(session.cards[1].data->CardLocKey, "card.2");
    EXPECT_TRUE(app->Logs().Contains("Cannot find session card at index: 9"));

    // One lost card is enough to give up the whole restore: the call returns false and leaves a
    // full session of three. Once the lost entry is replaced by a valid card.1, the same call
    // returns true and keeps the saved cards.
    EXPECT_FALSE(session.RestoreOrDraw(TarotCharacters::Vilme, reading, saved));
    EXPECT_EQ(session.cards.size(), 3u);
    saved.pop_back();
    saved.push_back({"card.1", 1, false, 2});
    EXPECT_TRUE(session.RestoreOrDraw(TarotCharacters::Vilme, reading, saved));
    EXPECT_EQ(session.GetCard(2).data->CardLocKey, "card.1");
}

TEST_F(TarotReadingTest, TheSameSeedRepeatsADraw) {
    const auto reading = Reading(ReadingType::Success, 78, 5);
    // The generator is shared, so it is reseeded inside the lambda. Without that the second draw
    // would continue the sequence of the first instead of repeating it.
    auto draw = [&] {
        DailiesRandom::Instance().Seed(42);
        TarotCardSession session;
        session.SetupSession(TarotCharacters::Vilme, reading, nullptr);
        return session.DebugPrint();
    };
    EXPECT_EQ(draw(), draw());
}

TEST_F(TarotReadingTest, PerSessionPicksHoldForTheSessionAndAvoidTheExcludedLine) {
    const auto reading = Reading(ReadingType::ThreeCard, 6, 3);
    TarotCardSession session;
    session.SetupSession(TarotCharacters::Kesh, reading, nullptr);
    // With two lines, excluding the pile's pick leaves a single candidate, so the card pick has to
    // be the other line on every pass.
    const TarotTextPool pool = Pool("line", 2);

    const auto pile = pool.GetRandomPerSession("PilePick_Session_TP", session, "", sessionSave);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(pool.GetRandomPerSession("PilePick_Session_TP", session, "", sessionSave), pile);
        EXPECT_NE(pool.GetRandomPerSession("CardPick_Session_TP", session, "PilePick_Session_TP", sessionSave), pile);
    }
    // A saved index past the pool (the content shrank) is no pick.
    const std::string key = TarotTextPool::GenerateUniqueSessionString("Review_Session_TP", session);
    // Stored under the same session key that the next pick looks up. Index 7 does not exist in a
    // pool of two, so a new index below 2 must replace it.
    sessionSave.SetTarotTextPoolIndex(key, "Review_Session_TP", 7, 0);
    const auto review = pool.GetRandomPerSession("Review_Session_TP", session, "", sessionSave);
    EXPECT_TRUE(review == pool.pool[0] || review == pool.pool[1]);
    EXPECT_LT(sessionSave.GetTarotTextPoolIndexFromKey(key), 2);

    TarotTextPool empty;
    EXPECT_EQ(empty.GetRandomPerSession("Waiting_Session_TP", session, "", sessionSave), CharacterText{});
    EXPECT_TRUE(app->Logs().Contains("GetRandomPerSession() - Pool is empty for session pool Waiting_Session_TP"));
}

TEST_F(TarotReadingTest, PerDayPicksHoldForATarotDayAndChangeTheNext) {
    const TarotTextPool pool = Pool("line", 3);
    constexpr std::int64_t day = Runtime::TimeSpan::TicksPerDay;
    // Days are passed as ticks, so adding one day's worth of ticks moves to the next tarot day.
    const std::int64_t today = 100 * day;
    const auto first = pool.GetRandomPerDay("Kesh_Checkin_Days1-6_TP", today, sessionSave);
    EXPECT_EQ(pool.GetRandomPerDay("Kesh_Checkin_Days1-6_TP", today, sessionSave), first);
    // A plain random pick from three lines could repeat yesterday's, so the difference shows that
    // the previous pick is avoided. The new pick overwrites the category's entry instead of adding
    // a second one.
    const auto second = pool.GetRandomPerDay("Kesh_Checkin_Days1-6_TP", today + day, sessionSave);
    EXPECT_NE(second, first);
    EXPECT_EQ(sessionSave.SessionData().mTarotTextIndices.size(), 1u) << "one pick kept per category";

    // A saved index past the pool gets a new pick.
    sessionSave.SessionData().mTarotTextIndices[0].mValue = 12;
    const auto fresh = pool.GetRandomPerDay("Kesh_Checkin_Days1-6_TP", today + day, sessionSave);
    EXPECT_LT(sessionSave.GetTarotTextPoolIndexFromCategory("Kesh_Checkin_Days1-6_TP"), 3);
    EXPECT_FALSE(fresh.text0.empty());
}

TEST(InterpretationTextTest, SplitsAtTheSeparator) {
    // Parts are trimmed and empty ones do not count. One remaining part is shown alone and two are
    // joined by a blank line, while three, as in a, b and c, give an empty text. The separators
    // around "Only this." leave one part, so it still shows.
    struct Case {
        const char* text;
        const char* shown;
    } cases[] = {
        {"  The past weighs. {wc}  Let it go.  ", "The past weighs.\n\nLet it go."},
        {"  One paragraph. ", "One paragraph."},
        {"a{wc}b{wc}c", ""},
        {"{wc}Only this.{wc}", "Only this."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(InterpretationText::Compose(c.text), c.shown) << c.text;
    }
    EXPECT_STREQ(InterpretationText::OrientationWord(true), "REVERSED");
    EXPECT_STREQ(InterpretationText::StingSound(true), "gotRewardReverseSting");
}

} // namespace
