/*
 * Builds the widget tree of the reward popup in code and registers the builder under
 * RewardDialog::kTemplatePath. The builder adds the RewardDialog component, creates each child
 * under a panel and stores it in the component's public fields. Texts start empty, as
 * RewardDialog::Setup fills them for each reward. Registration has to happen before
 * RewardDialog::Show, which otherwise finds no template.
 */
#include "core/app/UITemplateKit.h"
#include "core/localization/LocalizeUIText.h"
#include "dailies/DailiesTemplates.h"
#include "dailies/RewardDialog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "ui/UIAssetPaths.h"

namespace Talvorin::DailiesTemplates {

using namespace UITemplateKit;

namespace {

Engine::TextLabel& Text(Engine::GameObject& parent, const char* name, Engine::Vector2 size, Engine::Vector2 at,
                        float fontSize) {
    return AddLabel(*Node(name, &parent, size, at), "", fontSize);
}

// For buttons whose caption stays the same: the key is passed as the caption, and LocalizeUIText
// is attached to the child named "Label" if there is one.
Engine::Button& LocalizedButton(Engine::GameObject& object, const char* sprite, const char* key) {
    auto& button = AddButton(object, sprite, key, 46);
    if (auto* label = object.FindChild("Label")) {
        label->AddComponent<LocalizeUIText>();
    }
    return button;
}

void BuildRewardDialog(Engine::GameObject& root) {
    Rect(root).Stretch();
    AddImage(root, UIAssetPaths::kDialogPanel, Engine::Color(0, 0, 0, 0.7f), ImageFit::Stretch);
    auto& dialog = root.AddComponent<RewardDialog>();
    auto* panel = Node("Panel", &root, {900, 1200});
    AddImage(*panel, UIAssetPaths::kDialogPanel);
    // Shares its position with the reward picture but is 460 wide against 300, which leaves a rim
    // of 80 showing on each side.
    dialog.glowImg = &AddImage(*Node("glowImg", panel, {460, 460}, {0, 300}), UIAssetPaths::kIconHeart,
                               Engine::Color(1, 0.9f, 0.6f, 0.5f));
    dialog.rewardImage = &AddImage(*Node("rewardImage", panel, {300, 300}, {0, 300}), UIAssetPaths::kIconCoin);
    dialog.itemTitle = &Text(*panel, "itemTitle", {800, 90}, {0, 60}, 64);
    dialog.subTitle = &Text(*panel, "subTitle", {800, 60}, {0, -20}, 42);
    dialog.description = &Text(*panel, "description", {780, 200}, {0, -150}, 40);
    dialog.ok = &LocalizedButton(*Node("ok", panel, {500, 130}, {0, -420}), UIAssetPaths::kButtonGreen, "app.ok");
    dialog.viewTrinketButton = &LocalizedButton(*Node("viewTrinketButton", panel, {500, 130}, {0, -280}),
                                                UIAssetPaths::kButtonPurple, "rewarddialog.viewtrinket");
    // Takes the same place as the view button, so showing both at once puts one over the other. It
    // uses plain AddButton with no caption because Setup writes moneyLabel and price itself. Those
    // two sit 230 apart, half of 320 plus half of 140, so they meet without overlapping.
    auto* buy = Node("trinketPurchaseBtn", panel, {500, 130}, {0, -280});
    dialog.trinketPurchaseBtn = &AddButton(*buy, UIAssetPaths::kButtonGreen, "", 40);
    dialog.moneyLabel = &Text(*buy, "moneyLabel", {320, 100}, {-60, 0}, 36);
    dialog.price = &Text(*buy, "price", {140, 100}, {170, 0}, 40);
    buy->SetActive(false);
}

} // namespace

void RegisterRewardDialog() { Engine::Templates::Register(RewardDialog::kTemplatePath, BuildRewardDialog); }

} // namespace Talvorin::DailiesTemplates
