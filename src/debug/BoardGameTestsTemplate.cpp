/*
 * Builds the encounter bench in code: an event system where there is none, a canvas root that
 * carries the BoardGameTests component, a panel with mode toggles, option pickers and the run
 * button, and a panel for the portrait report. Each widget goes into the component's reference as
 * soon as it is made, which is how the bench's own methods reach it.
 */
#include "core/app/UITemplateKit.h"
#include "debug/BoardGameTests.h"
#include "debug/DebugOptionPickerUI.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"
#include "ui/UIAssetPaths.h"

namespace Talvorin {

using namespace UITemplateKit;

namespace {

// The tab image is added before the toggle because the toggle points at it as its target graphic.
// The node owns both, so the returned reference is good only as long as that node lives.
Engine::Toggle& ModeToggle(Engine::GameObject& parent, const char* name, const char* label, Engine::Vector2 at) {
    auto* node = Node(name, &parent, {240, 90}, at);
    auto& background = AddImage(*node, UIAssetPaths::kTabButton);
    auto& toggle = node->AddComponent<Engine::Toggle>();
    toggle.targetGraphic = &background;
    AddLabel(*Fill("Label", node), label, 34);
    return toggle;
}

} // namespace

void BoardGameTests::BuildScene() {
    if (!Engine::EventSystem::current())
        Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
    auto* root = Engine::GameObject::Create("EncounterBench");
    AddCanvas(*root, 10);
    auto& bench = root->AddComponent<BoardGameTests>();
    AddImage(*Fill("Background", root), "", {0.1f, 0.1f, 0.16f, 1});

    auto* controls = Node("Controls", root, {1080, 760}, {0, -560});
    bench.dayEncounterMode = &ModeToggle(*controls, "Day", "Day", {-390, 330});
    bench.nightEncounterMode = &ModeToggle(*controls, "Night", "Night", {-130, 330});
    bench.sivvelEncounterMode = &ModeToggle(*controls, "Sivvel", "Sivvel", {130, 330});
    bench.npcsMeetEncounterMode = &ModeToggle(*controls, "NPCMeet", "Meet", {390, 330});
    // This table and the slots below are matched by position: entry 3 builds NightPicker at (270,
    // 0) and stores it in nightPicker. A new picker needs an entry in both and a higher loop
    // bound.
    const std::pair<const char*, Engine::Vector2> pickers[] = {
        {"LocationPicker", {-270, 170}}, {"NPC1Picker", {270, 170}},  {"NPC2Picker", {-270, 0}},
        {"NightPicker", {270, 0}},       {"WinPicker", {-270, -170}}, {"NightIndexPicker", {270, -170}}};
    Engine::Ref<DebugOptionPickerUI>* slots[] = {&bench.locationPicker, &bench.npc1Picker, &bench.npc2Picker,
                                                 &bench.nightPicker,    &bench.winPicker,  &bench.nightIndexPicker};
    for (std::size_t i = 0; i < 6; ++i) {
        auto& picker = DebugOptionPickerUI::Build(*controls, pickers[i].first);
        Rect(picker.gameObject()).SetAnchoredPosition(pickers[i].second);
        *slots[i] = &picker;
    }
    auto* run = Node("RunButton", controls, {360, 110}, {0, -320});
    bench.runButton = &AddButton(*run, UIAssetPaths::kButtonGreen, "Run", 48);

    auto* report = Node("PortraitReport", root, {1000, 520}, {0, 600});
    AddImage(*report, "", {0, 0, 0, 0.5f});
    // The report starts empty and is aligned top left so that lines added later run downwards from
    // a fixed corner.
    bench.debugPortraitText =
        &AddLabel(*Node("Text", report, {960, 500}), "", 30, Engine::TextAlignment::TopLeft, {0.9f, 0.95f, 1, 1});
}

} // namespace Talvorin
