#include "UiTestSupport.h"

#include "ui/UIBaseAnimated.h"

using namespace Talvorin;

namespace {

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
    EXPECT_EQ(order, (std::vector<std::string>{"action", "shutdown"}));
}

} // namespace
