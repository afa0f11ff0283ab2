/*
 * Tests the base classes of screens: animated showing, hiding and shutdown, and a menu group that
 * changes views behind a fade. Small subclasses record the calls the bases make, so the order and
 * number of calls can be checked as well as the end state. The cases are the awkward ones, a hide
 * that interrupts a show and a fade with nothing to fade.
 */
#include "UiTestSupport.h"

#include "tests/harness/LogCapture.h"
#include "ui/UIBaseAnimated.h"
#include "ui/UIMenuGroup.h"

using namespace Talvorin;

namespace {

// Records its shutdown in `order` when a test sets one. The entry is made after the base's
// Shutdown has run and tells whether the object was still active at that point.
class Popup : public Engine::Cloneable<Popup, UIBaseAnimated> {
public:
    std::vector<std::string>* order = nullptr;
    std::string GetTweenId() override { return "popup"; }
    void Shutdown() override {
        UIBaseAnimated::Shutdown();
        if (order)
            order->push_back(gameObject().activeSelf() ? "shutdown while shown" : "shutdown");
    }
};

using ScreenBasesTest = UiTest::UiFixture;

TEST_F(ScreenBasesTest, ShownThenHiddenAtOnceNeverTakesTouches) {
    auto* object = Engine::GameObject::Create("Popup");
    auto& group = object->AddComponent<Engine::CanvasGroup>();
    auto& popup = object->AddComponent<Popup>();
    bool shown = false;
    popup.ShowAnimated([&] { shown = true; });
    // No frame passes between the two calls, so the show is interrupted before it gets anywhere.
    // Its callback must then never run, and the group must not become interactable in any of the
    // 40 frames.
    popup.HideAnimated({}, false);
    for (int i = 0; i < 40; ++i) {
        app.StepFrames(1);
        EXPECT_FALSE(group.interactable);
    }
    EXPECT_FALSE(shown);
    EXPECT_FALSE(object->activeSelf());
    EXPECT_EQ(group.alpha, 0.0f);
}

TEST_F(ScreenBasesTest, HideWithShutdownCallsTheActionFirst) {
    std::vector<std::string> order;
    auto* object = Engine::GameObject::Create("Popup");
    object->AddComponent<Engine::CanvasGroup>();
    auto& popup = object->AddComponent<Popup>();
    popup.order = &order;
    popup.ShutDownAnimated([&] { order.push_back("action"); });
    app.StepFrames(30);
    // The action comes first, and the plain "shutdown" entry shows that the popup was already
    // hidden when it was shut down.
    EXPECT_EQ(order, (std::vector<std::string>{"action", "shutdown"}));
}

// Counts its initializations, so a view set up twice by the group would show.
class PlainView : public Engine::Cloneable<PlainView, UIMenuView> {
public:
    int initializations = 0;
    void Initialize() override {
        UIMenuView::Initialize();
        ++initializations;
    }
};

TEST_F(ScreenBasesTest, FadeWithoutAFadeImageSwitchesAtOnceAndReleasesTheInput) {
    Testing::LogCapture log;
    auto* object = Engine::GameObject::Create("Group");
    auto& group = object->AddComponent<UIMenuGroup>();
    group.fade = &object->AddComponent<FadeTransition>(); // fadeImage left unset
    auto& view = Engine::GameObject::Create("View", object)->AddComponent<PlainView>();
    group.childViews.push_back(&view);
    group.Initialize();

    PlainView* seen = nullptr;
    // No frame is stepped after this call, so the switch, the callback and the release of the
    // input all have to happen inside it.
    group.SetActiveViewWithFade<PlainView>(
        &view, [&](PlainView* v) { seen = v; }, std::nullopt);
    EXPECT_EQ(group.activeChild.Get(), &view);
    EXPECT_EQ(seen, &view);
    EXPECT_EQ(view.initializations, 1);
    // A block taken for the fade and never given back would leave this above zero.
    EXPECT_EQ(host->blocks, 0);
    EXPECT_NE(Engine::EventSystem::current(), nullptr); // touches reach the screens again
    EXPECT_EQ(log.Count(Engine::LogType::Warning, "fade image"), 1);
}

} // namespace
