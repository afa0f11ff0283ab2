/*
 * Builds plain interface objects in code: MakeCanvas turns an object into a canvas root with a
 * given sorting order, and AddImage creates a child, lays it out and loads its sprite through
 * AssetBundleMan.
 */
#include "core/CoreUi.h"

#include "core/AssetBundleMan.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"

namespace Talvorin::CoreUi {

void MakeCanvas(Engine::GameObject& root, int sortingOrder) {
    root.AddComponent<Engine::RectTransform>();
    auto& canvas = root.AddComponent<Engine::Canvas>();
    canvas.sortingOrder = sortingOrder;
    root.AddComponent<Engine::CanvasScaler>();
}

Engine::Image& AddImage(Engine::GameObject& parent, std::string_view name, std::string_view spritePath,
                        const Engine::Vector2* size) {
    auto* object = Engine::GameObject::Create(std::string(name), &parent);
    auto& rect = object->AddComponent<Engine::RectTransform>();
    if (size) {
        rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect.SetSizeDelta(*size);
    } else {
        // Without a size the anchors span the parent's corners, and the zero delta makes the image
        // fill it exactly.
        rect.SetAnchors({0, 0}, {1, 1});
        rect.SetSizeDelta({0, 0});
    }
    auto& image = object->AddComponent<Engine::Image>();
    // An empty path skips the load and leaves the image without a sprite.
    if (!spritePath.empty())
        image.SetSprite(AssetBundleMan::LoadAsset<Engine::Sprite>(spritePath));
    return image;
}

} // namespace Talvorin::CoreUi
