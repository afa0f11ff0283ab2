// What the check-in popup shows: coins summed per icon, the summary naming only the first coin
// reward or the free reading with its character, whose number the character choice reacts to.
#include <gtest/gtest.h>

#include "core/app/PlayerPrefConst.h"
#include "dailies/TarotCheckInSummary.h"
#include "engine/io/PlayerPrefs.h"
#include "tests/dailies/DailiesTestSupport.h"

using namespace Talvorin;
using namespace DailiesTesting;

namespace {

// The reading and character default to None, so coin and key rewards need just a type and an
// amount. The same id fills the inner reward and the outer entry.
DailyTarotManager::CheckInReward Reward(RewardType type, int amount, ReadingType reading = ReadingType::None,
                                        TarotCharacters who = TarotCharacters::None) {
    return {{type, reading, who, amount, "id"}, "id"};
}

class TarotCheckInSummaryTest : public DailiesTest {
protected:
    // The preferences are wiped before and after each test, because one test asserts that a key is
    // absent and another writes it. The Love deck supplies the reading name that the day 7 summary
    // is expected to print.
    void SetUp() override {
        DailiesTest::SetUp();
        Engine::PlayerPrefs::DeleteAll();
        content = SampleTarot();
        TarotReadingData love;
        love.id = ReadingType::Love;
        love.readingName = "Love Reading";
        content.decks.push_back(love);
        manager = std::make_unique<DailyTarotManager>(*appSave, sessionSave);
        manager->InitializeManager(&content);
    }
    void TearDown() override {
        Engine::PlayerPrefs::DeleteAll();
        DailiesTest::TearDown();
    }
    // Declared before the manager, which is given a pointer to it, so the manager is destroyed
    // first.
    TarotDataManager content;
    std::unique_ptr<DailyTarotManager> manager;
};

TEST_F(TarotCheckInSummaryTest, TheSummaryNamesTheFirstRewardThatCounts) {
    const auto pref = PlayerPrefConst::PREF_JUST_GOT_FREE_READING;
    struct Case {
        const char* what;
        TarotCheckInSummary::Rewards rewards;
        std::string summary;
        int coins;
    };
    // In the first case the key's amount of 2 is left out of both results: the coins add up to 15
    // + 5 = 20, while the text names the first coin reward, 15.
    const Case cases[] = {
        {"two coin rewards",
         {Reward(RewardType::Key, 2), Reward(RewardType::Coin, 15), Reward(RewardType::Coin, 5)},
         "You got 15 coins!",
         20},
        {"no coins", {Reward(RewardType::Key, 2)}, "You got a reward!", 0},
        {"nothing", {}, "You got a reward!", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(TarotCheckInSummary::Summary(c.rewards, content), c.summary);
        EXPECT_EQ(TarotCheckInSummary::GetCoinAmountFromRewardList(c.rewards), c.coins);
        // None of these lists holds a reading, so composing the text must leave the preference
        // unwritten.
        EXPECT_FALSE(Engine::PlayerPrefs::HasKey(pref));
    }

    // The coins come first in the list, yet the reading decides the text. Composing it also stores
    // the character's number as a side effect.
    const TarotCheckInSummary::Rewards day7 = {
        Reward(RewardType::Coin, 50), Reward(RewardType::Reading, 1, ReadingType::Love, TarotCharacters::Vilme)};
    EXPECT_EQ(TarotCheckInSummary::Summary(day7, content), "You got a free Love Reading with tarot.Vilme!");
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(pref), static_cast<int>(TarotCharacters::Vilme));
    EXPECT_EQ(TarotCheckInSummary::GetRewardOfType(day7, RewardType::Trinket), nullptr);
}

TEST_F(TarotCheckInSummaryTest, IconsShowTheHostsDisplayCoins) {
    EXPECT_EQ(TarotCheckInSummary::DayCoins(*manager, TarotCharacters::Kesh), (std::vector<int>{10, 0, 0, 0, 20, 30}));
    EXPECT_EQ(TarotCheckInSummary::Day7Text(*manager, TarotCharacters::Kesh), "50 COINS<br><size=70%>FREE READING");
}

} // namespace
