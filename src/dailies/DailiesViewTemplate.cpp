#include "core/app/UITemplateKit.h"
#include "core/localization/LocalizeUIText.h"
#include "dailies/DailiesTemplates.h"
#include "dailies/DailiesView.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "ui/UIAssetPaths.h"

namespace Talvorin::DailiesTemplates {

using namespace UITemplateKit;

namespace {

DailiesButton& HubButton(Engine::GameObject& container, const char* name, const char* labelKey, const char* icon) {
    auto* object = Node(name, &container, {900, 300});
    PreferredSize(*object, 900, 300);
    AddButton(*object, UIAssetPaths::kTabButton, labelKey, 70);
    if (auto* label = object->FindChild("Label")) {
        label->AddComponent<LocalizeUIText>();
    }
    AddImage(*Node("Icon", object, {120, 120}, {-350, 0}), icon);
    auto* dot = Node("Alert", object, {60, 60});
    Anchor(*dot->GetComponent<Engine::RectTransform>(), {1, 1}, {1, 1});
    dot->GetComponent<Engine::RectTransform>()->SetAnchoredPosition({-20, -20});
    auto& dotImage = AddImage(*dot, UIAssetPaths::kAlertDot);
    dot->SetActive(false);
    auto& button = object->AddComponent<DailiesButton>();
    button.alertSprite = &dotImage;
    return button;
}

void BuildDailiesView(Engine::GameObject& root) {
    Rect(root).Stretch();
    auto& group = root.AddComponent<DailiesView>();

    auto* home = Fill("DailiesMainView", &root);
    auto& hub = home->AddComponent<DailiesMainView>();
    auto* container = Fill("buttonContainer", home);
    auto& layout = container->AddComponent<Engine::VerticalLayoutGroup>();
    layout.padding = {90, 90, 80, 80};
    layout.spacing = 50;
    layout.childForceExpandHeight = false;
    layout.childForceExpandWidth = false;
    layout.childAlignment = Engine::TextAnchor::UpperCenter;
    hub.buttonContainer = container;
    hub.tarotButton = &HubButton(*container, "tarotButton", "dailies.tarot", UIAssetPaths::kIconHeart);
    hub.wheelOfFortuneButton =
        &HubButton(*container, "wheelOfFortuneButton", "dailies.wheeloffortune", UIAssetPaths::kIconCoin);
    hub.amorvaneButton = &HubButton(*container, "amorvaneButton", "dailies.amorvane", UIAssetPaths::kIconKey);
    home->SetActive(false);

    group.homeView = &hub;
    group.childViews = {&hub};
    root.SetActive(false);
}

} // namespace

void RegisterDailiesView() { Engine::Templates::Register(DailiesView::kTemplatePath, BuildDailiesView); }

void RegisterAll() {
    RegisterDailiesView();
    RegisterRewardDialog();
}

} // namespace Talvorin::DailiesTemplates
