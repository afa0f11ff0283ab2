/*
 * Builds the title scene's object tree in code and wires its parts into a TitleScreenView, which
 * then drives them. The view is added once the images, label and button exist, since it keeps
 * references to them. Two parts start out unseen: the transparent fade image and the inactive
 * damaged-content panel.
 */
#include "core/app/AssetPaths.h"
#include "core/app/CoreTemplates.h"
#include "core/app/TitleScreenView.h"
#include "core/app/UITemplateKit.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

namespace Talvorin::CoreTemplates {

using namespace UITemplateKit;

void BuildTitleScene() {
    auto* root = Engine::GameObject::Create("TitleScreen");
    AddCanvas(*root, 0);
    const auto white = Engine::Color::White();
    AddImage(*Fill("Background", root), AssetPaths::kTitleBackground, white, ImageFit::Stretch);
    AddImage(*Node("Logo", root, {900, 500}, {0, 420}), AssetPaths::kTitleLogo, white, ImageFit::Stretch);

    auto* track = Node("ProgressBar", root, {800, 40}, {0, -640});
    AddImage(*track, "", {0.15f, 0.1f, 0.2f, 0.8f});
    auto& fill = AddImage(*Fill("Fill", track), "", {0.56f, 0.24f, 0.79f, 1.0f});
    // A horizontal fill lets the view show progress through the fill amount alone; it starts
    // empty.
    fill.SetType(Engine::ImageType::Filled);
    fill.SetFillMethod(Engine::FillMethod::Horizontal);
    fill.SetFillAmount(0.0f);

    auto& fadeImage =
        AddImage(*Fill("Fade", root), AssetPaths::kTitleFade, Engine::Color{0, 0, 0, 0}, ImageFit::Stretch);
    // The image covers the whole screen even while transparent, so it must not take presses meant
    // for the Retry button.
    fadeImage.SetRaycastTarget(false);

    auto* notice = Node("DamagedContent", root, {900, 500});
    AddImage(*notice, "", {0.1f, 0.05f, 0.15f, 0.9f});
    // Has to be a direct child of the panel: the view shows and hides the notice by switching the
    // label's parent.
    auto* label = Engine::GameObject::Create("Text", notice);
    auto& labelRect = Rect(*label);
    // Keeps the text in the upper 65% of the panel: 325 of its 500 units, less 40 for margins,
    // leaves 285, with Retry beneath.
    labelRect.SetAnchors({0, 0.35f}, {1, 1});
    labelRect.SetSizeDelta({-60, -40});
    auto& text = label->AddComponent<Engine::TextLabel>();
    text.SetFontSize(40);
    auto* retry = Node("Retry", notice, {400, 110}, {0, -160});
    AddImage(*retry, "", {0.56f, 0.24f, 0.79f, 1.0f});
    auto& button = retry->AddComponent<Engine::Button>();
    Fill("Label", retry)->AddComponent<Engine::TextLabel>().SetText("Retry");
    notice->SetActive(false);

    auto& view = root->AddComponent<TitleScreenView>();
    view.fade = &fadeImage;
    view.progressBar = &fill;
    view.damagedNotice = &text;
    view.retryButton = &button;
    // The listener holds a checked reference, so a press after the view is gone does nothing.
    Engine::Ref<TitleScreenView> self(&view);
    button.onClick.AddListener([self] {
        if (self)
            self->PressRetry();
    });
}

} // namespace Talvorin::CoreTemplates
