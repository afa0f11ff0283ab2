/*
 * Tests the wallet and version rules whose outcome depends on the game's content catalogue. The
 * fixture registers a fake catalogue with SaveServices, each test builds an AppSaveFileManager on
 * the shared tuning, and the rules then read books, tales and prologue progress from the fake.
 * Results are read from the wallet's record, from the fake's counters and from the upload requests
 * that saveData records. A test that needs other content sets the fake's fields or the tuning
 * before calling the rule under test.
 */
#include <gtest/gtest.h>

#include "save/AppSaveFileManager.h"
#include "save/SaveVersionUpdates.h"
#include "tests/save/SaveTestSupport.h"

using namespace Talvorin;

namespace {

// The public fields are the answers a test can change between two calls, and the two counters
// record what the wallet reports back.
class FakeCatalogue : public ISaveCatalogue {
public:
    std::int32_t prologueHighestVersion = 4;
    std::int32_t completedBooks = 0;
    std::int32_t inProgressBook = 0;
    std::size_t unlockCount = 2;
    int achievements = 0;
    int events = 0;

    // Kesh has three books and everyone else only book 0, so a test can tell a whole route from a
    // single book.
    std::vector<std::int32_t> GetRouteBookIndices(Characters character) const override {
        return character == Characters::Kesh ? std::vector<std::int32_t>{0, 1, 2} : std::vector<std::int32_t>{0};
    }
    std::vector<std::string> GetRouteTaleScenes(Characters character) const override {
        return character == Characters::Vilme ? std::vector<std::string>{"v_tale1", "v_tale2"}
                                              : std::vector<std::string>{};
    }
    std::int32_t GetPrologueHighestVersion() const override { return prologueHighestVersion; }
    std::int32_t GetPrologueCompletedBooks() const override { return completedBooks; }
    std::int32_t GetPrologueInProgressBook() const override { return inProgressBook; }
    std::size_t GetSpecialSceneUnlockCount() const override { return unlockCount; }
    void ReportIllustrationAchievement() override { ++achievements; }
    void RecordIllustrationEvent(Characters, std::int32_t, std::string_view) override { ++events; }
};

class CatalogueRulesTest : public SaveTesting::SaveTest {
protected:
    void SetUp() override {
        // The base fixture has to run first: it creates the headless app and registers the other
        // doubles. The catalogue is lent, so it stays a member of the fixture.
        SaveTest::SetUp();
        SaveServices::Catalogue().SetBorrowed(catalogue);
    }
    FakeCatalogue catalogue;
    AppTuningData tuning;
};

TEST_F(CatalogueRulesTest, NextSpecialSceneWaitsForTheLastToBeViewed) {
    AppSaveFileManager wallet(tuning);
    // The target is an index into the two scenes of the fake catalogue. It is 0 at first, absent
    // while s1 is unlocked but not viewed, then 1, and absent again once both scenes are used up.
    EXPECT_EQ(wallet.GetTargetSpecialSceneData(), std::optional<std::size_t>(0));
    wallet.UnlockSpecialScene("s1");
    EXPECT_EQ(wallet.GetTargetSpecialSceneData(), std::nullopt);
    wallet.SetSpecialSceneViewed("s1");
    EXPECT_EQ(wallet.GetTargetSpecialSceneData(), std::optional<std::size_t>(1));
    wallet.UnlockSpecialScene("s2");
    wallet.SetSpecialSceneViewed("s2");
    EXPECT_EQ(wallet.GetTargetSpecialSceneData(), std::nullopt);
}

TEST_F(CatalogueRulesTest, IllustrationsUploadOnceAndReportEveryTime) {
    AppSaveFileManager wallet(tuning);
    wallet.UnlockIllustration(Characters::Kesh, 2, "Memories");
    wallet.UnlockIllustration(Characters::Kesh, 2, "Memories");
    EXPECT_TRUE(wallet.IsIllustrationUnlocked(Characters::Kesh, 2));
    EXPECT_FALSE(wallet.IsIllustrationUnlocked(Characters::Vilme, 2));
    // The second unlock of the same illustration asks for no further upload, yet the achievement
    // and the event are reported both times.
    EXPECT_EQ(saveData.appRequests, std::vector<bool>{false});
    EXPECT_EQ(catalogue.achievements, 2);
    EXPECT_EQ(catalogue.events, 2);
}

TEST_F(CatalogueRulesTest, BooksAndTalesFromTheCatalogue) {
    tuning.juicyChoiceRemapper = {{1u, 2u}, {3u, 4u}};
    AppSaveFileManager wallet(tuning);
    wallet.SetMirelo1BooksOwned();
    EXPECT_TRUE(wallet.IsBookOwned(Characters::Kesh, 2));
    EXPECT_TRUE(wallet.IsBookOwned(Characters::Corvan, 0));
    // The catalogue lists book 0 for Dravo too, so ownership here does not simply follow from what
    // the catalogue contains.
    EXPECT_FALSE(wallet.IsBookOwned(Characters::Dravo, 0));
    // The second number of each remapper pair is what ends up owned: {1, 2} gives 2 and {3, 4}
    // gives 4.
    EXPECT_EQ(wallet.SaveData().mPaidChoices, (std::vector<std::uint32_t>{2u, 4u}));

    EXPECT_TRUE(wallet.AnyUnreadTalesScene());
    wallet.TaleMarkAsRead("v_tale1");
    wallet.TaleMarkAsRead("v_tale2");
    // Marking the same tale twice must not add a second entry, hence the size of 2 below.
    wallet.TaleMarkAsRead("v_tale2");
    EXPECT_EQ(wallet.TaleScenes().size(), 2u);
    EXPECT_FALSE(wallet.AreUnreadTalesScenes(Characters::Vilme));
    EXPECT_FALSE(wallet.AnyUnreadTalesScene());
}

TEST_F(CatalogueRulesTest, ProloguePaidChoicesForPlayersFarEnough) {
    AppSaveFileManager wallet(tuning);
    StorySaveFile story;
    // completedBooks stays 0, so the book in progress decides: 2 is not far enough, 3 is.
    catalogue.inProgressBook = 2;
    EXPECT_FALSE(Utils::CheckPrologueUnlocks(wallet, story));
    EXPECT_TRUE(wallet.SaveData().mPaidChoices.empty());
    catalogue.inProgressBook = 3;
    EXPECT_TRUE(Utils::CheckPrologueUnlocks(wallet, story));
    EXPECT_EQ(wallet.SaveData().mPaidChoices.size(), 8u);
    EXPECT_TRUE(wallet.IsPaidChoiceOwned(753064887u));
    // True means the player qualifies, not that something was added: the second run returns it as
    // well while the list stays at 8.
    EXPECT_TRUE(Utils::CheckPrologueUnlocks(wallet, story));
    EXPECT_EQ(wallet.SaveData().mPaidChoices.size(), 8u);
    EXPECT_EQ(saveData.appRequests, (std::vector<bool>{false, false}));
}

TEST_F(CatalogueRulesTest, OldPrologueProgressKeepsItsPosition) {
    // A fresh wallet has prologue version 4, so a catalogue at 5 makes its prologue data old. In
    // that state the story update still raises the version to 3 but leaves position 118 alone.
    catalogue.prologueHighestVersion = 5;
    AppSaveFileManager wallet(tuning);
    EXPECT_TRUE(Utils::IsPrologueSaveDataVersionOld(wallet));
    StorySaveFile story;
    story.mVersion = 2;
    story.mSaveData[0].mStoryPosition = 118;
    EXPECT_TRUE(Utils::DoUpdateStorySaveDataVersion(wallet, story));
    EXPECT_EQ(story.mSaveData[0].mStoryPosition, 118);
    EXPECT_EQ(story.mVersion, 3);
}

TEST_F(CatalogueRulesTest, CloudInstallKeepsTheDeviceClocks) {
    AppSaveFileManager wallet(tuning);
    wallet.SaveData().mLastKeyUpdate = 55;
    wallet.SaveData().mLastFortuneRedeemed = 12.5;
    AppSaveFileData incoming;
    incoming.mCoins = 9;
    incoming.mLastKeyUpdate = 1;
    int changed = 0;
    wallet.OnSaveFileChanged.Subscribe([&] { ++changed; });
    // A cloud record brings its coins but not its clocks: 55 and 12.5 stay although the incoming
    // key clock is 1. The same record from Playfab replaces the key clock, and each install
    // notifies subscribers once.
    EXPECT_TRUE(wallet.SetData(incoming, MireloDataSource::Cloud));
    EXPECT_EQ(wallet.Coins(), 9);
    EXPECT_EQ(wallet.SaveData().mLastKeyUpdate, 55);
    EXPECT_EQ(wallet.LastFortuneRedeemed(), 12.5);
    EXPECT_TRUE(wallet.SetData(incoming, MireloDataSource::Playfab));
    EXPECT_EQ(wallet.SaveData().mLastKeyUpdate, 1);
    EXPECT_EQ(changed, 2);
}

} // namespace
