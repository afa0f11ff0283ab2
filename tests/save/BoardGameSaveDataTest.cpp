/*
 * Checks the board game record and its postcards, first through their own methods and then through
 * JSON. The early tests change a record with AddPowerUp and AddNumPlays and read the outcome from
 * its fields or from the Json helper. The last test feeds damaged text through Serializer and
 * expects the damage to stay local: a bad member falls back to a fresh value while the record
 * around it still loads.
 */
#include <gtest/gtest.h>

#include "foundation/Serializer.h"
#include "save/AppSaveFileData.h"
#include "save/BoardGameSaveData.h"
#include "save/PostcardData.h"
#include "tests/harness/LogCapture.h"

using namespace Talvorin;

namespace {

std::string Json(const auto& value) { return JsonConvert::ToJson(value).dump(); }

TEST(BoardGameSaveDataTest, PowerUpStockKeepsOneEntryPerTypeAndDropsSpentOnes) {
    using T = BoardGamePowerUpType;
    BoardGameSaveData data;
    // Move1Space gets 2 and later -5, which would leave -3, so its entry is removed instead of
    // going negative. Move2Space gets 0 and then -1 and ends without an entry.
    for (auto [type, amount] : {std::pair{T::Move1Space, 2}, std::pair{T::SummonNPC, 1}, std::pair{T::Move1Space, -5},
                                std::pair{T::Move2Space, 0}, std::pair{T::Move2Space, -1}}) {
        data.AddPowerUp(type, amount);
    }
    EXPECT_EQ(Json(data.mPowerups), R"([{"type":"SummonNPC","amount":1}])");
    EXPECT_EQ(data.GetTotalPowerUps(), 1);

    BoardGameSaveData a, b;
    a.AddPowerUp(T::Move1Space, 1);
    a.AddPowerUp(T::SummonNPC, 3);
    b.AddPowerUp(T::SummonNPC, 3);
    b.AddPowerUp(T::Move1Space, 1);
    // Both lists hold the same stock in a different order and still match; raising SummonNPC from
    // 3 to 4 on one side breaks the match.
    EXPECT_TRUE(a.Compare(b));
    b.AddPowerUp(T::SummonNPC, 1);
    EXPECT_FALSE(a.Compare(b));
    EXPECT_NE(a.CompareVerbose(b).find("NONE MATCHES"), std::string::npos);
}

TEST(BoardGameSaveDataTest, PlaysStayBetweenZeroAndTheDailyLimit) {
    BoardGameSaveData data;
    data.AddNumPlays(-1);
    EXPECT_EQ(data.mNumPlaysRemain, 0);
    data.AddNumPlays(10);
    EXPECT_EQ(data.mNumPlaysRemain, 3);
    // Without a second argument the limit is 3, so 0 + 10 ended at 3 above. A limit of 5 does not
    // refill anything: 3 - 1 gives 2.
    data.AddNumPlays(-1, 5);
    EXPECT_EQ(data.mNumPlaysRemain, 2);
}

TEST(BoardGameSaveDataTest, FreshRecordsAndAWonPostcardHaveTheirSavedForm) {
    // The whole text is compared, so member order, enum names and defaults are part of the saved
    // form.
    EXPECT_EQ(Json(BoardGameSaveData{}),
              R"({"mPowerups":[],"mFTUE_State":"NotStarted","mAvatarId":"None","mNumPlaysRemain":0,)"
              R"("mExtraPlayRefreshTimestamp":0,"mQVFileData":{"showedGoals":false,"showedPowerupGifted":false,)"
              R"("showedSivvelInfo":false,"showedNightMode":false,"showedRewardInfo":false,"showedBadMoveInfo":false,)"
              R"("showedLootBoxClaimInfo":false}})");
    PostcardData won;
    EXPECT_TRUE(won.mbIsDay);
    won.mCharacter = BoardGameCharacter::Kesh;
    won.mPlace = BoardGameNodePlace::TownSquare;
    won.mbNew = PostcardData::PostCardState::New;
    won.mAmount = 1;
    EXPECT_EQ(Json(won), R"({"mCharacter":"Kesh","mPlace":"TownSquare","mbNew":"New","mbIsDay":true,"mAmount":1})");
}

TEST(BoardGameSaveDataTest, BadBoardGameMembersReadFreshWithoutFailingTheAppRecord) {
    Testing::LogCapture logs;
    auto record = Serializer::Deserialize<AppSaveFileData>(
        R"({"mCoins":12,"mBoardGame":"x","mPostcardData":[)"
        R"({"mCharacter":"Nobody","mPlace":"TownSquare","mbNew":"New","mbIsDay":"yes","mAmount":-3},)"
        R"({"mCharacter":"Vilme","mPlace":7,"mbNew":"Unviewed","mbIsDay":false,"mAmount":2},)"
        R"("not a postcard"]})");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->mCoins, 12);
    ASSERT_TRUE(record->mBoardGame);
    EXPECT_TRUE(record->mBoardGame->Compare(BoardGameSaveData{}));
    ASSERT_EQ(record->mPostcardData.size(), 3u) << "unknown postcards are kept";
    // The unknown character reads as None, text in mbIsDay leaves the default true, and the amount
    // -3 becomes 0.
    const PostcardData& odd = record->mPostcardData[0];
    EXPECT_EQ(odd.mCharacter, BoardGameCharacter::None);
    EXPECT_EQ(odd.mPlace, BoardGameNodePlace::TownSquare);
    EXPECT_TRUE(odd.mbIsDay);
    EXPECT_EQ(odd.mAmount, 0);
    EXPECT_EQ(record->mPostcardData[1].mPlace, BoardGameNodePlace::TownSquare);
    EXPECT_EQ(record->mPostcardData[1].mAmount, 2);
    EXPECT_GE(logs.Count(Engine::LogType::Error), 3);

    auto text = Serializer::Serialize(*record, false);
    ASSERT_TRUE(text);
    EXPECT_NE(text->find(R"("mBoardGame":{"mPowerups":[])"), std::string::npos);

    // Teleport is no known type and its entry is dropped, whereas unknown postcards are kept. The
    // timestamp needs 64 bits and must come back to the last digit.
    auto members = Serializer::Deserialize<BoardGameSaveData>(
        R"({"mPowerups":[{"type":"Teleport","amount":4},{"type":"Move2Space","amount":2}],"mAvatarId":"Kesh",)"
        R"("mNumPlaysRemain":"three","mExtraPlayRefreshTimestamp":17092728000000000,"mQVFileData":[]})");
    ASSERT_TRUE(members);
    EXPECT_EQ(Json(members->mPowerups), R"([{"type":"Move2Space","amount":2}])");
    EXPECT_EQ(members->mAvatarId, BoardGameAvatarType::Kesh);
    EXPECT_EQ(members->mNumPlaysRemain, 0);
    EXPECT_EQ(members->mExtraPlayRefreshTimestamp, 17092728000000000);
}

} // namespace
