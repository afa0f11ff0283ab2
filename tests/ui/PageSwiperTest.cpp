/*
 * Checks the swiping page strip with its indicator, and two smaller widgets, the trailing spinner
 * and the striped row panel. The swiper tests share a fixture with three pages 800 wide, so page n
 * rests at strip x = -800 * n. An animated page change disables the EventSystem and reports its
 * start and end through pageTransition, which the fixture records. Tests step frames by hand to
 * look at a change before, during and after its animation.
 */
#include "core/app/UITemplateKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "tests/harness/HeadlessApp.h"
#include "ui/AltRowPanelWidget.h"
#include "ui/PageSwiperBuilder.h"
#include "ui/TextRowWidget.h"
#include "ui/TweenSpinner.h"
#include "ui/UIPageSwiper.h"
#include "ui/UISwipeIndicator.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

using namespace Talvorin;

namespace {

class PageSwiperTest : public ::testing::Test {
protected:
    Testing::HeadlessApp app;
    Engine::GameObject* canvas = nullptr;
    Engine::EventSystem* events = nullptr;
    UIPageSwiper* swiper = nullptr;
    UISwipeIndicator* indicator = nullptr;
    // One entry per pageTransition event: true for the start of a change or false for its end,
    // then the page left and the page entered.
    std::vector<std::tuple<bool, int, int>> transitions;

    void SetUp() override {
        canvas = Engine::GameObject::Create("Canvas");
        canvas->AddComponent<Engine::RectTransform>();
        canvas->AddComponent<Engine::Canvas>();
        events = &Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
        auto parts = PageSwiperBuilder::Make(*canvas, {800, 600}, {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}});
        swiper = parts.swiper;
        indicator = parts.indicator;
        swiper->pageTransition.Subscribe(
            [this](bool start, int from, int to) { transitions.emplace_back(start, from, to); });
        app.StepFrames(1);
        // Puts the strip on page 0 before each test. The recorded events are cleared afterwards,
        // so a test sees only the changes it makes itself.
        swiper->TransitionToPage(0, true, true);
        transitions.clear();
    }
    float StripX() const { return swiper->pageGroup->anchoredPosition().x; }
    // Stands in for a real drag. Position and speed are set between begin and end, so nothing
    // OnBeginDrag does can replace them and OnEndDrag decides from exactly these values.
    void Release(float stripX, float speed) {
        Engine::PointerEventData data;
        swiper->OnBeginDrag(data);
        swiper->pageGroup->SetAnchoredPosition({stripX, 0});
        swiper->vxPrev = speed;
        swiper->OnEndDrag(data);
    }
};

} // namespace

TEST_F(PageSwiperTest, ReleaseGoesByNearestPageAndSpeed) {
    struct Case {
        int startPage;
        float stripX;
        float speed;
        int expected;
    };
    // A negative speed heads for higher pages. In the first row x = -50 is nearest to page 0, so
    // only the speed can lead to page 1. In the last row -1200 / 800 = 1.5 is a tie, and 900 is
    // too slow to break it, so page 1 stays.
    const std::vector<Case> cases = {
        {0, -50, -1500, 1},   // fast swipe left near page 0
        {2, -1650, -1500, 2}, // the same at the last page stays
        {1, -850, 1500, 0},   // fast swipe right
        {0, -400, 0, 0},      // exactly halfway: the lower page
        {0, -401, 0, 1},      // just past halfway
        {1, -1200, 900, 1},   // below the threshold and halfway: the lower page
    };
    for (const auto& c : cases) {
        swiper->TransitionToPage(c.startPage, true, false);
        Release(c.stripX, c.speed);
        // Read before any frame is stepped: the page index changes at the release, while the strip
        // needs the following frames to get there.
        EXPECT_EQ(swiper->CurrentPage(), c.expected) << c.stripX << " at " << c.speed;
        app.StepFrames(30);
        EXPECT_FLOAT_EQ(StripX(), -800.0f * static_cast<float>(c.expected));
        EXPECT_FALSE(swiper->IsTransitioning());
    }
}

TEST_F(PageSwiperTest, AnimatedChangeBlocksInputUntilItEndsHoweverItEnds) {
    swiper->TransitionToPage(1, false, true);
    EXPECT_EQ(swiper->CurrentPage(), 1);
    EXPECT_FALSE(events->enabled());
    app.StepFrames(30);
    EXPECT_TRUE(events->enabled());
    // Start and end carry the same pair of pages, so a listener can match them without keeping
    // state.
    EXPECT_EQ(transitions, (std::vector<std::tuple<bool, int, int>>{{true, 0, 1}, {false, 0, 1}}));
    EXPECT_EQ(swiper->canvasGroups[1]->alpha, 1.0f);
    EXPECT_EQ(swiper->canvasGroups[0]->alpha, 0.0f);

    // Killed mid-way.
    swiper->TransitionToPage(2, false, true);
    app.StepFrames(3);
    // A killed tween does not run to its end, so giving the input back must not depend on normal
    // completion.
    Engine::Tweens::Kill(static_cast<const Engine::Object*>(swiper));
    EXPECT_TRUE(events->enabled());
    EXPECT_FALSE(swiper->IsTransitioning());

    // Disabled mid-way, then destroyed mid-way.
    swiper->TransitionToPage(0, false, true);
    // Input has to return within this call, as no frame is stepped before the check. The
    // EventSystem belongs to the whole UI, so a swiper that stopped without enabling it would
    // leave every other screen deaf.
    swiper->SetEnabled(false);
    EXPECT_TRUE(events->enabled());
    swiper->SetEnabled(true);
    swiper->TransitionToPage(1, false, true);
    EXPECT_FALSE(events->enabled());
    // Destruction gets two frames to take effect, unlike the disabling above, which is checked at
    // once.
    Engine::Object::Destroy(&swiper->gameObject());
    app.StepFrames(2);
    EXPECT_TRUE(events->enabled());
}

TEST_F(PageSwiperTest, CurrentPageAndBadIndicesRaiseNothing) {
    // Asking for the page already shown puts a displaced strip straight back to 0, without
    // animation or events, even though an animated change was requested.
    swiper->pageGroup->SetAnchoredPosition({-333, 0});
    swiper->TransitionToPage(0, false, true);
    EXPECT_EQ(StripX(), 0.0f);
    // With three pages the valid indices are 0 to 2, so these are the nearest bad values on either
    // side.
    swiper->TransitionToPage(-1, true, true);
    swiper->TransitionToPage(3, true, true);
    EXPECT_TRUE(transitions.empty());
    EXPECT_TRUE(events->enabled());

    // A swiper without pages reports -1 as its current page. It has to take page changes and drags
    // without blocking the input.
    auto& empty = Engine::GameObject::Create("Empty", canvas)->AddComponent<UIPageSwiper>();
    app.StepFrames(1);
    empty.TransitionToPage(0, false, true);
    Engine::PointerEventData data;
    empty.OnBeginDrag(data);
    empty.OnEndDrag(data);
    EXPECT_EQ(empty.CurrentPage(), -1);
    EXPECT_TRUE(events->enabled());
}

TEST_F(PageSwiperTest, IndicatorAlphas) {
    // An index of -1 means no page is active, so all the diamonds show the resting alpha of 0.85.
    indicator->SetActivePage(-1);
    for (auto& diamond : indicator->diamonds) {
        EXPECT_FLOAT_EQ(diamond->color().a, 0.85f);
    }
    indicator->SetActivePage(2);
    EXPECT_FLOAT_EQ(indicator->diamonds[2]->color().a, 1.0f);
    // Half way between resting and active is 0.85 + 0.5 * 0.15 = 0.925. Diamond 2 falls from 1
    // back to 0.85, so this call overrides what SetActivePage left.
    indicator->SetNormalizedAlpha(0.5f);
    EXPECT_FLOAT_EQ(indicator->diamonds[0]->color().a, 0.925f);
    EXPECT_FLOAT_EQ(indicator->diamonds[2]->color().a, 0.85f);
    indicator->SetIndicatorPositionFromLocator(7); // no locators: ignored
    indicator->SetIndicatorPositionFromLocatorTween(-1, 0.3f);
}

TEST(TweenSpinnerTest, TrailsFadeAndASecondSetupReplacesThem) {
    Testing::HeadlessApp app;
    auto* root = Engine::GameObject::Create("Spinner");
    root->AddComponent<Engine::RectTransform>();
    auto& spinner = root->AddComponent<TweenSpinner>();
    auto* wheel = UITemplateKit::Node("Wheel", root, {400, 400});
    spinner.spinner = &wheel->AddComponent<Engine::Image>();

    TweenSpinnerData data;
    data.trailCount = 3;
    data.extraRevolutions = 2;
    data.trailDelay = 0.05f;
    spinner.Setup(data);
    // Three trails and the entry at index 0. The alpha of trail i is 1 - i / (trailCount + 1), so
    // with three trails they step down by a quarter: 0.75, 0.5, 0.25.
    ASSERT_EQ(spinner.trails.size(), 4u);
    EXPECT_FLOAT_EQ(spinner.trails[1]->color().a, 0.75f);
    EXPECT_FLOAT_EQ(spinner.trails[2]->color().a, 0.5f);
    EXPECT_FLOAT_EQ(spinner.trails[3]->color().a, 0.25f);

    spinner.Setup(data);
    // The replaced trails are gone from the children only after a frame.
    app.StepFrames(1);
    EXPECT_EQ(root->childCount(), 4); // the wheel and three trails, not six

    spinner.SetDegrees(90);
    spinner.Spin(1.0f);
    // Enough frames for the spin and for the last trail, which lags behind the wheel. The two
    // extra revolutions are whole turns, so both still finish at 90 degrees.
    app.StepFrames(90);
    EXPECT_NEAR(spinner.GetSpinAngle(), 90.0f, 0.01f);
    EXPECT_NEAR(spinner.trails[3]->transform().localEulerAngles().z, 90.0f, 0.01f);
    // Only the trails are removed. The wheel was supplied from outside and stays as the one child.
    spinner.Shutdown();
    app.StepFrames(1);
    EXPECT_EQ(root->childCount(), 1);
}

TEST(AltRowPanelWidgetTest, RowsAlternateColours) {
    Testing::HeadlessApp app;
    auto* root = Engine::GameObject::Create("Panel");
    root->AddComponent<Engine::RectTransform>();
    auto& panel = root->AddComponent<AltRowPanelWidget>();
    panel.Initialize();
    // Without a template the call adds nothing, so Rows keeps only rows that really exist.
    panel.AddRow("no template");
    EXPECT_TRUE(panel.Rows.empty());

    auto* proto = UITemplateKit::Node("Row", root, {600, 60});
    // The prototype is kept inactive, as it only serves to be copied. It shares its parent with
    // the rows, so it is the one child left after Shutdown.
    proto->SetActive(false);
    auto& row = proto->AddComponent<TextRowWidget>();
    row.bg = &proto->AddComponent<Engine::Image>();
    row.labelField = &UITemplateKit::AddLabel(*UITemplateKit::Fill("Label", proto), "", 30);
    panel.RowTemplate = &row;
    panel.rowContainer = root;
    panel.evenRowColor = {0.93f, 0.9f, 1, 1};
    panel.oddRowColor = {0.75f, 0.7f, 0.9f, 1};
    for (const char* text : {"a", "b", "c"}) {
        panel.AddRow(text);
    }
    ASSERT_EQ(panel.Rows.size(), 3u);
    // Colours go by the row's index from zero, so the first and third rows are even and the second
    // is odd.
    EXPECT_EQ(panel.Rows[0]->bg->color().r, 0.93f);
    EXPECT_EQ(panel.Rows[1]->bg->color().r, 0.75f);
    EXPECT_EQ(panel.Rows[2]->bg->color().r, 0.93f);
    EXPECT_EQ(panel.Rows[1]->labelField->text(), "b");
    panel.Shutdown();
    app.StepFrames(1);
    EXPECT_EQ(root->childCount(), 1);
}
