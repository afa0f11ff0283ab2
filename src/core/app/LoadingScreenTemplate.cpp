/*
 * Assembles the loading overlay in code: a canvas, a stretched background, three square layers of
 * falling size, and the LoadingScreen component that turns them. The component comes last because
 * its list refers to the transforms of the images made before it.
 */
#include "core/app/AssetPaths.h"
#include "core/app/CoreTemplates.h"
#include "core/app/LoadingScreen.h"
#include "core/app/UITemplateKit.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace Talvorin::CoreTemplates {

using namespace UITemplateKit;

namespace {

Engine::Image& Layer(Engine::GameObject& root, const char* name, const char* spritePath, float size) {
    return AddImage(*Node(name, &root, {size, size}), spritePath, Engine::Color::White(), ImageFit::Stretch);
}

} // namespace

void BuildLoadingScreen(Engine::GameObject& root) {
    // Above every screen and dialog.
    AddCanvas(root, 1000);
    AddImage(*Fill("Background", &root), AssetPaths::kLoadingBackground, Engine::Color::White(), ImageFit::Stretch);
    auto& outer = Layer(root, "RingOuter", AssetPaths::kLoadingRingOuter, 520);
    auto& inner = Layer(root, "RingInner", AssetPaths::kLoadingRingInner, 380);
    auto& star = Layer(root, "Star", AssetPaths::kLoadingStar, 160);
    auto& screen = root.AddComponent<LoadingScreen>();
    // Speeds are in degrees per second: the outer ring takes 8 seconds a turn, the inner one 4 the
    // other way, the star 12. The empty fourth entry is skipped by Update.
    screen.layers = {
        {Engine::Ref<Engine::Transform>(&outer.transform()), 45.0f},
        {Engine::Ref<Engine::Transform>(&inner.transform()), -90.0f},
        {Engine::Ref<Engine::Transform>(&star.transform()), 30.0f},
        {},
    };
}

} // namespace Talvorin::CoreTemplates
