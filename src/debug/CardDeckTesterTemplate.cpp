/*
 * Builds the tarot deck bench in code: a canvas with the card and its counter, four buttons, the
 * sticky toggle and the interpretation panel. The CardDeckTester component sits on an object of
 * its own, which stays inactive while the widgets are made and stored in its references, and is
 * switched on as the last step.
 */
#include "core/app/UITemplateKit.h"
#include "debug/CardDeckTester.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"
#include "ui/UIAssetPaths.h"

namespace Talvorin {

using namespace UITemplateKit;

void CardDeckTester::BuildScene() {
    if (!Engine::EventSystem::current())
        Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
    auto* root = Engine::GameObject::Create("TarotDeckBench");
    AddCanvas(*root, 10);
    AddImage(*Fill("Background", root), "", {0.12f, 0.08f, 0.18f, 1});
    auto* tester = Engine::GameObject::Create("CardDeckTester", root);
    tester->SetActive(false); // wired before it starts
    auto& bench = tester->AddComponent<CardDeckTester>();

    bench.card = &AddImage(*Node("Card", root, {420, 700}, {0, 420}), "");
    bench.debugText = &AddLabel(*Node("Counter", root, {300, 70}, {0, 20}), "", 44);
    // Three lists matched by position: entry 2 is the object "Upright" with the label "Upright",
    // stored in upright. The order also sets the width, 120 for the first two and 320 for the
    // others, so the arrow buttons must stay in front.
    const std::pair<const char*, Engine::Vector2> buttons[] = {
        {"PrevCard", {-380, 20}}, {"NextCard", {380, 20}}, {"Upright", {-200, -90}}, {"Reverse", {200, -90}}};
    const char* labels[] = {"<", ">", "Upright", "Reverse"};
    Engine::Ref<Engine::Button>* slots[] = {&bench.prevCard, &bench.nextCard, &bench.upright, &bench.reverse};
    for (std::size_t i = 0; i < 4; ++i) {
        auto* node = Node(buttons[i].first, root, {i < 2 ? 120.0f : 320.0f, 100}, buttons[i].second);
        *slots[i] = &AddButton(*node, UIAssetPaths::kButtonPurple, labels[i], 40);
    }
    auto* sticky = Node("Sticky", root, {320, 80}, {0, -200});
    auto& stickyImage = AddImage(*sticky, UIAssetPaths::kTabButton);
    bench.stickyToggle = &sticky->AddComponent<Engine::Toggle>();
    bench.stickyToggle->targetGraphic = &stickyImage;
    AddLabel(*Fill("Label", sticky), "Sticky", 36);

    auto* panel = Node("Interpretation", root, {1000, 620}, {0, -600});
    AddImage(*panel, "", {0, 0, 0, 0.45f});
    // CardDeckTester::UpdateCard hides this image on each update, so it does not show beside the
    // panel's texts.
    bench.interpCardImage = &AddImage(*Node("CardImage", panel, {160, 260}, {-400, 150}), "");
    bench.interpTitle = &AddLabel(*Node("Title", panel, {900, 70}, {0, 250}), "", 48);
    bench.interpOrientation = &AddLabel(*Node("Orientation", panel, {900, 50}, {0, 190}), "", 34);
    bench.interpReading =
        &AddLabel(*Node("Reading", panel, {920, 420}, {0, -80}), "", 32, Engine::TextAlignment::TopLeft);
    // Must stay after the last reference is set: Start skips buttons that are null, so one wired
    // later would get no listener.
    tester->SetActive(true);
}

} // namespace Talvorin
