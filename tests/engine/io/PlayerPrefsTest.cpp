/*
 * Checks which preferences reach the disk and what comes back from it. The tests change values
 * through the store's static calls, trigger a write or leave it out, then call Restart so that the
 * next read has only the file to go on. The last test plants damaged files instead and follows one
 * through loading, setting aside and the next save.
 */
#include "engine/io/PlayerPrefs.h"
#include "engine/core/Application.h"
#include "engine/io/Files.h"
#include "tests/engine/io/IoTestSupport.h"

#include <gmock/gmock.h>

#include <filesystem>

using Engine::Files;
using Engine::PlayerPrefs;

namespace {

class PlayerPrefsTest : public IoTest::IoFixture {
protected:
    // What a restart does to the prefs: the memory is gone, the file stays.
    void Restart() {
        // Reset first, path second, as in SetUp. The folder is the same one, so a file written
        // before the restart is found again.
        Engine::ResetRegistry::ResetAll();
        Files::SetPersistentDataPath(DataFolder());
    }
};

TEST_F(PlayerPrefsTest, SavedValuesSurviveARestartWithTheirKinds) {
    PlayerPrefs::SetInt("SoundToggle", 0);
    PlayerPrefs::SetFloat("Volume", 0.1f);
    // A whole number stored as a float: the file must keep its kind, because GetInt on this key
    // has to give its default -1 below, not 2.
    PlayerPrefs::SetFloat("Whole", 2.0f);
    PlayerPrefs::SetString("kManifestKey", R"({"h":"abc","v":1})");
    PlayerPrefs::SetString("Name", "Zoë \"quoted\"");
    PlayerPrefs::SetInt("Gone", 5);
    PlayerPrefs::DeleteKey("Gone");
    PlayerPrefs::Save();
    // The mask leaves the nine rwx bits, which must be exactly 0600: nothing for group or others.
    EXPECT_EQ(std::filesystem::status(PlayerPrefs::FilePath()).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    Restart();

    // The default 1 differs from the stored 0, so a lost key would show.
    EXPECT_EQ(PlayerPrefs::GetInt("SoundToggle", 1), 0);
    EXPECT_EQ(PlayerPrefs::GetFloat("Volume"), 0.1f);
    EXPECT_EQ(PlayerPrefs::GetFloat("Whole"), 2.0f);
    EXPECT_EQ(PlayerPrefs::GetString("kManifestKey"), R"({"h":"abc","v":1})");
    EXPECT_EQ(PlayerPrefs::GetString("Name"), "Zoë \"quoted\"");
    EXPECT_FALSE(PlayerPrefs::HasKey("Gone"));
    // Another kind than the key holds reads as the default.
    EXPECT_EQ(PlayerPrefs::GetInt("Whole", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("SoundToggle", "none"), "none");

    PlayerPrefs::DeleteAll();
    PlayerPrefs::Save();
    Restart();
    EXPECT_FALSE(PlayerPrefs::HasKey("SoundToggle"));
}

TEST_F(PlayerPrefsTest, ChangesAreWrittenBySaveOnGoingToTheBackgroundOrOnQuitOnly) {
    PlayerPrefs::SetInt("SSI", 3);
    // No Save came before this restart, so the value is lost and not even an empty file appears.
    Restart();
    EXPECT_FALSE(PlayerPrefs::HasKey("SSI"));
    EXPECT_FALSE(Files::Exists(PlayerPrefs::FilePath()));

    PlayerPrefs::SetInt("SSI", 4);
    Engine::Application::Quit();
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("SSI"), 4);

    // Killed in the background: what changed before the pause is kept, nothing after it.
    PlayerPrefs::SetInt("SSI", 5);
    // Pausing writes 5. The 6 is set while paused, and resuming writes nothing, so the restart
    // falls back to 5.
    Engine::Application::Pause(true);
    PlayerPrefs::SetInt("SSI", 6);
    Engine::Application::Pause(false);
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("SSI"), 5);
}

TEST_F(PlayerPrefsTest, UnreadableFileGivesEmptyPrefsAndIsKeptAside) {
    for (const char* content : {"{\"SoundToggle\": 1,", "[1, 2]", "", "\"text\""}) {
        SCOPED_TRACE(content);
        // Forgets what the previous round loaded; the folder is then emptied so that exactly one
        // set-aside file can be counted below.
        Restart();
        for (const auto& old : Files::List(DataFolder())) {
            ASSERT_TRUE(Files::Delete(old));
        }
        ASSERT_TRUE(Files::WriteAllTextAtomic(PlayerPrefs::FilePath(), content));
        mLog->Clear();

        // The log was cleared just before, so the single error belongs to this read, the first one
        // to need the file.
        EXPECT_FALSE(PlayerPrefs::HasKey("SoundToggle"));
        EXPECT_EQ(ErrorCount(), 1);
        auto aside = Files::List(DataFolder(), "prefs.json.corrupt-*");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(*Files::ReadAllText(aside[0]), content);

        PlayerPrefs::SetInt("SoundToggle", 0);
        PlayerPrefs::Save();
        Restart();
        EXPECT_EQ(PlayerPrefs::GetInt("SoundToggle", 1), 0);
        // Saving new prefs must leave the damaged copy byte for byte as it was.
        EXPECT_EQ(*Files::ReadAllText(aside[0]), content);
    }
}

} // namespace
