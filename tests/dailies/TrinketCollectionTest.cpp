/*
 * Checks how trinkets are spent: what a scene unlock takes from the holdings, when an exchange for
 * coins is allowed, and which new-content flags follow from the saved scenes. The fixture fills a
 * small catalogue and tuning, then builds a TrinketCollection over the save. Tests change holdings
 * through the save and read them back through the collection. Scene state in that same save picks
 * the target, and an unlocked scene that is still new holds back the next one until it is marked
 * viewed.
 */
#include <gtest/gtest.h>

#include "dailies/NewContent.h"
#include "dailies/TrinketCollection.h"
#include "engine/io/PlayerPrefs.h"
#include "tests/dailies/DailiesTestSupport.h"

using namespace Talvorin;
using namespace DailiesTesting;

namespace {

class TrinketCollectionTest : public DailiesTest {
protected:
    void SetUp() override {
        DailiesTest::SetUp();
        for (const char* id : {"rose", "key", "feather", "coin"}) {
            catalogue.trinkets.push_back(RewardItem(RewardType::Trinket, 1, id));
        }
        catalogue.unlockData = {
            {"scene.first", "First", "Assets/Scenes/Special/First.scene", 5, UnlockType::UnlockByCount},
            {"scene.second", "Second", "Assets/Scenes/Special/Second.scene", 2, UnlockType::UnlockBySet}};
        tuning.sellTrinketThreshold = 3;
        tuning.coinExchangeAmt = 5;
        collection = std::make_unique<TrinketCollection>(*appSave, catalogue, tuning);
    }
    // Adds to what is already held instead of setting it, so a second call stacks on the first.
    // Counts follow catalogue order and must not outnumber the catalogue, because the index is not
    // checked.
    void Hold(std::vector<int> counts) {
        for (std::size_t i = 0; i < counts.size(); ++i) {
            appSave->AddTrinket(catalogue.trinkets[i].id, counts[i]);
        }
    }
    std::vector<int> Counts() {
        std::vector<int> counts;
        for (std::size_t i = 0; i < catalogue.trinkets.size(); ++i) {
            counts.push_back(collection->CatalogueCount(i));
        }
        return counts;
    }

    // Declared ahead of collection, so it is destroyed after the object that was built with it.
    TrinketListData catalogue;
    std::unique_ptr<TrinketCollection> collection;
};

TEST_F(TrinketCollectionTest, UnlockByCountSpreadsTheCostOverTheCatalogue) {
    Hold({3, 0, 1, 4});
    const auto paid = collection->UnlockTarget();
    ASSERT_TRUE(paid);
    // Passes that take one of each held trinket give this: {3, 0, 1, 4} becomes {2, 0, 0, 3} after
    // three, then {1, 0, 0, 2} after the last two of the five.
    EXPECT_EQ(Counts(), (std::vector<int>{1, 0, 0, 2}));
    // Catalogue indices of the trinkets that paid, one entry each however many were taken. Index 1
    // is absent because none was held.
    EXPECT_EQ(*paid, (std::vector<std::size_t>{0, 2, 3}));
    ASSERT_EQ(appSave->SpecialScenes().size(), 1u);
    EXPECT_EQ(appSave->SpecialScenes()[0].mSceneName, "scene.first");
    EXPECT_TRUE(appSave->SpecialScenes()[0].mNew);
    const auto unlocked = Named("scene_unlocked");
    ASSERT_EQ(unlocked.size(), 1u);
    EXPECT_EQ(unlocked[0].Attr("scene_id"), "scene.first");
    EXPECT_EQ(uploads.appRequests, std::vector<bool>{false});

    // While the new scene is unseen there is no target, whatever is held.
    Hold({9, 9, 9, 9});
    EXPECT_FALSE(collection->Target());
    EXPECT_FALSE(collection->UnlockTarget());
    appSave->SetSpecialSceneViewed("scene.first");
    EXPECT_EQ(collection->Target(), 1u);
    ASSERT_TRUE(collection->UnlockTarget());
    // Hold added nine to each of {1, 0, 0, 2}, so {10, 9, 9, 11} was there to pay from.
    EXPECT_EQ(Counts(), (std::vector<int>{8, 7, 7, 9})) << "by set: two of every catalogue trinket";
}

TEST_F(TrinketCollectionTest, TrinketsOutsideTheCatalogueNeitherCountNorHang) {
    for (int i = 0; i < 50; ++i) {
        appSave->AddTrinket("retired." + std::to_string(i), 1);
    }
    Hold({1, 0, 0, 0});
    EXPECT_EQ(collection->CatalogueTotal(), 1);
    EXPECT_FALSE(collection->CanUnlockScene(catalogue.unlockData[0]));
    EXPECT_FALSE(collection->UnlockTarget());
    EXPECT_FALSE(collection->CanExchange());
    EXPECT_FALSE(collection->Exchange());
    // Asked for more than is held, both removals end.
    EXPECT_EQ(collection->RemoveTrinketDistribution(10).size(), 1u);
    Hold({2, 0, 0, 0});
    // Two roses go, yet the result has one entry: it lists the kinds removed, not the units.
    EXPECT_EQ(collection->RemoveRandomTrinkets(10).size(), 1u);
    EXPECT_EQ(Counts(), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(appSave->GetTrinketCount("retired.7"), 1);
}

TEST_F(TrinketCollectionTest, AnExchangeSellsTheThresholdForCoins) {
    appSave->UnlockSpecialScene("scene.first").mNew = false;
    appSave->UnlockSpecialScene("scene.second").mNew = false;
    // 2 + 1 is exactly the sell threshold of 3, so reaching it is enough.
    Hold({2, 0, 1, 0});
    appSave->SaveData().mCoins = 10;
    ASSERT_TRUE(collection->CanExchange());
    EXPECT_TRUE(collection->ShowSellTrinketNotification());
    ASSERT_TRUE(collection->Exchange());
    EXPECT_EQ(collection->CatalogueTotal(), 0);
    EXPECT_EQ(appSave->Coins(), 15);

    const auto exchange = Named("trinket_exchange");
    ASSERT_EQ(exchange.size(), 1u);
    EXPECT_EQ(exchange[0].Metric("quantity"), 3);
    // Here player_coins equals the 5 coins of coinExchangeAmt, while in got_reward below it is 10,
    // the balance before the payout.
    EXPECT_EQ(exchange[0].Metric("player_coins"), 5);
    const auto got = Named("got_reward");
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].Attr("content_id"), "TrinketExchangeCoins");
    EXPECT_EQ(got[0].Attr("currency_type"), "Trinkets");
    EXPECT_EQ(got[0].Attr("view"), "Trinket");
    EXPECT_EQ(got[0].Metric("quantity"), 5);
    EXPECT_EQ(got[0].Metric("cost"), 3);
    EXPECT_EQ(got[0].Metric("player_coins"), 10);
    EXPECT_FALSE(collection->CanExchange());
}

TEST_F(TrinketCollectionTest, NewContentFlagsAfterALoad) {
    using namespace NewContent;
    collection->CheckForNewContent();
    EXPECT_TRUE(IsNotSet(kSpecialScenePopup)) << "no scenes saved: nothing";

    appSave->UnlockSpecialScene("scene.first").mNew = false;
    collection->CheckForNewContent();
    EXPECT_TRUE(IsAvailable(kSpecialScenePopup));
    EXPECT_EQ(GetNextAvailableSceneIndex(), 1);

    SetSceneIndex(-1);
    collection->CheckForNewContent();
    // The fallback of 0 differs from the expected 1, so a missing key cannot pass.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(kSpecialSceneIndex, 0), 1) << "the scene after the last saved one";
}

} // namespace
