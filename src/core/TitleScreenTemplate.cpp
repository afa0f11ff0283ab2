/*
 * Builds the title scene in code: background, logo, progress bar and fade image under one canvas,
 * then a TitleScreenView that receives the fill and the fade. The view drives both later, so their
 * starting states are set here.
 */
#include "core/AssetPaths.h"
#include "core/CoreTemplates.h"
#include "core/TitleScreenView.h"
#include "core/UITemplateKit.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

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
    fill.SetType(Engine::ImageType::Filled);
    fill.SetFillMethod(Engine::FillMethod::Horizontal);
    // The bar starts empty; the view raises this amount as the login reports progress.
    fill.SetFillAmount(0.0f);

    auto& fadeImage =
        AddImage(*Fill("Fade", root), AssetPaths::kTitleFade, Engine::Color{0, 0, 0, 0}, ImageFit::Stretch);
    // Fully transparent at first, the fade must not catch touches meant for what lies beneath it.
    fadeImage.SetRaycastTarget(false);

    auto& view = root->AddComponent<TitleScreenView>();
    view.fade = &fadeImage;
    view.progressBar = &fill;
}

} // namespace Talvorin::CoreTemplates
