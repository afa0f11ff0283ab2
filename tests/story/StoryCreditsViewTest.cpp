/*
 * Plays the story credits frame by frame on the shared view instance and counts how often the
 * action given to Begin runs. It runs once for a Begin, whether the credits run out or a tap ends
 * them; a further end finds nothing to call.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "story/StoryCreditsView.h"
#include "tests/ui/UiTestSupport.h"

using namespace Talvorin;

namespace {

class StoryCreditsViewTest : public UiTest::UiFixture {
protected:
    StoryCreditsView& credits = StoryCreditsView::Instance();
    int done = 0;
    void Begin() {
        credits.Begin([this] { ++done; });
    }
};

TEST_F(StoryCreditsViewTest, RunningToTheEndCallsTheActionOnceAndAgainAfterABegin) {
    Begin();
    EXPECT_TRUE(app.RunUntil([this] { return done > 0; }, 60 * 60));
    app.StepFrames(60);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(credits.mainCanvas->activeSelf());
    credits.Terminate(); // a second end finds no action
    EXPECT_EQ(done, 1);

    Begin();
    app.StepFrames(2);
    EXPECT_TRUE(credits.mainCanvas->activeSelf());
    EXPECT_TRUE(app.RunUntil([this] { return done > 1; }, 60 * 60));
    EXPECT_EQ(done, 2);
}

TEST_F(StoryCreditsViewTest, ATapSkipsOnlyAfterTheOpening) {
    Begin();
    app.StepFrames(60 * 3); // the first fade and part of the opening text
    credits.tap->Press();
    app.StepFrames(1);
    EXPECT_EQ(done, 0);
    // By frame 361 the opening is over, so the same tap ends the credits inside Press, with no
    // further frame needed.
    app.StepFrames(60 * 3);
    credits.tap->Press();
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(credits.IsRunning());
}

} // namespace
