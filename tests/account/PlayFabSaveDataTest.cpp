#include "tests/account/AccountFixture.h"

#include "core/seams/PlayFabCustomErrors.h"
#include "foundation/Serializer.h"
#include "save/StorySaveJson.h"

#include <nlohmann/json.hpp>

namespace {

using AccountTesting::AccountTest;
using nlohmann::json;
using Talvorin::PlayFabSaveData;

class PlayFabSaveDataTest : public AccountTest {
protected:
    std::optional<PlayFab::PlayFabError> Load() { return Await(PlayFabSaveData::LoadInitialSaveData()); }

    std::uint32_t DataVersion() {
        PlayFab::ClientModels::GetUserDataRequest request;
        request.Keys = {"global"};
        return Await(Talvorin::PlayFabTasks::GetUserData(request, 0, 0)).result.DataVersion;
    }

    static std::string AppText(int coins, int version = 7) {
        Talvorin::AppSaveFileData record;
        record.mCoins = coins;
        record.mVersion = version;
        return *Talvorin::Serializer::Serialize(record, false);
    }
    static std::string StoryText(int version = 3) {
        Talvorin::StorySaveFile record;
        record.mVersion = version;
        return *Talvorin::StorySaveJson::Serialize(record);
    }
    static int StoredCoins(const std::string& text) { return json::parse(text).at("mCoins").get<int>(); }
};

TEST_F(PlayFabSaveDataTest, ANewAccountGetsBothRecordsUploadedAndRequestsAreTakenFromThen) {
    LogInDevice();
    PlayFabSaveData::RequestSaveAppData(true); // before the load: dropped
    ASSERT_FALSE(Load());
    EXPECT_TRUE(PlayFabSaveData::IsInitialized());
    auto stored = StoredRecords();
    ASSERT_EQ(stored.count("global"), 1u);
    ASSERT_EQ(stored.count("story"), 1u);
    EXPECT_EQ(json::parse(stored["global"])["mVersion"], 7);
    EXPECT_EQ(json::parse(stored["story"])["mVersion"], 3);

    // Unchanged: no upload at all; changed: one.
    const auto before = DataVersion();
    PlayFabSaveData::RequestSaveAllData(false);
    app.StepFrames(3);
    ASSERT_TRUE(Testing::RunUntilAnswered(app, [] { return !PlayFabSaveData::IsBusy(); }));
    EXPECT_EQ(DataVersion(), before);
    appRecords->SaveData().mCoins = 12;
    PlayFabSaveData::RequestSaveAppData(false);
    app.StepFrames(1);
    ASSERT_TRUE(Testing::RunUntilAnswered(app, [] { return !PlayFabSaveData::IsBusy(); }));
    EXPECT_EQ(DataVersion(), before + 1);
    EXPECT_EQ(StoredCoins(StoredRecords()["global"]), 12);
}

// Only what the backend does not hold is made fresh: a stored app record next to a missing,
// empty or null story record loads as it is and is uploaded again beside the fresh story.
TEST_F(PlayFabSaveDataTest, OnlyAnAbsentRecordIsMadeFresh) {
    LogInDevice();
    for (const std::string story : {"", "null", " null "}) {
        Store({{"global", AppText(42)}, {"story", story}});
        PlayFabSaveData::LogOut();
        ASSERT_FALSE(Load()) << "story \"" << story << "\"";
        EXPECT_EQ(appRecords->Coins(), 42);
        auto stored = StoredRecords();
        EXPECT_EQ(StoredCoins(stored["global"]), 42);
        EXPECT_EQ(json::parse(stored["story"])["mVersion"], 3);
    }
}

// A record that cannot be read, or one from a newer client, ends the load with an error: the
// backend keeps it untouched and nothing is uploaded over it.
TEST_F(PlayFabSaveDataTest, AnUnreadableOrNewerRecordIsNeverOverwritten) {
    LogInDevice();
    struct Case {
        std::string app;
        std::string story;
        const char* message; // empty: any error
    };
    const Case cases[] = {
        {"{not json", StoryText(), ""},
        {R"({"mVersion":7,"mCoins":"lots"})", StoryText(), ""},
        {AppText(5), "[1,2", ""},
        {AppText(5, 8), StoryText(), "Save file version mismatch. Please update the app."},
        {AppText(5), StoryText(4), "Save file version mismatch. Please update the app."},
    };
    for (const auto& c : cases) {
        Store({{"global", c.app}, {"story", c.story}});
        PlayFabSaveData::LogOut();
        const auto version = DataVersion();
        const auto error = Load();
        ASSERT_TRUE(error) << c.app << " / " << c.story;
        if (*c.message) {
            EXPECT_EQ(error->ErrorMessage, c.message);
        }
        EXPECT_FALSE(PlayFabSaveData::IsInitialized());
        PlayFabSaveData::RequestSaveAllData(true);
        app.StepFrames(2);
        EXPECT_EQ(DataVersion(), version);
        auto stored = StoredRecords();
        EXPECT_EQ(stored["global"], c.app);
        EXPECT_EQ(stored["story"], c.story);
    }
    // A version 7 app record with a version 3 story record is this client's own.
    Store({{"global", AppText(5)}, {"story", StoryText(3)}});
    PlayFabSaveData::LogOut();
    EXPECT_FALSE(Load());
}

// While an upload is in flight, requests wait and go up together in one follow-up; the backend
// ends with the newest record.
TEST_F(PlayFabSaveDataTest, ChangesDuringASlowUploadMakeOneFollowUp) {
    LogInDevice();
    ASSERT_FALSE(Load());
    const auto before = DataVersion();
    backend.AddFault({{"call", "UpdateUserData"}, {"count", 1}, {"delayMs", 2000}});
    appRecords->SaveData().mCoins = 1;
    PlayFabSaveData::RequestSaveAppData(false);
    ASSERT_TRUE(Testing::RunUntilAnswered(
        app, [] { return PlayFabSaveData::IsBusy(); }, 10, false));
    for (int coins : {2, 3}) {
        appRecords->SaveData().mCoins = coins;
        PlayFabSaveData::RequestSaveAppData(false);
        app.StepFrames(1);
    }
    ASSERT_TRUE(Testing::RunUntilAnswered(app, [] { return !PlayFabSaveData::IsBusy(); }));
    app.StepFrames(2);
    ASSERT_TRUE(Testing::RunUntilAnswered(app, [] { return !PlayFabSaveData::IsBusy(); }));
    EXPECT_EQ(DataVersion(), before + 2);
    EXPECT_EQ(StoredCoins(StoredRecords()["global"]), 3);
}

// An upload that answers after a log-out confirms nothing, and its retries are never sent.
TEST_F(PlayFabSaveDataTest, AnUploadOverlappingALogOutIsDroppedUnsent) {
    LogInDevice();
    ASSERT_FALSE(Load());
    const auto before = DataVersion();
    backend.AddFault({{"call", "UpdateUserData"}, {"count", 1}, {"errorCode", 1123}});
    appRecords->SaveData().mCoins = 9;
    PlayFabSaveData::RequestSaveAppData(false);
    ASSERT_TRUE(Testing::RunUntilAnswered(
        app, [] { return PlayFabSaveData::IsBusy(); }, 10, false));
    PlayFabSaveData::LogOut();
    ASSERT_TRUE(Testing::RunUntilAnswered(app, [] { return !PlayFabSaveData::IsBusy(); }));
    app.StepFrames(600); // past the retry loop's waits
    EXPECT_EQ(DataVersion(), before);
}

} // namespace
