/*
 * Builds the widget showcase entirely in code, with no stored layout. BuildScene makes the canvas
 * and the screen component, then calls one helper per widget; each helper places its nodes under
 * the root at fixed positions and returns the finished widget, which is stored in the screen's
 * fields. The screen's Start reads those fields, so they have to be filled before it runs. Within
 * a helper the order matters too: a widget's parts and colours are set before it is initialised or
 * given content.
 */
#include "core/app/UITemplateKit.h"
#include "debug/DebugWidgetsScreen.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "ui/Accordion.h"
#include "ui/AccordionBuilder.h"
#include "ui/AltRowPanelWidget.h"
#include "ui/PageSwiperBuilder.h"
#include "ui/SuperToggle.h"
#include "ui/SuperToggleGroup.h"
#include "ui/TextHelpers.h"
#include "ui/TextRowWidget.h"
#include "ui/TweenSpinner.h"
#include "ui/UIAssetPaths.h"
#include "ui/UIPageSwiper.h"
#include "ui/UISwipeIndicator.h"
#include "ui/WidgetAssetPaths.h"

namespace Talvorin {

using namespace UITemplateKit;

namespace {

Engine::TextLabel& Caption(Engine::GameObject& parent, const std::string& text, Engine::Vector2 position) {
    auto* node = Node("Caption", &parent, {480, 50}, position);
    return AddLabel(*node, text, 30, Engine::TextAlignment::Center, {1, 1, 1, 0.8f});
}

Accordion& BuildAccordion(Engine::GameObject& root) {
    Caption(root, "Accordion", {-270, 740});
    auto& accordion = AccordionBuilder::MakeList(root, {480, 480});
    // The list sits two levels below the node that MakeList placed under the root, so the
    // grandparent is moved; moving the list itself would shift it inside its own frame.
    Rect(*accordion.gameObject().parent()->parent()).SetAnchoredPosition({-270, 470});
    const char* titles[] = {"One", "Two", "Three"};
    const Engine::Color bodies[] = {{0.98f, 0.9f, 0.92f, 1}, {0.9f, 0.95f, 0.98f, 1}, {0.93f, 0.98f, 0.9f, 1}};
    for (int i = 0; i < 3; ++i) {
        AccordionEntry entry = AccordionBuilder::MakeEntry(accordion, titles[i], 90, 190, bodies[i]);
        // Just the second entry, Two, starts open, which agrees with the one-open rule set on the
        // group below.
        entry.isOpen = i == 1;
        accordion.AddEntry(std::move(entry));
    }
    // The group is dereferenced untested, so MakeList must have put one on the list's object. One
    // entry may be open at a time, and pressing the open one may close it and leave none open.
    auto& group = *accordion.gameObject().GetComponent<SuperToggleGroup>();
    group.SetAllowMultipleOn(false);
    group.SetAllowSwitchOff(true);
    return accordion;
}

// The button is a sibling of the spinner under the root, not part of it, so it goes back through
// the reference parameter while the spinner is the return value.
TweenSpinner& BuildSpinner(Engine::GameObject& root, Engine::Button*& spinButton) {
    Caption(root, "Spinner", {270, 740});
    auto* holder = Node("Spinner", &root, {380, 380}, {270, 505});
    auto& spinner = holder->AddComponent<TweenSpinner>();
    auto* wheel = Node("Wheel", holder, {380, 380});
    spinner.spinner = &AddImage(*wheel, WidgetAssetPaths::kWheel);
    // The pointer hangs on the holder and not on the wheel, so turning the wheel leaves it still.
    // Added after the wheel, it draws on top; centred at 200 and 60 high, it reaches from 170 to
    // 230 and overlaps the wheel's rim at 190.
    auto* pointer = Node("Pointer", holder, {60, 60}, {0, 200});
    AddImage(*pointer, WidgetAssetPaths::kDiamond, {1, 0.9f, 0.5f, 1});
    TweenSpinnerData data;
    data.trailCount = 3;
    data.extraRevolutions = 2;
    data.direction = TweenSpinner::Direction::Clockwise;
    data.trailDelay = 0.06f;
    data.curve = Engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    spinner.Setup(data);
    spinButton = &AddButton(*Node("SpinButton", &root, {300, 100}, {270, 270}), UIAssetPaths::kButtonGreen, "Spin", 44);
    return spinner;
}

AltRowPanelWidget& BuildRows(Engine::GameObject& root) {
    Caption(root, "Rows", {-270, 195});
    // Seven rows of 48 with six gaps of 4 need 360, so 7 * 52 = 364 holds them with 4 to spare. An
    // eighth prize would need a taller panel.
    auto* panelObject = Node("Rows", &root, {480, 7 * 52}, {-270, -45});
    auto& panel = panelObject->AddComponent<AltRowPanelWidget>();
    auto& column = panelObject->AddComponent<Engine::VerticalLayoutGroup>();
    column.spacing = 4;
    // Rows keep their preferred height of 48 and are not stretched to share out the panel.
    column.childForceExpandHeight = false;
    auto* proto = Node("RowTemplate", panelObject, {480, 48});
    PreferredSize(*proto, 480, 48);
    auto& row = proto->AddComponent<TextRowWidget>();
    row.bg = &AddImage(*proto, WidgetAssetPaths::kRow);
    row.labelField = &AddLabel(*Fill("Label", proto), "", 30, Engine::TextAlignment::Center, {0.2f, 0.1f, 0.3f, 1});
    row.labelField->SetRichText(true);
    // The template lies in the same container as the real rows, so it is switched off to keep it
    // from showing as an empty row.
    proto->SetActive(false);
    panel.RowTemplate = &row;
    panel.rowContainer = panelObject;
    panel.evenRowColor = {0.93f, 0.9f, 1.0f, 1.0f};
    panel.oddRowColor = {0.75f, 0.7f, 0.9f, 1.0f};
    // The template, container and colours must be in place before this call, and the rows are
    // added after it.
    panel.Initialize();
    const char* prizes[] = {"50 coins", "1 key", "10 coins", "2 keys", "100 coins", "Trinket", "25 coins"};
    for (const char* prize : prizes) {
        panel.AddRow(prize);
    }
    return panel;
}

SuperToggleGroup& BuildToggles(Engine::GameObject& root) {
    Caption(root, "Toggles (multi-on, at most 2)", {0, -310});
    auto* row = Node("Toggles", &root, {960, 110}, {0, -400});
    auto& group = row->AddComponent<SuperToggleGroup>();
    // Two toggles may be on together, and all four may be off.
    group.SetAllowMultipleOn(true);
    group.SetMaxAllowedOn(2);
    group.SetAllowSwitchOff(true);
    const char* names[] = {"Kesh", "Vilme", "Corvan", "Tharro"};
    for (int i = 0; i < 4; ++i) {
        // The centres come out at -360, -120, 120 and 360. With a width of 220 that leaves gaps of
        // 20, and the row spans -470 to 470 inside its 960.
        auto* node = Node(names[i], row, {220, 100}, {-360.0f + 240.0f * static_cast<float>(i), 0});
        auto& image = AddImage(*node, UIAssetPaths::kButtonPurple);
        auto& toggle = node->AddComponent<SuperToggle>();
        toggle.targetGraphic = &image;
        toggle.colors.normalColor = {0.55f, 0.55f, 0.6f, 1};
        toggle.colors.highlightedColor = {1, 1, 1, 1};
        AddLabel(*Fill("Label", node), names[i], 36);
        // The toggle joins the group last, when its graphic, colours and label are ready.
        toggle.SetSuperGroup(&group);
    }
    return group;
}

} // namespace

void DebugWidgetsScreen::BuildScene() {
    // The buttons get no input without an event system, so one is made when the scene has none; an
    // existing one is kept.
    if (!Engine::EventSystem::current()) {
        Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
    }
    auto* root = Engine::GameObject::Create("DebugWidgets");
    UITemplateKit::AddCanvas(*root, 0);
    AddImage(*Fill("Background", root), UIAssetPaths::kMainMenuBackground, {0.55f, 0.5f, 0.65f, 1});
    auto& screen = root->AddComponent<DebugWidgetsScreen>();
    screen.accordion = &BuildAccordion(*root);
    // The helper fills a plain pointer, which is then copied into the screen's reference field.
    Engine::Button* spinButton = nullptr;
    screen.spinner = &BuildSpinner(*root, spinButton);
    screen.spinButton = spinButton;
    screen.rows = &BuildRows(*root);

    Caption(*root, "Swiper", {270, 195});
    auto* swiperArea = Node("SwiperArea", root, {480, 400}, {270, -35});
    auto parts = PageSwiperBuilder::Make(*swiperArea, {480, 300},
                                         {{0.9f, 0.3f, 0.3f, 1}, {0.3f, 0.8f, 0.4f, 1}, {0.3f, 0.4f, 0.9f, 1}});
    // The swiper's parts are addressed by child index, so these two lines depend on the order in
    // which the builder adds them. Another node put under SwiperArea first would be moved in their
    // place.
    Rect(*swiperArea->GetChild(0)).SetAnchoredPosition({0, 40});
    Rect(*swiperArea->GetChild(1)).SetAnchoredPosition({0, -150});
    screen.swiper = parts.swiper;
    screen.indicator = parts.indicator;

    screen.toggles = &BuildToggles(*root);

    auto* coins = Node("CoinsButton", root, {300, 110}, {-250, -570});
    screen.coinsButton = &AddButton(*coins, UIAssetPaths::kButtonGreen, "Coins", 44);
    screen.coinSource = coins->GetComponent<Engine::RectTransform>();
    auto& colored = AddLabel(*Node("ColoredText", root, {460, 110}, {250, -570}),
                             TextHelpers::GetColoredText({1.0f, 0.85f, 0.3f, 1}, "GetColoredText") + " plain", 40);
    // The colour markup takes effect only with rich text on; the word plain stands outside it and
    // keeps the label's own colour.
    colored.SetRichText(true);
}

} // namespace Talvorin
