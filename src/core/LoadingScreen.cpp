/*
 * Builds a full-screen loading canvas with a background, two rings and a star, then spins those
 * three at their own speeds on each update.
 */
#include "core/LoadingScreen.h"

#include "core/AssetPaths.h"
#include "core/CoreUi.h"

#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"

namespace Talvorin {

void LoadingScreen::Update() {
    float dt = Engine::Time::DeltaTime();
    for (auto& info : layers) {
        // Scaling by the frame time keeps the spin independent of the frame rate: speed 45 with a
        // 0.02 second frame adds 0.9. An empty reference, such as the fourth entry from Build, is
        // skipped.
        if (info.layer)
            info.layer->Rotate({0.0f, 0.0f, info.speed * dt});
    }
}

void LoadingScreen::Build(Engine::GameObject& root) {
    // Above every screen and dialog.
    CoreUi::MakeCanvas(root, 1000);
    CoreUi::AddImage(root, "Background", AssetPaths::kLoadingBackground);
    Engine::Vector2 outerSize{520, 520}, innerSize{380, 380}, starSize{160, 160};
    auto& outer = CoreUi::AddImage(root, "RingOuter", AssetPaths::kLoadingRingOuter, &outerSize);
    auto& inner = CoreUi::AddImage(root, "RingInner", AssetPaths::kLoadingRingInner, &innerSize);
    auto& star = CoreUi::AddImage(root, "Star", AssetPaths::kLoadingStar, &starSize);
    auto& screen = root.AddComponent<LoadingScreen>();
    // The opposite signs turn the two rings against each other.
    screen.layers = {
        {Engine::Ref<Engine::Transform>(&outer.transform()), 45.0f},
        {Engine::Ref<Engine::Transform>(&inner.transform()), -90.0f},
        {Engine::Ref<Engine::Transform>(&star.transform()), 30.0f},
        {},
    };
}

} // namespace Talvorin
