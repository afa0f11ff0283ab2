// The small diagnostics: the segment faker and its file, the wheel statistics on wheels that
// cannot complete twelve trinkets, the reward dumps and the object-tree printing.

#include "debug/DebugUtils.h"
#include "debug/FakeSegmentData.h"

#include "tests/harness/HeadlessApp.h"

#include "engine/core/GameObject.h"
#include "engine/io/Files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace Talvorin;

namespace {

// The two ids only need to differ, so that a test can tell which of them is in the list.
constexpr const char* kPayer = "00000000000000AA";
constexpr const char* kNonPayer = "00000000000000BB";

class FakeSegmentDataTest : public ::testing::Test {
protected:
    Testing::HeadlessApp app;
    void SetUp() override {
        // The segment list is reached through static calls and so is shared by all tests in the
        // process. Init comes first each time, since the exact printout below depends on starting
        // with an empty list.
        FakeSegmentData::Init();
        FakeSegmentData::SetSegmentIds(kPayer, kNonPayer);
    }
};

TEST_F(FakeSegmentDataTest, SwitchingKeepsOneOfTheTwoIds) {
    FakeSegmentData::addSegment("other");
    FakeSegmentData::switchToPayerSegment();
    // The second switch is there to show that the payer id is not added twice.
    FakeSegmentData::switchToPayerSegment();
    EXPECT_TRUE(FakeSegmentData::usingPayerAccount());
    // Each entry is printed as a colon, the id, then a comma and a space, the last entry included.
    // The foreign id "other" is left alone by the switch and keeps its place.
    EXPECT_EQ(FakeSegmentData::printSegments(), std::string(":other, :") + kPayer + ", ");
    // Switching over replaces one id with the other, so both are never in the list together.
    FakeSegmentData::switchToNonPayerSegment();
    EXPECT_FALSE(FakeSegmentData::containsSegment(kPayer));
    EXPECT_TRUE(FakeSegmentData::containsSegment(kNonPayer));
    // A null list is accepted and prints as nothing.
    FakeSegmentData::setSegments(nullptr);
    EXPECT_EQ(FakeSegmentData::printSegments(), "");
}

TEST_F(FakeSegmentDataTest, TheFileLivesInTheDataFolderAndABadOneKeepsTheList) {
    FakeSegmentData::addSegment("A");
    ASSERT_TRUE(FakeSegmentData::writeSegments());
    const std::string path = FakeSegmentData::segFilePath();
    EXPECT_EQ(std::filesystem::path(path).parent_path(), std::filesystem::path(Engine::Files::PersistentDataPath()));
    EXPECT_EQ(std::filesystem::path(path).filename(), "FakePlayerSegments.json");

    // "A" is removed from memory only, so finding it again after the read proves that it came from
    // the file.
    FakeSegmentData::removeSegment("A");
    ASSERT_TRUE(FakeSegmentData::readSegments());
    EXPECT_TRUE(FakeSegmentData::containsSegment("A"));

    // Three kinds of damage: text that is not JSON, an object where an array is expected, and an
    // entry whose Id is a number instead of a string.
    for (const char* damaged : {"{not json", "{\"Id\":1}", "[{\"Id\":5}]"}) {
        // The stream is a temporary, closed at the end of this statement, so the damaged text is
        // on disk before the read below.
        std::ofstream(path) << damaged;
        EXPECT_FALSE(FakeSegmentData::readSegments()) << damaged;
        ASSERT_NE(FakeSegmentData::getSegments(), nullptr);
        EXPECT_TRUE(FakeSegmentData::containsSegment("A")) << damaged;
        FakeSegmentData::addSegment("B"); // the next edit still has a list
    }
    // A missing file is treated like a damaged one: the read reports false and the list in memory
    // stays.
    std::filesystem::remove(path);
    EXPECT_FALSE(FakeSegmentData::readSegments());
    EXPECT_TRUE(FakeSegmentData::containsSegment("A"));
}

// Wheels drawn from a fixed list; counts what the statistics run asked for.
class FakeWheel final : public IDailyFortuneDebug {
public:
    std::vector<Prize> prizes;
    int draws = 0;
    // Never reset, so the prizes come round in list order across all iterations of a run.
    int next = 0;
    int given = 0;
    std::vector<Prize> DrawWheelCopy() override {
        ++draws;
        return prizes;
    }
    // With three prizes the results run 0, 1, 2, 0 and so on. The list must not be empty, since
    // its size is the divisor.
    int GetRewardIndex(bool, const std::vector<Prize>& list) override { return static_cast<int>(next++ % list.size()); }
    std::vector<Prize> RandomWheelPrizes(int) override { return prizes; }
    void GiveReward(const Prize&) override { ++given; }
};

TEST(SpinStatsTest, WheelsWithFewerThanTwelveTrinketsStillEnd) {
    Testing::HeadlessApp app;
    FakeWheel wheel;
    wheel.prizes = {{"coins", true, false, 5}, {"ring", false, true, 1}, {"fan", false, true, 1}};
    // The fake hands out coins, ring, fan over and over. The third fan falls on spin 9, when the
    // ring already has its three copies. As 9 is a multiple of 3, the next iteration starts at
    // coins again, so all 100 are alike.
    const std::string report = DebugUtils::SpinStats(wheel);
    // Two trinkets, three copies each: every iteration ends after nine spins.
    EXPECT_NE(report.find("Spin stats over 100 iterations:\n"), std::string::npos);
    EXPECT_NE(report.find("Average spins: 9\n"), std::string::npos) << report;
    EXPECT_NE(report.find("Median spins: 9\nMode spins: 9\nStandard deviation: 0\n"), std::string::npos);
    // Coins come up on spins 1, 4 and 7, which makes three times 5 in each iteration.
    EXPECT_NE(report.find("Average coins earned: 15\n"), std::string::npos);
    EXPECT_NE(
        report.find("\n\nReward Breakdown (900 spins):\ncoins: 300 (33.33%)\nring: 300 (33.33%)\nfan: 300 (33.33%)"),
        std::string::npos)
        << report;
    // 100 iterations of 9 spins make 900 draws, a third of them for each prize.
    EXPECT_EQ(wheel.draws, 900) << "one copy drawn per spin, none stored";
    // The statistics only count; nothing is paid out to the player.
    EXPECT_EQ(wheel.given, 0);
}

TEST(SpinStatsTest, NoTrinketsOrNoWheelEndsAtOnce) {
    Testing::HeadlessApp app;
    FakeWheel coinsOnly;
    coinsOnly.prizes = {{"coins", true, false, 5}};
    // With no trinket to collect, the goal is met after the first spin, so no iteration runs
    // longer than one.
    EXPECT_NE(DebugUtils::SpinStats(coinsOnly).find("Maximum spins: 1\n"), std::string::npos);
    FakeWheel none;
    EXPECT_EQ(DebugUtils::SpinStats(none), "");
    // Checked before SpinDailyFortune is called on the same empty wheel, so the one warning
    // belongs to SpinStats.
    EXPECT_EQ(app.Logs().Count(Engine::LogType::Warning, "there is no wheel"), 1);
    DebugUtils::SpinDailyFortune(none);
    EXPECT_EQ(none.given, 0);
    DebugUtils::SpinDailyFortune(coinsOnly);
    // A real spin, unlike the statistics, gives its reward, and gives it once.
    EXPECT_EQ(coinsOnly.given, 1);
}

TEST(RewardDumpTest, RowsByRewardType) {
    // An empty list still yields one row, made of empty cells.
    EXPECT_EQ(DebugUtils::PrintRewardsCSVRow({}), ",,\n");
    RewardItem reading(RewardType::Reading, 1, "");
    // A reading is named by its own fields rather than by the id string, which is why that string
    // is empty; the power-up below works the same way.
    reading.tarotReadingType = ReadingType::Love;
    reading.character = Characters::Kesh;
    RewardItem powerUp(RewardType::BoardGamePowerUp, 3, "");
    powerUp.powerupType = PowerUpType::SummonNPC;
    const std::vector<RewardItem> rewards = {
        {RewardType::Coin, 50, ""}, {RewardType::Trinket, 2, "ring"}, reading, powerUp, {RewardType::Key, 9, ""}};
    // The key at the end has no named row here and comes out as empty cells.
    EXPECT_EQ(DebugUtils::PrintRewardsCSVRow(rewards),
              "Coin, coins, 50\nTrinket, ring, 2\nReading, Love with Kesh, 1\nBoardGamePowerUp, SummonNPC, 3\n,,\n");
    // Amounts follow the order of the requested columns, not that of the rewards. Keys do count
    // here, giving 9, and Move1Space, which is not among the rewards, gives 0.
    EXPECT_EQ(DebugUtils::PrintRewardsCSVCol({"coins", "keys", "SummonNPC", "Move1Space"}, rewards), "50,9,3,0\n");
}

TEST(ObjectTreeTest, PrintParentWalksUpToTheRoot) {
    Testing::HeadlessApp app;
    auto* root = Engine::GameObject::Create("Root");
    auto* middle = Engine::GameObject::Create("Middle", root);
    auto* leaf = Engine::GameObject::Create("Leaf", middle);
    // Zero is the depth printed for the starting object; it grows by one with each parent, so the
    // root of this chain has depth 2.
    const std::string text = DebugUtils::PrintParent(leaf, 0);
    const auto leafAt = text.find("{Name:Leaf\nDepth:0\nInfo:\n");
    const auto middleAt = text.find("{Name:Middle\nDepth:1\nInfo:\n");
    const auto rootAt = text.find("{Name:Root\nDepth:2\nInfo:\n");
    ASSERT_NE(leafAt, std::string::npos);
    // Positions in the text are compared, so this checks the order of the blocks as well as their
    // presence.
    EXPECT_LT(leafAt, middleAt);
    EXPECT_LT(middleAt, rootAt);
    EXPECT_NE(text.find("ParentName:Middle\n"), std::string::npos);
    EXPECT_TRUE(text.ends_with("}\n<-- ROOT"));
    EXPECT_EQ(DebugUtils::Search(root, "Leaf"), leaf);
    // The search includes the object it starts from, and a name that is nowhere in the tree gives
    // null.
    EXPECT_EQ(DebugUtils::Search(root, "Root"), root);
    EXPECT_EQ(DebugUtils::Search(root, "None"), nullptr);
}

} // namespace
