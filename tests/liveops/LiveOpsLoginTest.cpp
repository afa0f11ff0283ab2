/*
 * Checks what LiveOpsLoginFlow adds around an inner login flow. After a successful login it copies
 * the PlayFab id and the named player segments into Firebase's user record and hands earlier
 * achievements to the games service, and a log-out clears the user id. The tests set
 * PlayFabManager's static fields first, run the login and read the results back from JSON files.
 * The same segments are also checked as the condition for news items and rewarded video ads.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "account/PlayFabManager.h"
#include "engine/io/Files.h"
#include "liveops/LiveOpsLoginFlow.h"
#include "liveops/achievements/GooglePlayAchievementManager.h"
#include "liveops/ads/VideoAds.h"
#include "liveops/news/MireloNewsItem.h"
#include "liveops/news/PlayerIsInNewsSegment.h"
#include "liveops/notifications/NotificationUtils.h"
#include "liveops/settings/LiveOpsSettings.h"
#include "save/AppSaveFileManager.h"
#include "sdk/firebase/FirebaseAnalytics.h"
#include "sdk/games/GamesService.h"
#include "sdk/ironsource/IronSource.h"
#include "story/StoryFlow.h"
#include "story/StoryManagers.h"
#include "story/StoryNeighbours.h"
#include "tests/harness/HeadlessApp.h"

using namespace Talvorin;

namespace {

// An inner login that succeeds while error is empty and fails once it is set. The field is read
// when the login runs, so a test can change the outcome between two logins.
class PassingLogin final : public ILoginFlow {
public:
    int logOuts = 0;
    std::optional<PlayFab::PlayFabError> error;
    void LogOut() override { ++logOuts; }
    Engine::Task<std::optional<PlayFab::PlayFabError>> InitiateLoginFlow(std::function<void(float)>, bool) override {
        co_return error;
    }
    bool IsSceneChangedError(const PlayFab::PlayFabError&) override { return false; }
};

PlayFab::ClientModels::GetSegmentResult Segment(std::string id, std::optional<std::string> name) {
    PlayFab::ClientModels::GetSegmentResult segment;
    segment.Id = std::move(id);
    segment.Name = std::move(name);
    return segment;
}

class LiveOpsLoginTest : public ::testing::Test {
protected:
    ~LiveOpsLoginTest() override {
        // These fields are static and outlive the test. Resetting the segments restores the "not
        // read yet" state that SegmentsDecideNewsAndAds starts from.
        PlayFabManager::PlayerSegments.reset();
        PlayFabManager::PlayFabId.clear();
    }
    nlohmann::json UserRecord() {
        auto text = Engine::Files::ReadAllText(Firebase::FirebaseAnalytics::UserFilePath());
        // Parsing runs without exceptions, so a broken file gives a discarded value and a missing
        // one gives null.
        return text.ok() ? nlohmann::json::parse(text.value(), nullptr, false) : nlohmann::json();
    }
    // A failed ASSERT leaves only this helper; the calling test carries on.
    void Login(LiveOpsLoginFlow& flow) {
        auto login = flow.InitiateLoginFlow({}, false);
        ASSERT_TRUE(app.RunUntil([&] { return login.IsCompleted(); }, 10));
    }

    Testing::HeadlessApp app;
    // Shared with the flow, so a test can still count log-outs and set the error after handing it
    // over.
    std::shared_ptr<PassingLogin> inner = std::make_shared<PassingLogin>();
};

TEST_F(LiveOpsLoginTest, ALoginMirrorsTheSegmentsAndTheLogOutClearsTheUserId) {
    NotificationUtils::SetFirebaseInitialized(true);
    PlayFabManager::PlayFabId = "P1";
    const std::string longName = "Readers of the mirelo premium"; // 29 characters, four blanks
    PlayFabManager::PlayerSegments = std::vector{Segment(std::string(40, 'a'), longName),
                                                 Segment("S2", std::string("Whales")), Segment("S3", std::nullopt)};
    LiveOpsLoginFlow flow(inner, nullptr, nullptr);
    Login(flow);
    const auto record = UserRecord();
    EXPECT_EQ(record["userId"], "P1");
    // Firebase's limits apply: blanks become underscores and the 29-character name is cut to 24,
    // ending in "pr", while the 40-character id is cut to 36.
    EXPECT_EQ(record["properties"]["Readers_of_the_mirelo_pr"], std::string(36, 'a'));
    EXPECT_EQ(record["properties"]["Whales"], "S2");
    EXPECT_EQ(record["properties"].size(), 2u); // a segment without a name is not mirrored

    flow.LogOut();
    EXPECT_EQ(inner->logOuts, 1);
    // Indexing a missing key gives null too, so this holds whether the id was nulled or removed.
    EXPECT_TRUE(UserRecord()["userId"].is_null());
}

TEST_F(LiveOpsLoginTest, NothingReachesFirebaseWhenItIsNotReadyOrTheLoginFailed) {
    PlayFabManager::PlayFabId = "P1";
    PlayFabManager::PlayerSegments = std::vector{Segment("S2", std::string("Whales"))};
    NotificationUtils::SetFirebaseInitialized(false);
    LiveOpsLoginFlow flow(inner, nullptr, nullptr);
    Login(flow);
    flow.LogOut();
    // The file is created by the first write, so its absence shows that neither the login nor the
    // log-out wrote anything.
    EXPECT_FALSE(Engine::Files::Exists(Firebase::FirebaseAnalytics::UserFilePath()));

    NotificationUtils::SetFirebaseInitialized(true);
    // Even a default-constructed error counts as a failed login, because it is the presence of a
    // value that matters. Firebase is ready by now, so the error alone holds the copy back.
    inner->error = PlayFab::PlayFabError{};
    Login(flow);
    EXPECT_FALSE(Engine::Files::Exists(Firebase::FirebaseAnalytics::UserFilePath()));
}

TEST_F(LiveOpsLoginTest, AnUnreadableUserRecordIsStartedAfresh) {
    // The leftover text cannot be parsed, so the next write has to replace the record and still
    // store its property.
    ASSERT_TRUE(Engine::Files::WriteAllTextAtomic(Firebase::FirebaseAnalytics::UserFilePath(), "{not json").ok());
    Firebase::FirebaseAnalytics::SetUserProperty("Whales", "S2");
    EXPECT_EQ(UserRecord()["properties"]["Whales"], "S2");
    EXPECT_TRUE(app.Logs().Contains("is unreadable; starting it afresh"));
}

// News segments are names, the ad segment an id; unknown segments show nothing.
TEST_F(LiveOpsLoginTest, SegmentsDecideNewsAndAds) {
    MireloNewsItem item;
    item.Segment = "Whales";
    PlayerIsInNewsSegment requirement;
    EXPECT_FALSE(requirement.IsMet(item)); // segments not read yet
    // Ads are set up and started before the check, which leaves the unread segments as the reason
    // for the refusal.
    IronSource::Agent::SetMode("reward");
    VideoAds::Instance().Start();
    EXPECT_FALSE(VideoAds::Instance().CanShowRewardVideoAd());

    // "Whales" meets the news item by name. The second segment meets the ad condition by its id
    // from the settings, whatever it is called.
    PlayFabManager::PlayerSegments =
        std::vector{Segment("S2", std::string("Whales")),
                    Segment(LiveOpsSettings::Current().rewardedAdsSegmentId, std::string("Rewarded ads"))};
    EXPECT_TRUE(requirement.IsMet(item));
    item.Segment = "Minnows";
    EXPECT_FALSE(requirement.IsMet(item));
    // An item without a segment is open to everyone.
    item.Segment.clear();
    EXPECT_TRUE(requirement.IsMet(item));
    EXPECT_TRUE(VideoAds::Instance().CanShowRewardVideoAd());
}

// Signing in to the games platform after a login hands back what was earned before it.
TEST_F(LiveOpsLoginTest, TheGamesSignInReawardsEarlierAchievements) {
    Games::GamesService::SetKnownAchievements({StoryFlow::kPrologueAchievementId});
    AppTuningData tuning;
    AppSaveFileManager records(tuning);
    // One play of the prologue is the proof that the achievement was earned before this sign-in.
    records.SetProloguePlayCount(1);
    // The getter hands out a pointer to a local object, so it has to be cleared again before the
    // test returns.
    StoryManagers::Set([] { return nullptr; }, [&] { return &records; });
    auto achievements = std::make_shared<GooglePlayAchievementManager>();
    StoryNeighbours::Achievements().Set(achievements);
    LiveOpsLoginFlow flow(inner, nullptr, achievements);
    Login(flow);
    auto text = Engine::Files::ReadAllText(app.DataPath() + "/achievements.json");
    ASSERT_TRUE(text.ok());
    // The report comes from the login alone, since the test never awards the achievement itself.
    EXPECT_EQ(nlohmann::json::parse(text.value())["reports"][0]["id"], StoryFlow::kPrologueAchievementId);
    StoryManagers::Set({}, {});
}

} // namespace
