// The shipped sample content the dailies read: complete enough for every pick the rules make.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "dailies/DailiesContent.h"
#include "dailies/TarotCardLayout.h"
#include "dailies/TarotReadingTheatre.h"
#include "foundation/Serializer.h"

using namespace Talvorin;

namespace {

// Reads one content file from the source tree. A value that cannot be read is reported with its
// path and replaced by an empty one, so the caller goes on and its own checks fail too. EXPECT is
// used because the ASSERT macros work only in functions that return void.
template <class T>
T ReadSample(const char* contentPath) {
    const std::string file = std::string(MIRELO_TEST_SOURCE_DIR) + "/content/bundles/core/" + contentPath;
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    auto value = Serializer::Deserialize<T>(text.str());
    EXPECT_TRUE(value) << file;
    return value.value_or(T{});
}

TEST(SampleDailiesContentTest, TarotContentCoversEveryPick) {
    const auto tarot = ReadSample<TarotDataManager>(DailiesContent::kTarotData);
    for (auto type : {ReadingType::ThreeCard, ReadingType::Love, ReadingType::Happiness, ReadingType::Success}) {
        const auto* reading = tarot.GetReadingData(type);
        ASSERT_NE(reading, nullptr) << Runtime::EnumToString(type);
        EXPECT_GE(reading->deck.Cards.size(), 22u);
        // The three-card reading lays out 3 cards, each of the three themed readings 5.
        EXPECT_EQ(reading->NumberOfCardsInLayout(), type == ReadingType::ThreeCard ? 3u : 5u);
    }
    for (auto who : {TarotCharacters::Kesh, TarotCharacters::Vilme, TarotCharacters::Corvan}) {
        const auto* c = tarot.GetCharacterData(who);
        ASSERT_NE(c, nullptr);
        for (const auto* pool : {&c->readingWelcomePool, &c->checkInDays1_6Pool, &c->checkInDay7_Pool,
                                 &c->swipeDuringPreShufflePool, &c->swipeDuringPileCutPool, &c->swipeDuringChoosingPool,
                                 &c->swipeDuringReviewPool, &c->swipeDuringReadingPool}) {
            // At least two lines per pool leave every pick a choice, for each of the eight pools
            // of each character.
            EXPECT_GE(pool->Size(), 2u) << c->locName;
        }
        for (const auto* tuning : {&tarot.tuning, &tarot.new_player_tuning}) {
            // Six entries for days 1 to 6; the seventh day's reward is looked up by character
            // instead.
            EXPECT_EQ(tuning->dayRewards.size(), 6u);
            EXPECT_NE(tarot.GetDay7RewardForCharacter(who, true), nullptr);
            EXPECT_EQ(tuning->ftueText.size(), 9u);
        }
    }
    // Each themed reading has exactly one specialist among the three characters.
    EXPECT_EQ(tarot.GetSpecialty(TarotCharacters::Kesh), ReadingType::Love);
    EXPECT_EQ(tarot.GetSpecialty(TarotCharacters::Vilme), ReadingType::Success);
    EXPECT_EQ(tarot.GetSpecialty(TarotCharacters::Corvan), ReadingType::Happiness);
}

TEST(SampleDailiesContentTest, WheelsAndTrinketsFitTheRules) {
    const auto wheels = ReadSample<WheelList>(DailiesContent::kWheels).wheels;
    const auto trinkets = ReadSample<TrinketListData>(DailiesContent::kTrinketListData);
    EXPECT_GE(trinkets.trinkets.size(), 8u);
    EXPECT_EQ(trinkets.unlockData.size(), 3u);
    int firstTime = 0;
    for (const auto& wheel : wheels) {
        // Adds 1 for each wheel marked for first-time users; the total must be exactly one,
        // because such wheels are left out of the random choice below.
        firstTime += wheel.mbFirstTimeUserWheel;
        EXPECT_EQ(wheel.mBucketItems.size(), 8u) << wheel.name;
    }
    EXPECT_EQ(firstTime, 1);
    // Some random wheel for every number of different trinkets that can be held.
    for (std::int32_t held = 0; held <= static_cast<std::int32_t>(trinkets.trinkets.size()); ++held) {
        // The loop includes both ends, from no trinkets to the whole catalogue. A gap between two
        // wheels' ranges would leave a player with that count without a wheel, and the failure
        // prints the count.
        EXPECT_TRUE(std::any_of(wheels.begin(), wheels.end(), [&](const WheelData& w) {
            return !w.mbFirstTimeUserWheel && w.TrinketInRange(held);
        })) << held;
    }
}

TEST(SampleDailiesContentTest, EachReadingLayoutPileHoldsOneCardPerPosition) {
    const auto tarot = ReadSample<TarotDataManager>(DailiesContent::kTarotData);
    // The theatre takes its piles from a separate layout asset, so the card positions exist in two
    // places that can drift apart when one is edited.
    TarotReadingTheatre stage(ReadSample<TarotPileLayout>(TarotPileLayout::kAssetPath));
    for (auto layout :
         {CardLayout::Layout3Card, CardLayout::LayoutLove, CardLayout::LayoutSuccess, CardLayout::LayoutHappiness}) {
        const auto pile = TarotCardLayout::GetLayoutPileName(layout);
        EXPECT_EQ(stage.GetLocatorCount(pile), TarotCardLayout::GetNumCardsInLayout(tarot, layout)) << pile;
        // Needed beside the equality: an unknown pile reports 0 locators, so two zeros would
        // otherwise pass as a match.
        EXPECT_GT(stage.GetLocatorCount(pile), 0) << pile;
    }
    EXPECT_EQ(TarotCardLayout::GetNumCardsInLayout(tarot, CardLayout::None), 0);
    // The value 9 stands for a layout that has no pile, which must give an empty name.
    EXPECT_TRUE(TarotCardLayout::GetLayoutPileName(static_cast<CardLayout>(9)).empty());
}

} // namespace
