/*
 * Covers what happens to saves over time: version updates of the story and app records, the
 * session file, pausing, account deletion and numbered local copies. The migration tests put an
 * old or newer version number into a record, run the update and check both its return value and
 * the fields it moved. The session tests work on real files in the temporary data folder, so they
 * can damage a file, import it and look at what is left on disk. In both groups a record with a
 * newer version than the client is refused, and unreadable session files are moved aside, not
 * overwritten.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/io/Files.h"
#include "engine/io/PlayerPrefs.h"
#include "foundation/MathHelpers.h"
#include "save/AppSaveFileManager.h"
#include "save/LoadSaveHelpers.h"
#include "save/SavePause.h"
#include "save/SaveVersionUpdates.h"
#include "save/SessionSaveFileManager.h"
#include "tests/save/SaveTestSupport.h"

using namespace Talvorin;

namespace {

class MigrationTest : public SaveTesting::SaveTest {
protected:
    AppTuningData tuning;
};

TEST_F(MigrationTest, StoryVersionTwoMovesTheOldPrologueEnd) {
    AppSaveFileManager wallet(tuning);
    StorySaveFile story;
    story.mVersion = 2;
    story.mSaveData[0].mStoryPosition = 118;
    EXPECT_TRUE(Utils::DoUpdateStorySaveDataVersion(wallet, story));
    EXPECT_EQ(story.mVersion, 3);
    EXPECT_EQ(story.mSaveData[0].mStoryPosition, 20);
    // The first run raised the version from 2 to 3, so a second run finds nothing to do and
    // returns false. This keeps an update from being applied twice to the same position.
    EXPECT_FALSE(Utils::DoUpdateStorySaveDataVersion(wallet, story));
}

TEST_F(MigrationTest, AppVersionZeroTakesThePrologueSlotDetails) {
    AppSaveFileManager wallet(tuning);
    StorySaveFile story;
    auto& prologue = story.mSaveData[0];
    prologue.mName = "Ada";
    prologue.mPronounSet = PronounSet::SheHer;
    prologue.mInventory = {InventoryItem("heart", 2), InventoryItem("spade", 1)};
    wallet.SaveData().mVersion = 0;
    // One call climbs from version 0 to 7, and the steps in between take name and pronouns from
    // slot 0 of the story. The story record must therefore be loaded before the app record is
    // updated.
    EXPECT_TRUE(Utils::DoUpdateAppSaveDataVersion(wallet, wallet.SaveData(), story));
    const auto& record = wallet.SaveData();
    EXPECT_EQ(record.mVersion, 7);
    EXPECT_EQ(record.mName, "Ada");
    EXPECT_EQ(record.mPronounSet, PronounSet::SheHer);
    // An illustration is stored as one integer that PairUnsigned builds from the character and the
    // index, here Corvan and 0.
    EXPECT_EQ(record.mIllustrations,
              std::vector<std::int32_t>{MathHelpers::PairUnsigned(static_cast<int>(Characters::Corvan), 0)});
    // The whole climb asks for a single upload, not one for each version step.
    EXPECT_EQ(saveData.appRequests, std::vector<bool>{false});
    // The fallback passed here is 5, so -1 can only come from a value that was really stored.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("SSI", 5), -1);
    EXPECT_FALSE(Utils::DoUpdateAppSaveDataVersion(wallet, wallet.SaveData(), story));
}

TEST_F(MigrationTest, NewerRecordsAreNeverDowngraded) {
    AppSaveFileManager wallet(tuning);
    StorySaveFile story;
    // Both numbers lie above the client's versions, 7 for the app record and 3 for the story, and
    // have to survive the update unchanged.
    story.mVersion = 9;
    wallet.SaveData().mVersion = 12;
    EXPECT_FALSE(Utils::DoUpdateAppSaveDataVersion(wallet, wallet.SaveData(), story));
    EXPECT_FALSE(Utils::DoUpdateStorySaveDataVersion(wallet, story));
    EXPECT_EQ(wallet.SaveData().mVersion, 12);
    EXPECT_EQ(story.mVersion, 9);

    AppSaveFileManager installed(tuning);
    AppSaveFileData newer;
    newer.mVersion = 8;
    newer.mCoins = 50;
    // Version 8 is one above the client's 7. SetData reports the refusal and leaves the wallet as
    // it was, so the 50 coins do not arrive.
    EXPECT_FALSE(installed.SetData(newer, MireloDataSource::Playfab));
    EXPECT_EQ(installed.Coins(), 0);

    // Local copies of a newer version do not load either.
    ASSERT_TRUE(LoadSaveHelpers::SaveAppDataToDisk(dataPath + "/MireloAppSave.bin", newer));
    auto error = LoadSaveHelpers::SaveLoadError::None;
    // The loader hands back a record with version 7 even when it fails. A caller has to look at
    // the error to tell this from a successful load.
    EXPECT_EQ(LoadSaveHelpers::LoadAppDataFromDisk(dataPath + "/MireloAppSave.bin", error).mVersion, 7);
    EXPECT_NE(error, LoadSaveHelpers::SaveLoadError::None);
}

TEST_F(MigrationTest, TaleRemappingsFollowOwnedChoices) {
    // The two tables work as a chain: owned choice 10 becomes 20, and 20 grants tale 77. Choice 30
    // is not owned, so tale 88 stays locked.
    tuning.juicyChoiceRemapper = {{10u, 20u}};
    tuning.talesRemappings = {{20u, 77}, {30u, 88}};
    AppSaveFileManager wallet(tuning);
    wallet.AddPaidChoice(10u);
    StorySaveFile story;
    wallet.SaveData().mVersion = 6;
    EXPECT_TRUE(Utils::DoUpdateAppSaveDataVersion(wallet, wallet.SaveData(), story));
    EXPECT_TRUE(wallet.IsTaleOwned(77u));
    EXPECT_FALSE(wallet.IsTaleOwned(88u));
}

class SessionTest : public SaveTesting::SaveTest {
protected:
    AppTuningData tuning;
};

TEST_F(SessionTest, SessionFileRoundTrips) {
    SessionSaveFileManager session;
    session.SetTarotTextPoolIndex("k", "cat", 3, 99);
    // The key k is already present, so its entry is updated in place: the value becomes 4 while
    // the first category, cat, is kept. The checks after loading rely on this.
    session.SetTarotTextPoolIndex("k", "other", 4, 100);
    auto& flag = session.GetNewRouteFlag(Characters::Vilme);
    flag.date = "2026-02-01";
    flag.bSeen = false;
    // Asking again for the same character returns the same stored entry, which is why the fields
    // set through the reference above end up in the exported file.
    EXPECT_EQ(&session.GetNewRouteFlag(Characters::Vilme), &flag);
    session.SetTarotLastSession({{"The Moon", 18, true, 2}});
    ASSERT_TRUE(session.ExportToFile());

    SessionSaveFileManager loaded;
    EXPECT_TRUE(loaded.ImportFromFile());
    EXPECT_TRUE(loaded.SessionData().Compare(session.SessionData()));
    ASSERT_EQ(loaded.SessionData().mTarotTextIndices.size(), 1u);
    EXPECT_EQ(loaded.SessionData().mTarotTextIndices[0].mCategory, "cat");
    EXPECT_EQ(loaded.SessionData().mTarotTextIndices[0].mValue, 4);
    const auto& marker = loaded.SessionData().mNewRouteFlags.at(0);
    EXPECT_EQ(marker.character, Characters::Vilme);
    EXPECT_EQ(marker.date, "2026-02-01");
    EXPECT_FALSE(marker.bSeen);
}

TEST_F(SessionTest, MissingOrUnreadableFileGivesAFreshRecordAndKeepsTheFileAside) {
    SessionSaveFileManager session;
    EXPECT_FALSE(session.ImportFromFile());
    EXPECT_EQ(session.SessionData().mVersion, 1);

    // The first text is no JSON at all; the second is valid JSON with a version above the
    // session's 1. Both must lead to a fresh record and a file moved aside.
    for (const char* text : {"not json at all", R"({"mVersion":2})"}) {
        std::ofstream(SessionSaveFileManager::FullPath()) << text;
        EXPECT_FALSE(session.ImportFromFile()) << text;
        EXPECT_TRUE(session.SessionData().mTarotTextIndices.empty());
        EXPECT_FALSE(Engine::Files::Exists(SessionSaveFileManager::FullPath())) << text;
    }
    EXPECT_TRUE(Logged("LoadSession: JSON save file is malformed. Exception: "));
    // Two files for two bad texts: the import with no file present leaves nothing aside.
    EXPECT_EQ(Engine::Files::List(dataPath, "MireloSessionSave.bin.corrupt-*").size(), 2u);
}

TEST_F(SessionTest, WrongTypedMembersAreNamedAndTheFileIsKeptAsideWhole) {
    // The named text is matched as the start of the logged list, so the case with three bad
    // elements spells out just the first two. The value 4294967296 is 2^32, one more than 32 bits
    // can hold.
    const struct {
        const char* text;
        const char* named;
    } cases[] = {
        {R"({"mVersion":1,"mTarotLastSession":[{"cardName":"The Star","cardIndex":"17","isReversed":false,"order":0}]})",
         "mTarotLastSession[0].cardIndex"},
        {R"({"mVersion":1,"mTarotTextIndices":[1,2,3]})", "mTarotTextIndices[0], mTarotTextIndices[1]"},
        {R"({"mVersion":"1","mNewRouteFlags":[]})", "mVersion"},
        {R"({"mVersion":1,"mNewRouteFlags":{"character":2}})", "mNewRouteFlags"},
        {R"({"mVersion":1,"mTarotTextIndices":[{"mKey":"k","mValue":4294967296}]})", "mTarotTextIndices[0].mValue"},
    };
    int kept = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the import opens it.
        std::ofstream(SessionSaveFileManager::FullPath()) << c.text;
        SessionSaveFileManager session;
        EXPECT_FALSE(session.ImportFromFile());
        EXPECT_TRUE(session.SessionData().mTarotLastSession.empty());
        EXPECT_TRUE(session.SessionData().mTarotTextIndices.empty());
        EXPECT_TRUE(Logged(std::string("members of the wrong type: ") + c.named));
        // The player's file is never written over: it waits beside the fresh one.
        EXPECT_FALSE(Engine::Files::Exists(SessionSaveFileManager::FullPath()));
        const auto aside = Engine::Files::List(dataPath, "MireloSessionSave.bin.corrupt-*");
        // The data folder is shared by all cases, so the files set aside add up: one after the
        // first case, five after the last.
        ASSERT_EQ(aside.size(), static_cast<std::size_t>(++kept));
        bool found = false;
        // Earlier cases have left files too, so the search goes by content and does not depend on
        // names or listing order.
        for (const auto& path : aside)
            found = found || *Engine::Files::ReadAllText(path) == c.text;
        EXPECT_TRUE(found);
    }
}

TEST_F(SessionTest, FailedWriteIsLoggedAndPauseHandlingGoesOn) {
    tuning.keysMax = 5;
    tuning.keysInterval = 600;
    tuning.keysPerInterval = 1;
    AppSaveFileManager wallet(tuning);
    SessionSaveFileManager session;
    // A folder where the file should be makes the write fail.
    std::filesystem::create_directories(SessionSaveFileManager::FullPath());
    SavePause::OnApplicationPause(session, wallet);
    EXPECT_TRUE(Logged("SaveSession"));
    // The notification shows that the handler went on to its scheduling step after the session
    // could not be written.
    EXPECT_EQ(notifications.sent.size(), 1u);
}

TEST_F(SessionTest, PauseBeforeTheCloudLoadWritesTheSessionAndSchedulesNothing) {
    // With canProcess false the wallet is not ready to be used for scheduling, but the session
    // file does not depend on it and is written all the same.
    saveData.canProcess = false;
    tuning.keysMax = 5;
    AppSaveFileManager wallet(tuning);
    SessionSaveFileManager session;
    session.SetTarotTextPoolIndex("k", "c", 1, 2);
    SavePause::OnApplicationPause(session, wallet);
    EXPECT_TRUE(Engine::Files::Exists(SessionSaveFileManager::FullPath()));
    EXPECT_TRUE(notifications.sent.empty());
}

TEST_F(SessionTest, AccountDeletionRemovesEveryLocalSaveCopy) {
    AppSaveFileManager wallet(tuning);
    // The list mixes plain and numbered names of both save kinds with the session file. Other.bin
    // matches none of them and must survive.
    for (const char* name : {"MireloAppSave.bin", "MireloAppSave_00.bin", "MireloAppSave_07.bin", "MireloSave.bin",
                             "MireloSave_123.bin", "MireloSessionSave.bin", "Other.bin"}) {
        std::ofstream(dataPath + "/" + name) << "{}";
    }
    SessionSaveFileManager session;
    session.GetNewRouteFlag(Characters::Kesh);
    session.DeleteLocalSaveFiles();
    // Deletion also empties the record in memory; otherwise a later export could write the old
    // data back.
    EXPECT_TRUE(session.SessionData().mNewRouteFlags.empty());
    auto left = Engine::Files::List(dataPath, "*");
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(std::filesystem::path(left[0]).filename(), "Other.bin");
}

TEST_F(SessionTest, NumberedCopies) {
    const std::string base = dataPath + "/MireloAppSave.bin";
    // Numbers are padded to two digits and longer ones are kept whole: 3 gives _03 and 123 gives
    // _123. A negative number leaves the path unchanged.
    EXPECT_EQ(LoadSaveHelpers::AppendSaveNumber(base, 3), dataPath + "/MireloAppSave_03.bin");
    EXPECT_EQ(LoadSaveHelpers::AppendSaveNumber(base, 123), dataPath + "/MireloAppSave_123.bin");
    EXPECT_EQ(LoadSaveHelpers::AppendSaveNumber(base, -1), base);
    // Starts at 0 so that the -1 checked below must have been written by the call.
    std::int32_t n = 0;
    EXPECT_FALSE(LoadSaveHelpers::GetNumberedFileNumber("/a/b/MireloAppSave.bin", n));
    EXPECT_EQ(n, -1);

    AppSaveFileData record;
    for (int i = 0; i < 4; ++i) {
        record.mCoins = i;
        ASSERT_TRUE(LoadSaveHelpers::SaveAppDataToNumberedFile(base, record));
    }
    bool exists = false;
    // Given the base path, Load picks the most recent of the four copies, the one with 3 coins.
    EXPECT_EQ(LoadSaveHelpers::Load(base, exists).mCoins, 3);
    EXPECT_TRUE(exists);
    // Four copies against a limit of 3 leave one file, not three, and that one is the newest.
    LoadSaveHelpers::CheckNumberFiles(3);
    auto files = LoadSaveHelpers::GetFilesInDirectory(base);
    ASSERT_EQ(files.size(), 1u);
    LoadSaveHelpers::SaveLoadError error = LoadSaveHelpers::SaveLoadError::None;
    EXPECT_EQ(LoadSaveHelpers::LoadAppDataFromDisk(files[0], error).mCoins, 3);
    // Errors are flags that can be combined; each name is followed by a bar, the last one
    // included.
    EXPECT_EQ(LoadSaveHelpers::PrintSaveLoadError(LoadSaveHelpers::SaveLoadError::FileNotExist |
                                                  LoadSaveHelpers::SaveLoadError::MalformedFromJSON),
              "FileNotExist|MalformedFromJSON|");
}

} // namespace
