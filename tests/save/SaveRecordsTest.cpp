/*
 * Pins down the saved form and the comparison rules of the app record, the story record and its
 * slots. Most tests build a record in code or from JSON, pass it through Serializer, a copy or
 * Compare, and check which differences survive. Two ideas run through them: odd input from outside
 * falls back to defaults without losing the whole record, and equality depends on where the other
 * record came from. The last tests turn to the progress and choice values kept inside a slot.
 */
#include <gtest/gtest.h>

#include "foundation/MathHelpers.h"
#include "foundation/Serializer.h"
#include "save/AppSaveFileData.h"
#include "save/StorySaveFile.h"
#include "tests/save/SaveTestSupport.h"

using namespace Talvorin;

namespace {

class SaveRecordsTest : public SaveTesting::SaveTest {};

TEST_F(SaveRecordsTest, FreshAppRecordHasItsCompactJsonFormAndReadsBackEqual) {
    AppSaveFileData fresh;
    auto text = Serializer::Serialize(fresh, false);
    ASSERT_TRUE(text);
    // None of the default values contains whitespace, so any found here would come from the
    // formatting.
    EXPECT_EQ(text->find_first_of(" \n\t\r"), std::string::npos);
    for (const char* member :
         {"\"mVersion\":7", "\"mPrologueVersion\":4", "\"mbWheelFirstTime\":true", "\"mPronounSet\":\"None\"",
          "\"mPrologueState\":\"Unplayed\"", "\"mTarotFTUE_State\":\"NotStarted\"",
          "\"mSaveDate\":\"0001-01-01T00:00:00.0000000\"", "\"mPlayTime\":\"00:00:00\"", "\"mPaidTales\":[]"}) {
        EXPECT_NE(text->find(member), std::string::npos) << member;
    }
    auto back = Serializer::Deserialize<AppSaveFileData>(*text);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->Compare(fresh, MireloDataSource::Playfab));
    EXPECT_TRUE(back->Compare(fresh, MireloDataSource::Cloud));
}

TEST_F(SaveRecordsTest, MissingMembersKeepFreshValues) {
    // A missing member and a null list are treated alike: both end as the fresh value, here an
    // empty list. The wheel flag shows that a missing member keeps its default true and is not
    // zeroed.
    auto record = Serializer::Deserialize<AppSaveFileData>(R"({"mVersion":7,"mCoins":12,"mPaidTales":null})");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->mCoins, 12);
    EXPECT_TRUE(record->mPaidTales.empty());
    EXPECT_TRUE(record->mbWheelFirstTime);
    auto noTales = Serializer::Deserialize<AppSaveFileData>(R"({"mCoins":3})");
    ASSERT_TRUE(noTales);
    EXPECT_TRUE(noTales->mPaidTales.empty());
}

TEST_F(SaveRecordsTest, CompareDependsOnTheDataSource) {
    AppSaveFileData a;
    AppSaveFileData playTime = a;
    playTime.mPlayTime = Runtime::TimeSpan::FromMinutes(5);
    AppSaveFileData keyClock = a;
    keyClock.mLastKeyUpdate = 42;
    AppSaveFileData saveDate = a;
    saveDate.mSaveDate = Runtime::DateTime::UtcNow();
    AppSaveFileData noWheel = a;
    noWheel.mDailyWheel.reset();
    AppSaveFileData saleUtc = a, saleUnspecified = a, saleLater = a;
    saleUtc.mSaleCheckpointTime = Runtime::DateTime(2026, 5, 1, Runtime::DateTimeKind::Utc);
    saleUnspecified.mSaleCheckpointTime = Runtime::DateTime(2026, 5, 1, Runtime::DateTimeKind::Unspecified);
    saleLater.mSaleCheckpointTime = Runtime::DateTime(2026, 5, 2, Runtime::DateTimeKind::Utc);

    // Each row changes one member and gives the expected answer per source. Play time counts for
    // Cloud alone, the key clock and a missing wheel for Playfab alone, and the save date for
    // neither. The reference members point at the locals above, which outlive the table.
    struct Case {
        const char* name;
        const AppSaveFileData& other;
        bool playfab, cloud;
    } cases[] = {
        {"play time", playTime, true, false},
        {"key clock", keyClock, false, true},
        {"save date", saveDate, true, true},
        {"missing wheel", noWheel, false, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(a.Compare(c.other, MireloDataSource::Playfab), c.playfab) << c.name;
        EXPECT_EQ(a.Compare(c.other, MireloDataSource::Cloud), c.cloud) << c.name;
    }
    // The sale checkpoint compares as a moment, whatever its kind.
    EXPECT_TRUE(saleUtc.Compare(saleUnspecified, MireloDataSource::Playfab));
    EXPECT_FALSE(saleUtc.Compare(saleLater, MireloDataSource::Playfab));
}

TEST_F(SaveRecordsTest, ListsCompareOrderFreeAndOneSided) {
    auto books = [](std::vector<std::int32_t> list) {
        AppSaveFileData r;
        r.mBooks = std::move(list);
        return r;
    };
    // Lists of different length differ. For equal lengths each element on the left must occur on
    // the right, with no count of repeats: {1, 1} finds its 1 in {1, 2} and matches, while {1, 2}
    // does not find its 2 in {1, 1}. The result can therefore depend on which side calls Compare.
    const auto ab = books({1, 2}), ba = books({2, 1}), aa = books({1, 1}), a = books({1});
    EXPECT_TRUE(ab.Compare(ba, MireloDataSource::Playfab));
    EXPECT_FALSE(ab.Compare(aa, MireloDataSource::Playfab));
    EXPECT_TRUE(aa.Compare(ab, MireloDataSource::Playfab));
    EXPECT_FALSE(a.Compare(ab, MireloDataSource::Playfab));
    EXPECT_FALSE(ab.Compare(a, MireloDataSource::Playfab));
    EXPECT_NE(ab.CompareVerbose(aa, MireloDataSource::Playfab).find("NONE MATCHES"), std::string::npos);
}

TEST_F(SaveRecordsTest, CopiesAreDeep) {
    AppSaveFileData source;
    source.mBooks = {5};
    source.mTrinkets.emplace_back("rose", 1);
    AppSaveFileData copy(source);
    copy.mBooks.push_back(6);
    copy.mTrinkets[0].mAmount = 9;
    // The wheel is held through a nullable handle, so a copy that merely shared it would let this
    // prize appear in the source.
    copy.mDailyWheel->mWheelPrizes.push_back("coins");
    EXPECT_EQ(source.mBooks.size(), 1u);
    EXPECT_EQ(source.mTrinkets[0].mAmount, 1);
    EXPECT_TRUE(source.mDailyWheel->mWheelPrizes.empty());
}

TEST_F(SaveRecordsTest, StoryCopyAlwaysHasSevenSlots) {
    auto three = Serializer::Deserialize<StorySaveFile>(R"({"mVersion":3,"mSaveData":[{},{},{"mStoryPosition":5}]})");
    ASSERT_TRUE(three);
    // Reading keeps the three slots found in the text; it is the copy constructor that fills up to
    // seven.
    ASSERT_EQ(three->mSaveData.size(), 3u);
    StorySaveFile copy(*three);
    ASSERT_EQ(copy.mSaveData.size(), 7u);
    EXPECT_EQ(copy.mSaveData[2].mStoryPosition, 5);
    // Seven slots against three: copying a short record yields one that is not equal to its
    // source. From seven slots on, a copy matches.
    EXPECT_FALSE(copy.Compare(*three, MireloDataSource::Playfab));
    StorySaveFile again(copy);
    EXPECT_TRUE(again.Compare(copy, MireloDataSource::Playfab));
}

TEST_F(SaveRecordsTest, OutsideRecordsWithOddContentStillLoad) {
    std::string slots;
    // Nine slots are sent and seven are kept, so the surplus is cut while reading.
    for (int i = 0; i < 9; ++i) {
        slots += std::string(i ? "," : "") + R"({"mPronounSet":"XeXem","mStoryPosition":99999,"mCommandIds":[1,2]})";
    }
    auto story = Serializer::Deserialize<StorySaveFile>(R"({"mVersion":3,"mSaveData":[)" + slots + "]}");
    ASSERT_TRUE(story);
    EXPECT_EQ(story->mSaveData.size(), 7u);
    // An unknown pronoun name reads as None, and the position 99999 leaves the slot without
    // progress.
    EXPECT_EQ(story->mSaveData[0].mPronounSet, PronounSet::None);
    EXPECT_FALSE(story->mSaveData[0].GetHighestProgress().HasProgress());

    // Mixes unknown enum names, a number in place of a name, an unknown member and a null wheel.
    // Unlike a null list, the null wheel stays null and is written back as null.
    auto appRecord = Serializer::Deserialize<AppSaveFileData>(
        R"({"mPrologueState":"Replaying","mTarotFTUE_State":7,"mDailyWheel":null,"mBoardGame":{"mNumPlaysRemain":2,"future":[1]},)"
        R"("mPostcardData":[{"mCharacter":"Kesh","mPlace":3,"mbNew":"Sparkly"}]})");
    ASSERT_TRUE(appRecord);
    EXPECT_EQ(appRecord->mPrologueState, PrologueState::Unplayed);
    EXPECT_FALSE(appRecord->mDailyWheel);
    EXPECT_EQ(appRecord->mPostcardData[0].mbNew, PostcardData::PostCardState::None);
    // The board game's members are typed: known ones are kept, written by name.
    auto text = Serializer::Serialize(*appRecord, false);
    EXPECT_NE(text->find(R"("mAvatarId":"None","mNumPlaysRemain":2,)"), std::string::npos);
    EXPECT_EQ(text->find("future"), std::string::npos);
    // The place arrived as the number 3 and leaves as a name, so a record changes its spelling
    // when it is saved again.
    EXPECT_NE(text->find(R"("mCharacter":"Kesh","mPlace":"KeshsSanctuary")"), std::string::npos);
    EXPECT_NE(text->find(R"("mDailyWheel":null)"), std::string::npos);

    // A single slot with 100000 ids must load whole: the length of this list is not capped as the
    // number of slots is.
    std::string huge = R"({"mSaveData":[{"mCommandIds":[)";
    for (int i = 0; i < 100000; ++i) {
        huge += (i ? "," : "") + std::to_string(i);
    }
    huge += "]}]}";
    auto big = Serializer::Deserialize<StorySaveFile>(huge);
    ASSERT_TRUE(big);
    EXPECT_EQ(big->mSaveData[0].mCommandIds.size(), 100000u);
}

TEST_F(SaveRecordsTest, NewerRecordsAreRecognised) {
    // Each version is one above the client's, 7 for the app and 3 for the story. Such records
    // still parse, and it is up to the caller to ask IsNewerThanClient before using them.
    auto appRecord = Serializer::Deserialize<AppSaveFileData>(R"({"mVersion":8})");
    auto story = Serializer::Deserialize<StorySaveFile>(R"({"mVersion":4})");
    ASSERT_TRUE(appRecord && story);
    EXPECT_TRUE(appRecord->IsNewerThanClient());
    EXPECT_TRUE(story->IsNewerThanClient());
    EXPECT_FALSE(AppSaveFileData{}.IsNewerThanClient());
}

TEST_F(SaveRecordsTest, StorySaveDateKeepsTicksAndKind) {
    StorySaveFile record;
    // A tick is 100 nanoseconds, so the added 1234567 ticks are 0.1234567 seconds. Saving with
    // millisecond or microsecond precision would lose the last digits.
    record.mSaveDate = Runtime::DateTime(kNow + 1234567, Runtime::DateTimeKind::Utc);
    auto back = Serializer::Deserialize<StorySaveFile>(*Serializer::Serialize(record, false));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->mSaveDate.Ticks(), record.mSaveDate.Ticks());
    EXPECT_EQ(back->mSaveDate.Kind(), Runtime::DateTimeKind::Utc);
    auto pretty = Serializer::Serialize(record, true);
    EXPECT_NE(pretty->find('\n'), std::string::npos);
}

TEST_F(SaveRecordsTest, RouteProgressUnpacksAndParses) {
    EXPECT_EQ(RouteProgress::FromInt(-1), RouteProgress(-1, -1));
    // 32767 is the largest packed value accepted; 32768 and negative values give -1, -1, which
    // stands for no progress.
    EXPECT_EQ(RouteProgress::FromInt(32768), RouteProgress(-1, -1));
    EXPECT_TRUE(RouteProgress::FromInt(32767).HasProgress());
    EXPECT_EQ(RouteProgress::FromInt(MathHelpers::PairUnsigned(10, 8)), RouteProgress(10, 8));
    struct Case {
        const char* text;
        RouteProgress expected;
    } cases[] = {{"4,2", {4, 2}}, {"4", {4, 0}}, {"4,x", {-1, -1}}, {"x", {-1, -1}}, {"", {-1, -1}}};
    for (const auto& c : cases) {
        EXPECT_EQ(RouteProgress::FromString(c.text), c.expected) << c.text;
    }
    EXPECT_EQ(RouteProgress(4, 2).ToDebugString(), "4,2");
    // The first number decides and the second only breaks ties, so 2, 5 comes before 3, 0.
    EXPECT_LT(RouteProgress(2, 5), RouteProgress(3, 0));
    EXPECT_LT(RouteProgress(3, 0), RouteProgress(3, 1));
}

TEST_F(SaveRecordsTest, SlotProgressEndingsAndTallies) {
    SaveFileData slot;
    // A fresh slot has no progress, which ranks below 0, 0, so even the very first position counts
    // as higher. Repeating it returns false because equal is not higher.
    EXPECT_TRUE(slot.SetHighestProgressIfHigher(0, 0));
    EXPECT_FALSE(slot.SetHighestProgressIfHigher(0, 0));
    EXPECT_TRUE(slot.SetHighestProgressIfHigher(1, 0));
    EXPECT_TRUE(slot.UnlockEnding(MenuChoiceType::Reversed));
    EXPECT_FALSE(slot.UnlockEnding(MenuChoiceType::Reversed));
    // None is treated as the upright ending here, as the flag checked next shows.
    EXPECT_TRUE(slot.UnlockEnding(MenuChoiceType::None));
    EXPECT_TRUE(slot.mbUnlockedUprightEnding);
    slot.GetChapterSaveData(1, 0).AddChoiceValue(3);
    slot.GetChapterSaveData(1, 1).AddChoiceValue(-5);
    slot.GetChapterSaveData(1, 2).AddChoiceValue(1);
    // The tally is the sum over the chapters: 3 - 5 + 1 = -1.
    EXPECT_EQ(slot.GetUprightReverseValue(), -1);
    slot.Debug_SetUprightReverseValue(4);
    EXPECT_EQ(slot.GetUprightReverseValue(), 4);

    SaveFileData a, b;
    a.mInventory = {InventoryItem("x", 1), InventoryItem("y", std::string("t"))};
    // The same two items in swapped order still match, but the command ids below are a sequence,
    // where 1, 2 differs from 2, 1.
    b.mInventory = {a.mInventory[1], a.mInventory[0]};
    EXPECT_TRUE(a.Compare(b));
    a.mCommandIds = {1, 2};
    b.mCommandIds = {2, 1};
    EXPECT_FALSE(a.Compare(b));
}

} // namespace
