/*
 * Checks the tracking consent query and the start-up of the Facebook and AppsFlyer managers. The
 * fixture installs a save catalogue with adjustable prologue progress and a recorder that keeps
 * every analytics event. The SDK tests attach a manager to a game object, step a frame so that its
 * start can finish, and then read what the SDK recorded; pauses and resumes are made by calling
 * the manager directly.
 */
#include <gtest/gtest.h>

#include "core/analytics/AnalyticsSystem.h"
#include "engine/core/GameObject.h"
#include "liveops/LiveOpsStartupServices.h"
#include "liveops/settings/LiveOpsSettings.h"
#include "liveops/tracking/AppsFlyerManager.h"
#include "liveops/tracking/FacebookManager.h"
#include "liveops/tracking/IDFAManager.h"
#include "save/ISaveCatalogue.h"
#include "save/SaveServices.h"
#include "sdk/appsflyer/AppsFlyer.h"
#include "sdk/facebook/FacebookApp.h"
#include "tests/harness/AllOnToggles.h"
#include "tests/harness/HeadlessApp.h"
#include "tests/harness/RecordingAnalytics.h"

using namespace Talvorin;
using Status = IDFAManager::AuthorizationStatus;
using Location = IDFAManager::CheckLocations;

namespace {

// Only the two prologue counts can be varied; the other members give constant answers.
struct PrologueCatalogue final : ISaveCatalogue {
    int completed = 0;
    int inProgress = 0;
    std::vector<std::int32_t> GetRouteBookIndices(Characters) const override { return {}; }
    std::vector<std::string> GetRouteTaleScenes(Characters) const override { return {}; }
    std::int32_t GetPrologueHighestVersion() const override { return 0; }
    std::int32_t GetPrologueCompletedBooks() const override { return completed; }
    std::int32_t GetPrologueInProgressBook() const override { return inProgress; }
    std::size_t GetSpecialSceneUnlockCount() const override { return 0; }
    void ReportIllustrationAchievement() override {}
    void RecordIllustrationEvent(Characters, std::int32_t, std::string_view) override {}
};

class TrackingConsentTest : public ::testing::Test {
protected:
    TrackingConsentTest() {
        // Borrowed, so the fixture remains the owner and the catalogue has to live as long as the
        // service may be asked.
        SaveServices::Catalogue().SetBorrowed(catalogue);
        // No event is filtered out here, so an empty list proves that nothing at all was logged.
        AnalyticsSystem::Configure(
            toggles, std::make_unique<Testing::RecordingAnalytics<std::string>>(
                         events, [](IAnalytic& a) -> std::optional<std::string> { return a.EventName(); }));
    }

    Testing::HeadlessApp app;
    Testing::AllOnToggles toggles;
    PrologueCatalogue catalogue;
    std::vector<std::string> events;
};

// Whatever the prologue progress, here a check completes at once, exactly once, unauthorized,
// and asks nothing of the player.
TEST_F(TrackingConsentTest, EveryCheckCompletesAtOnceUnknown) {
    // Pairs of completed count and book in progress, chosen around three because one of the two
    // locations is the prologue's third chapter.
    const std::pair<int, int> progress[] = {{0, 0}, {3, 0}, {0, 3}, {2, 3}, {5, 1}};
    for (const auto& [completed, inProgress] : progress) {
        catalogue.completed = completed;
        catalogue.inProgress = inProgress;
        for (const auto location : {Location::HomePage, Location::Chapter3OfPrologue}) {
            // A fresh list for each check: equality with a one-element vector shows that the
            // callback ran exactly once and before IDFACheck returned.
            std::vector<Status> heard;
            EXPECT_FALSE(IDFAManager::IDFACheck(location, [&](Status s) { heard.push_back(s); }));
            EXPECT_EQ(heard, std::vector<Status>{Status::AuthorizationStatusUnknown}) << completed << "/" << inProgress;
            // A check without a callback has to work too; invoking an empty std::function would
            // throw.
            EXPECT_FALSE(IDFAManager::IDFACheck(location, {}));
        }
    }
    EXPECT_FALSE(IDFAManager::IsTrackingAuthorized());
    EXPECT_EQ(IDFAManager::GetIDFATrackingStatus(), Status::AuthorizationStatusUnknown);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(app.Logs().Count(Engine::LogType::Error), 0);
}

TEST_F(TrackingConsentTest, FacebookStartsOnceWithTrackingOffAndActivatesAtEveryResume) {
    auto& host = *Engine::GameObject::Create("@FacebookManager");
    LiveOpsStartupServices startup;
    startup.AttachFacebookManager(host);
    auto* manager = host.GetComponent<FacebookManager>();
    ASSERT_TRUE(manager);
    manager->Setup(); // a second call while the first is outstanding
    app.StepFrames(1);
    // Held by reference, so the checks after the pause and the resume read the current counts.
    const auto& record = Facebook::FacebookApp::Record();
    // Two Setup calls lead to one request, because the second comes while the first is still
    // outstanding.
    EXPECT_EQ(record.initRequests, 1);
    // The value is optional, and an unset one does not equal false, so this also proves that the
    // setting was sent.
    EXPECT_EQ(record.advertiserTrackingEnabled, false);
    EXPECT_EQ(record.dataProcessingOptions, std::vector<std::string>{"LDU"});
    EXPECT_EQ(record.dataProcessingCountry, 0);
    EXPECT_EQ(record.dataProcessingState, 0);
    EXPECT_EQ(record.activations, 1);

    // Going into the background must not count as an activation; coming back adds one without a
    // new init request.
    manager->OnApplicationPause(true);
    EXPECT_EQ(record.activations, 1);
    manager->OnApplicationPause(false);
    EXPECT_EQ(record.activations, 2);
    EXPECT_EQ(record.initRequests, 1);
}

TEST_F(TrackingConsentTest, AFailedFacebookStartIsTriedAgainAtTheNextResume) {
    // Set before the manager exists, so its first start is sure to fail.
    Facebook::FacebookApp::SetFailing(true);
    auto& manager = Engine::GameObject::Create("@FacebookManager")->AddComponent<FacebookManager>();
    manager.Setup();
    app.StepFrames(1);
    // The flag has to be cleared after a failure, or the next resume would take the start for one
    // still under way.
    EXPECT_FALSE(manager.isFBInitializing);
    // Still unset, since the tracking options are sent only once the init has succeeded.
    EXPECT_FALSE(Facebook::FacebookApp::Record().advertiserTrackingEnabled.has_value());
    Facebook::FacebookApp::SetFailing(false);
    manager.OnApplicationPause(false);
    app.StepFrames(1);
    EXPECT_EQ(Facebook::FacebookApp::Record().initRequests, 2);
    // Two requests but one activation: the failed start did not activate anything.
    EXPECT_EQ(Facebook::FacebookApp::Record().activations, 1);
}

TEST_F(TrackingConsentTest, AttributionStartsOnItsFirstFrameWithTheConfiguredKey) {
    // The services object is a temporary and is gone after this statement, so the start on the
    // next frame cannot depend on it.
    LiveOpsStartupServices().AttachAppsFlyerManager(*Engine::GameObject::Create("@AppsFlyerManager"));
    EXPECT_FALSE(AppsFlyer::AppsFlyerSdk::Record().started);
    app.StepFrames(1);
    const auto& record = AppsFlyer::AppsFlyerSdk::Record();
    EXPECT_TRUE(record.started);
    EXPECT_FALSE(record.debug);
    EXPECT_EQ(record.devKey, LiveOpsSettings::Current().attributionDevKey);
    // The comparison above would accept whatever the settings hold; the length check also catches
    // a cut-off key.
    EXPECT_EQ(record.devKey.size(), 22u);
    // Calls the SDK's failure callback by hand; its message must reach the log unchanged.
    AppsFlyer::AppsFlyerSdk::Callbacks().onConversionDataFail("offline");
    EXPECT_TRUE(app.Logs().Contains("AppsFlyer: didReceiveConversionDataWithError: offline"));
}

} // namespace
