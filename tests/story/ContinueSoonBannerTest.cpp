/*
 * Checks the banner shown at the end of a route's available content, both in its plain form and in
 * the form for a completed route. Banners are built from the template on the fixture's dialog
 * host, and layout is read back from the layout element and the first child. The last test covers
 * teardown of the button handlers.
 */
#include <gtest/gtest.h>

#include "core/localization/LocalizationManager.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "story/ContinueSoonBanner.h"
#include "story/ContinueSoonBannerTemplate.h"
#include "tests/ui/UiTestSupport.h"

using namespace Talvorin;

namespace {

class ContinueSoonBannerTest : public UiTest::UiFixture {
protected:
    // The sheet has to be loaded before a banner is built, because the tests expect the invite
    // text right after Build.
    ContinueSoonBannerTest() {
        LocalizationManager::Instance()->UpdateSheet(
            {"Common", R"({"story.playanother": {"en-us": "Play another story"}})", DataBase::Common});
    }

    // Needs a banner with at least one child; that child carries the vertical shift the cases
    // measure.
    static Engine::RectTransform& FirstChild(ContinueSoonBanner& banner) {
        return *banner.gameObject().transform().GetChild(0).gameObject().GetComponent<Engine::RectTransform>();
    }
};

TEST_F(ContinueSoonBannerTest, ACompletedRouteDropsTheInviteAndGrowsAndMovesDownOnceReversedIsUnlocked) {
    struct Case {
        bool complete, reverseUnlocked;
        float height, contentY;
    };
    // Completion sets the height to 400 in both cases; the unlocked reversed ending adds just the
    // shift of -40.
    for (const Case& c : {Case{false, false, ContinueSoonBannerTemplate::kHeight, 0}, Case{true, false, 400, 0},
                          Case{true, true, 400, -40}}) {
        ContinueSoonBanner& banner = ContinueSoonBannerTemplate::Build(*host->dialogs);
        EXPECT_EQ(banner.anotherStoryStr->text(), "Play another story");
        if (c.complete)
            banner.SetCompletedRouteBanner(c.reverseUnlocked);
        banner.SetText("To be continued");
        EXPECT_EQ(banner.label->text(), "To be continued");
        EXPECT_EQ(banner.anotherStoryStr->gameObject().activeSelf(), !c.complete);
        EXPECT_FLOAT_EQ(banner.gameObject().GetComponent<Engine::LayoutElement>()->preferredHeight(), c.height);
        EXPECT_FLOAT_EQ(FirstChild(banner).anchoredPosition().y, c.contentY);
        EXPECT_FLOAT_EQ(FirstChild(banner).anchoredPosition().x, 0);
        // Each case starts from a new banner, as the completed look is applied to the object
        // itself.
        Engine::Object::Destroy(&banner.gameObject());
    }
}

TEST_F(ContinueSoonBannerTest, GoingAwayDropsTheRouteButtonsHandlers) {
    ContinueSoonBanner& banner = ContinueSoonBannerTemplate::Build(*host->dialogs);
    Engine::Ref<Engine::Button> first = banner.storyBtn1, second = banner.storyBtn2;
    int taps = 0;
    first->onClick.AddListener([&] { ++taps; });
    second->onClick.AddListener([&] { ++taps; });
    // Destroys the component, not its game object, so the two buttons outlive it. The frame step
    // gives the teardown time to run before the handlers are tried.
    Engine::Object::Destroy(&banner);
    app.StepFrames(1);
    ASSERT_TRUE(first && second);
    first->onClick.Invoke();
    second->onClick.Invoke();
    EXPECT_EQ(taps, 0);
}

} // namespace
