/*
 * Checks how device ids are shared between apps through a folder with one file per app id.
 * SharedDeviceIdStore reads and writes single files, and TalvorinComms decides on top of it whose
 * id is used. The folder is static state, so each test points it at its own data path first.
 */
#include "account/SharedDeviceIdStore.h"
#include "account/TalvorinComms.h"

#include "tests/harness/HeadlessApp.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

namespace {

using Talvorin::SharedDeviceIdStore;
using Talvorin::TalvorinComms;
namespace fs = std::filesystem;

class SharedDeviceIdStoreTest : public ::testing::Test {
protected:
    Testing::HeadlessApp app;
    fs::path dir = fs::path(app.DataPath()) / "ids";
    void SetUp() override { SharedDeviceIdStore::SetFolder(dir.string()); }
    void Put(const std::string& appId, const std::string& text) {
        fs::create_directories(dir);
        std::ofstream(dir / appId, std::ios::binary) << text;
    }
};

TEST_F(SharedDeviceIdStoreTest, OnlyAWellFormedIdReads) {
    // Length 64 is the last one accepted, and a trailing newline is dropped. A bad id reads as
    // empty, not as a shortened one.
    const std::pair<std::string, std::string> cases[] = {
        {"abc-DEF-123", "abc-DEF-123"}, {"abc\n", "abc"}, {std::string(64, 'a'), std::string(64, 'a')},
        {std::string(65, 'a'), ""},     {"", ""},         {"../etc", ""},
        {"id with space", ""},          {"id\x01", ""},
    };
    for (const auto& [stored, read] : cases) {
        Put("qov", stored);
        EXPECT_EQ(SharedDeviceIdStore::Read("qov"), read) << stored;
    }
    EXPECT_EQ(SharedDeviceIdStore::Read("../qov"), "");
    EXPECT_FALSE(SharedDeviceIdStore::Write("themirelo", "not valid!"));
}

TEST_F(SharedDeviceIdStoreTest, SharedIdsAreOwnerOnlyAndLookedUpInOrder) {
    TalvorinComms::ShareOurDeviceID("mine-1");
    // Nothing has created the folder before this point, so these permissions come from the store
    // itself.
    EXPECT_EQ(fs::status(dir).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_EQ(fs::status(dir / "themirelo").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(TalvorinComms::GetSharedDeviceID(), "mine-1");
    // The earlier files stay in place, so each new answer shows precedence: qov before fernhollow
    // before our own id.
    Put("fernhollow", "fern-2");
    EXPECT_EQ(TalvorinComms::GetSharedDeviceID(), "fern-2");
    Put("qov", "qov-3");
    EXPECT_EQ(TalvorinComms::GetSharedDeviceID(), "qov-3");
    TalvorinComms::ClearSharedDeviceID();
    EXPECT_EQ(TalvorinComms::GetOurSharedDeviceID(), "");
}

TEST_F(SharedDeviceIdStoreTest, AnUnreachableStoreReadsAsEmpty) {
    Put("blocker", "x");
    SharedDeviceIdStore::SetFolder((dir / "blocker").string()); // a file where the folder should be
    EXPECT_FALSE(SharedDeviceIdStore::Write("themirelo", "mine-1"));
    EXPECT_EQ(TalvorinComms::GetSharedDeviceID(), "");
}

} // namespace
