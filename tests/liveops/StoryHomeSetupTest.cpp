#include <gtest/gtest.h>

#include "core/seams/NewsPopups.h"
#include "engine/core/Task.h"
#include "liveops/LiveOpsStoryHomeSetup.h"
#include "liveops/notifications/EnableNotificationsPopup.h"
#include "tests/harness/HeadlessApp.h"

using namespace Talvorin;
using Audience = DisplayTitleNewsAudience;

namespace {

// A news pass that stays open until the test ends it, keeping the filter it was given.
class HeldNews final : public INewsPopupsService {
public:
    int passes = 0;
    AudienceFilter filter;
    Engine::TaskCompletionSource<void> open;
    void ResetCooldown() override {}
    Engine::Task<void> DisplayNewsPopupsToUser(AudienceFilter f) override {
        ++passes;
        filter = std::move(f);
        return open.GetTask();
    }
};

TEST(StoryHomeSetupTest, OneRunAtATimeWithTheStoryHomesFilterThenTheReminder) {
    Testing::HeadlessApp app;
    HeldNews news;
    NewsPopups::Service().SetBorrowed(news);
    int reminderChecks = 0;
    EnableNotificationsPopup::Hooks hooks;
    hooks.prologuePlayCount = [&] {
        ++reminderChecks;
        return 0; // never played: the reminder is not due
    };
    hooks.localTimeStamp = [] { return Runtime::TimeSpan(); };
    LiveOpsStoryHomeSetup setup(std::make_shared<EnableNotificationsPopup>(hooks));

    auto first = setup.RunHomeSetup();
    app.StepFrames(2);
    EXPECT_TRUE(setup.IsRunning());
    auto second = setup.RunHomeSetup(); // skipped while the first runs
    app.StepFrames(2);
    EXPECT_TRUE(second.IsCompleted());
    EXPECT_EQ(news.passes, 1);
    EXPECT_EQ(reminderChecks, 0); // the reminder waits for the news pass

    ASSERT_TRUE(news.filter);
    EXPECT_TRUE(news.filter(Audience::Start));
    EXPECT_FALSE(news.filter(Audience::None));
    EXPECT_FALSE(news.filter(Audience::ExistingPlayersAfterPrologueRouteSelected)); // no story records
    EXPECT_FALSE(news.filter(static_cast<Audience>(42)));

    news.open.TrySetResult();
    ASSERT_TRUE(app.RunUntil([&] { return first.IsCompleted(); }, 10));
    EXPECT_EQ(reminderChecks, 1);
    EXPECT_FALSE(setup.IsRunning());
    NewsPopups::Service().Set(nullptr);
}

} // namespace
