/*
 * Builds the special scene button in code and registers it under
 * SpecialSceneButton::kTemplatePath. The root carries the background, the tap target and the
 * SpecialSceneButton component, and the title, lock, icon, caption and glow hang below it as
 * children stored in the component's fields. The result shows the lock and has no tap listener, so
 * one of the component's state methods has to be called after instantiation.
 */
#include "core/app/UITemplateKit.h"
#include "dailies/DailiesEffectAssets.h"
#include "dailies/DailiesTemplates.h"
#include "dailies/RedeemEffects.h"
#include "dailies/SpecialSceneButton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Material.h"
#include "engine/ui/RectTransform.h"
#include "ui/UIAssetPaths.h"

namespace Talvorin::DailiesTemplates {

using namespace UITemplateKit;

namespace {

std::shared_ptr<Engine::Material> CaptionMaterial(const char* name) {
    auto material = std::make_shared<Engine::Material>("UI/Font");
    material->name = name;
    return material;
}

void BuildSpecialSceneButton(Engine::GameObject& root) {
    Rect(root).SetSizeDelta({900, 120});
    auto& background = AddImage(root, UIAssetPaths::kTabButton);
    // The button sits on the root, so the whole 900 by 120 area takes taps. The lock and its icon
    // switch raycasts off so that they do not catch them.
    auto& tap = root.AddComponent<Engine::Button>();
    tap.targetGraphic = &background;
    auto& button = root.AddComponent<SpecialSceneButton>();
    button.specialButton = &tap;
    button.highlight.highlightedDefault = LoadSprite(UIAssetPaths::kButtonPurple);
    button.text = &AddLabel(*Fill("text", &root), "", 44);

    const auto mask = RedeemEffects::Picture(DailiesEffectAssets::kDissolveMask);
    const auto edge = RedeemEffects::Picture(DailiesEffectAssets::kDissolveEdge);
    // A plain fill: the mask then spans the whole lock (a sliced picture would stretch its middle).
    auto* lock = Node("lockImageBG", &root, {868, 96});
    auto& lockImage = lock->AddComponent<Engine::Image>();
    lockImage.SetColor(Engine::Color(0.22f, 0.2f, 0.3f, 1));
    lockImage.SetRaycastTarget(false);
    // Lock and icon share one mask and edge picture and start at 0, undissolved.
    // SpecialSceneButton::DoReveal later drives both to 1.
    RedeemEffects::SetUpDissolve(lockImage, nullptr, mask, edge, 0.0f);
    button.lockImageBG = &lockImage;
    auto& iconImage = AddImage(*Node("lockIcon", &root, {72, 72}, {-380, 0}), DailiesEffectAssets::kLock);
    iconImage.SetRaycastTarget(false);
    RedeemEffects::SetUpDissolve(iconImage, nullptr, mask, edge, 0.0f);
    button.lockIcon = &iconImage;
    button.lockedText = &AddLabel(*Fill("lockedText", &root), "", 44);
    // SetDimmed swaps the caption between these two. Only the second is given the glow colour,
    // which SetDimmed reads back to make the text gradient.
    button.EponymousDefaultMat = CaptionMaterial("EponymousDefault");
    button.EponymousGlowMat = CaptionMaterial("EponymousGlow");
    button.EponymousGlowMat->SetColor(SpecialSceneButton::kGlowColor, Engine::Color(1.0f, 0.78f, 0.4f));
    button.EponymousGlowMat->SetFloat("_GlowPower", 0.6f);

    auto* glow = Fill("glowImage", &root);
    // Starts both transparent and inactive. PrepareForSequence activates it with alpha still 0, so
    // whoever plays the sequence has to fade it in.
    button.glowImage = &AddImage(*glow, UIAssetPaths::kAlertDot, Engine::Color(1, 1, 1, 0));
    glow->SetActive(false);
}

} // namespace

void RegisterSpecialSceneButton() {
    Engine::Templates::Register(SpecialSceneButton::kTemplatePath, BuildSpecialSceneButton);
}

} // namespace Talvorin::DailiesTemplates
