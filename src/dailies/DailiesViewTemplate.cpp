/*
 * Builds the Dailies tab in code: the hub with its buttons, the wheel, the trinket grid and the
 * tarot view, all under one DailiesView. Small helpers make the buttons, one builder makes each
 * screen, and BuildDailiesView links the results once they all exist. The screens and the root are
 * left inactive, so showing them is up to the view group. Registration stores the builder under
 * the tab's template path.
 */
#include <utility>

#include "core/app/UITemplateKit.h"
#include "core/localization/LocalizeUIText.h"
#include "dailies/DailiesTemplates.h"
#include "dailies/DailiesView.h"
#include "dailies/TarotView.h"
#include "dailies/TrinketGridView.h"
#include "dailies/WheelView.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "ui/UIAssetPaths.h"
#include "ui/WidgetAssetPaths.h"

namespace Talvorin::DailiesTemplates {

using namespace UITemplateKit;

namespace {

DailiesButton& HubButton(Engine::GameObject& container, const char* name, const char* labelKey, const char* icon) {
    auto* object = Node(name, &container, {900, 300});
    // The hub's layout group does not stretch its children, so the button states the size it
    // wants.
    PreferredSize(*object, 900, 300);
    AddButton(*object, UIAssetPaths::kTabButton, labelKey, 70);
    if (auto* label = object->FindChild("Label")) {
        label->AddComponent<LocalizeUIText>();
    }
    AddImage(*Node("Icon", object, {120, 120}, {-350, 0}), icon);
    auto* dot = Node("Alert", object, {60, 60});
    // Pins the dot to the button's top right corner; the offset of -20, -20 then counts inwards
    // from there.
    Anchor(*dot->GetComponent<Engine::RectTransform>(), {1, 1}, {1, 1});
    dot->GetComponent<Engine::RectTransform>()->SetAnchoredPosition({-20, -20});
    auto& dotImage = AddImage(*dot, UIAssetPaths::kAlertDot);
    // Hidden until something waits; the button keeps the dot's image in alertSprite to reach it
    // later.
    dot->SetActive(false);
    auto& button = object->AddComponent<DailiesButton>();
    button.alertSprite = &dotImage;
    return button;
}

// A community entry's button as it waits for its entry: the live side's maker fills in the
// label, the picture and the reward badge.
Engine::GameObject& CommunityButtonPrefab(Engine::GameObject& parent, const char* name) {
    auto* object = Node(name, &parent, {900, 300});
    PreferredSize(*object, 900, 300);
    // The label starts empty and gets no LocalizeUIText, unlike the hub's own buttons, because its
    // text comes from the entry and not from a fixed key.
    AddButton(*object, UIAssetPaths::kTabButton, "", 50);
    if (auto* label = object->FindChild("Label")) {
        // Clear of the picture on the left.
        Rect(*label).SetAnchoredPosition({100, 0});
        Rect(*label).SetSizeDelta({-200, 0});
    }
    auto* image = Node("image", object, {140, 140}, {-350, 0});
    AddImage(*image, UIAssetPaths::kDialogPanel);
    // The picture starts hidden while loadingView, at the same spot, stays active, so a new button
    // shows the loading mark first.
    image->SetActive(false);
    AddImage(*Node("loadingView", object, {70, 70}, {-350, 0}), UIAssetPaths::kAlertDot);
    auto* badge = Node("rewardsBadge", object, {90, 90}, {380, 90});
    const std::pair<const char*, const char*> kinds[] = {{"coin", UIAssetPaths::kIconCoin},
                                                         {"key", UIAssetPaths::kIconKey},
                                                         {"trinket", UIAssetPaths::kIconHeart},
                                                         {"reading", UIAssetPaths::kIconHeart},
                                                         {"boardGamePowerUp", UIAssetPaths::kIconKey}};
    // Each kind's icon fills the whole badge, so they lie on top of each other, and a badge shown
    // for one kind needs the others switched off.
    for (const auto& [kind, icon] : kinds) {
        AddImage(*Fill(kind, badge), icon);
    }
    badge->SetActive(false);
    object->SetActive(false);
    return *object;
}

Engine::Button& WideButton(Engine::GameObject& parent, const char* name, Engine::Vector2 at, const char* sprite,
                           const char* labelKey) {
    auto& button = AddButton(*Node(name, &parent, {520, 150}, at), sprite, labelKey, 54);
    if (auto* label = button.gameObject().FindChild("Label")) {
        label->AddComponent<LocalizeUIText>();
    }
    return button;
}

WheelView& BuildWheelView(Engine::GameObject& root) {
    auto* object = Fill("WheelView", &root);
    auto& view = object->AddComponent<WheelView>();
    auto* title = Node("titleText", object, {900, 120}, {0, 640});
    AddLabel(*title, "dailies.wheel.freespin", 64);
    title->AddComponent<LocalizeUIText>();
    view.titleText = title;
    auto* pie = Node("pie", object, {820, 820}, {0, 120});
    AddImage(*pie, WidgetAssetPaths::kWheel);
    view.pie = pie->GetComponent<Engine::RectTransform>();
    AddImage(*Node("pointer", object, {90, 90}, {0, 560}), UIAssetPaths::kAlertDot);
    auto* block = Node("buttons", object, {1000, 420}, {0, -560});
    // The four buttons sit under one CanvasGroup, so the view can fade or block them together.
    view.buttons = &block->AddComponent<Engine::CanvasGroup>();
    view.spinButton = &WideButton(*block, "spinButton", {0, 60}, UIAssetPaths::kButtonGreen, "dailies.wheel.spin");
    // Takes exactly the same place as spinButton; with both active, one would cover the other.
    view.payButton = &WideButton(*block, "payButton", {0, 60}, UIAssetPaths::kButtonGreen, "dailies.wheel.buyspin");
    // A second label beside the button's localized one. It has no LocalizeUIText, so text set here
    // is not tied to a key.
    view.payButtonText = &AddLabel(*Node("payButtonText", &view.payButton->gameObject(), {140, 100}, {190, 0}), "", 48);
    view.infoButton =
        &WideButton(*block, "infoButton", {-270, -120}, UIAssetPaths::kButtonPurple, "dailies.wheel.odds");
    view.trinketsButton =
        &WideButton(*block, "trinketsButton", {270, -120}, UIAssetPaths::kButtonPurple, "dailies.wheel.trinkets");
    auto* timerLabel = Node("timerLabel", object, {900, 70}, {0, -330});
    view.timerLabel = &AddLabel(*timerLabel, "dailies.wheel.nextfree", 42);
    timerLabel->AddComponent<LocalizeUIText>();
    view.timerText = &AddLabel(*Node("timerText", object, {900, 80}, {0, -390}), "", 56);
    auto* overlay = Fill("overlay", object);
    // Alpha 0 makes the overlay invisible even when active, and as the last child it lies over the
    // wheel and its buttons.
    view.overlay = &AddImage(*overlay, UIAssetPaths::kDialogPanel, Engine::Color(0, 0, 0, 0), ImageFit::Stretch);
    overlay->SetActive(false);
    object->SetActive(false);
    return view;
}

TrinketGridView& BuildTrinketGridView(Engine::GameObject& root) {
    auto* object = Fill("TrinketGridView", &root);
    auto& view = object->AddComponent<TrinketGridView>();
    view.coinButtonImage = LoadSprite(UIAssetPaths::kIconCoin);
    auto* gridObject = Node("grid", object, {900, 700}, {0, 380});
    view.grid = gridObject;
    // Starts as an empty container; the scene buttons have their own template, registered by
    // RegisterSpecialSceneButton.
    view.sceneList = Node("SpecialSceneButtonVertGroup", object, {900, 420}, {0, -200});
    view.specialText = &AddLabel(*Node("specialText", object, {900, 80}, {0, -470}), "", 42);
    auto* box = Node("ExchangeBtnBox", object, {600, 150}, {0, -600});
    view.ExchangeBtnBox = box;
    view.exchangeBtn = &WideButton(*box, "exchangeBtn", {0, 0}, UIAssetPaths::kButtonGreen, "trinkets.exchange");
    box->SetActive(false);
    object->SetActive(false);
    return view;
}

void BuildDailiesView(Engine::GameObject& root) {
    Rect(root).Stretch();
    auto& group = root.AddComponent<DailiesView>();

    auto* home = Fill("DailiesMainView", &root);
    auto& hub = home->AddComponent<DailiesMainView>();
    auto* container = Fill("buttonContainer", home);
    auto& layout = container->AddComponent<Engine::VerticalLayoutGroup>();
    layout.padding = {90, 90, 80, 80};
    // Three hub buttons need 3 * 300 + 2 * 50 + 2 * 80 = 1160 units of height; community buttons
    // add 350 each.
    layout.spacing = 50;
    layout.childForceExpandHeight = false;
    layout.childForceExpandWidth = false;
    layout.childAlignment = Engine::TextAnchor::UpperCenter;
    hub.buttonContainer = container;
    hub.tarotButton = &HubButton(*container, "tarotButton", "dailies.tarot", UIAssetPaths::kIconHeart);
    hub.wheelOfFortuneButton =
        &HubButton(*container, "wheelOfFortuneButton", "dailies.wheeloffortune", UIAssetPaths::kIconCoin);
    hub.amorvaneButton = &HubButton(*container, "amorvaneButton", "dailies.amorvane", UIAssetPaths::kIconKey);
    // The templates hang beside buttonContainer and not in it, so the layout group never gives
    // them a place.
    auto* prefabs = Node("communityButtonPrefabs", home, {0, 0});
    hub.communityGameButtonPrefab = &CommunityButtonPrefab(*prefabs, "communityGameButtonPrefab");
    hub.streamButtonPrefab = &CommunityButtonPrefab(*prefabs, "streamButtonPrefab");
    prefabs->SetActive(false);
    home->SetActive(false);

    auto& wheel = BuildWheelView(root);
    auto& trinkets = BuildTrinketGridView(root);
    auto& tarot = BuildTarotView(root);
    group.tarotView = &tarot;
    // The wheel and the trinket grid point at each other, so these links can be set only after
    // both are built.
    wheel.trinketView = &trinkets;
    trinkets.wheelView = &wheel;
    group.homeView = &hub;
    group.wheelView = &wheel;
    // The trinket grid has no member of its own in DailiesView and is reached through the wheel,
    // so this list is where the group learns of it. A new screen needs an entry here too.
    group.childViews = {&hub, &wheel, &trinkets, &tarot};
    root.SetActive(false);
}

} // namespace

void RegisterDailiesView() { Engine::Templates::Register(DailiesView::kTemplatePath, BuildDailiesView); }

void RegisterAll() {
    RegisterDailiesView();
    RegisterRewardDialog();
    RegisterSpecialSceneButton();
}

} // namespace Talvorin::DailiesTemplates
