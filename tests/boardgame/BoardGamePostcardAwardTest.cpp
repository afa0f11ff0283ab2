/*
 * Follows a won game from the hearts that won it to the postcard in the save. The winning hearts
 * become candidate places, a draw picks one that the save does not own yet, and saving it changes
 * what the next draw may pick. A second test feeds hand-made hearts to the candidate step alone,
 * to pin how places are merged.
 */
#include <gtest/gtest.h>

#include "boardgame/BoardGamePostcardAward.h"
#include "foundation/JsonConvert.h"
#include "save/AppSaveFileManager.h"
#include "tests/boardgame/BoardGameTestSupport.h"
#include "tests/save/SaveTestSupport.h"

using namespace Talvorin;
using namespace BoardGameTesting;

namespace {

class BoardGamePostcardAwardTest : public SaveTesting::SaveTest {};

TEST_F(BoardGamePostcardAwardTest, AWinSavesAPostcardOfAHeartPlaceAndAsksForTheUpload) {
    Table t(LineBoard(), LineRules());
    t.human = Table::GoTo({"001", "000"});
    t.Play();
    auto candidates = BoardGamePostcardAward::GetWinningPostcardLocations(t.Engine().GetWinningDate());
    ASSERT_EQ(candidates.size(), 2u);
    EXPECT_EQ(candidates[1].mPlace, BoardGameNodePlace::TheForest);

    AppTuningData tuning;
    AppSaveFileManager manager(tuning);
    int roll = -1;
    // Asks the manager at the moment of the draw, so a postcard saved between two draws is already
    // excluded from the second.
    auto owned = [&](const PostcardData& p) { return manager.HasPostcard(p.mCharacter, p.mPlace); };
    auto drawn = BoardGamePostcardAward::GetWinningPostcardAndRoll(candidates, owned, t.random, roll);
    ASSERT_TRUE(drawn);
    // The roll started at -1, so 0 shows that the draw wrote it.
    EXPECT_EQ(roll, 0);
    BoardGamePostcardAward::SaveDrawnPostcard(manager, *drawn);
    ASSERT_EQ(manager.Postcards().size(), 1u);
    EXPECT_EQ(JsonConvert::ToJson(manager.Postcards()[0]).dump(),
              R"({"mCharacter":"Kesh","mPlace":"TownSquare","mbNew":"New","mbIsDay":true,"mAmount":1})");
    // One saved postcard leaves exactly one recorded request.
    EXPECT_EQ(saveData.appRequests, std::vector<bool>{false});

    // The next win draws only what is not owned; with everything owned nothing is drawn.
    drawn = BoardGamePostcardAward::GetWinningPostcardAndRoll(candidates, owned, t.random, roll);
    ASSERT_TRUE(drawn);
    // Only the second candidate is unowned now, yet the roll is 1: it is the position in the full
    // candidate list, not among the cards that remain, where it would be 0.
    EXPECT_EQ(roll, 1);
    BoardGamePostcardAward::SaveDrawnPostcard(manager, *drawn);
    EXPECT_FALSE(BoardGamePostcardAward::GetWinningPostcardAndRoll(candidates, owned, t.random, roll));
    // An empty draw also leaves 0, which is a valid roll too, so a caller has to test the returned
    // value and not the roll.
    EXPECT_EQ(roll, 0);
}

TEST_F(BoardGamePostcardAwardTest, FirstHeartAtAPlaceGivesTheDayFlag) {
    BoardGamePlayer::HeartContainer hearts{BoardGameCharacter::Vilme,
                                           3,
                                           {{BoardGameNodePlace::TheDocks, true},
                                            {BoardGameNodePlace::TheDocks, false},
                                            {BoardGameNodePlace::TheLazaret, false}}};
    auto candidates = BoardGamePostcardAward::GetWinningPostcardLocations(&hearts);
    // Three hearts at two places give two candidates. The docks come first with true, and their
    // later false neither adds an entry nor overwrites the flag.
    ASSERT_EQ(candidates.size(), 2u);
    EXPECT_TRUE(candidates[0].mbIsDay);
    EXPECT_FALSE(candidates[1].mbIsDay);
    EXPECT_TRUE(BoardGamePostcardAward::GetWinningPostcardLocations(nullptr).empty());
}

} // namespace
