/*
 * Builds pieces of UI trees in code: objects with rects, images, labels, buttons, canvases and
 * scroll views. Node and Fill create a child under a parent and give it its rect, and the Add
 * functions then put components on an object the caller already has. Sprites come from the
 * registered asset bundles through LoadSprite, so an image built before its bundle is registered
 * stays a plain colour. The functions hold no state of their own; what they build lives in the
 * object tree.
 */
#include "core/app/UITemplateKit.h"

#include "core/bundles/AssetBundleMan.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextLabel.h"

namespace Talvorin::UITemplateKit {

// The path is looked up among the registered bundles first, so an unknown path gives null here
// without LoadAsset being asked.
std::shared_ptr<Engine::Sprite> LoadSprite(std::string_view path) {
    if (!AssetBundleMan::IsAssetLoaded(path))
        return nullptr;
    return AssetBundleMan::LoadAsset<Engine::Sprite>(path);
}

Engine::RectTransform& Rect(Engine::GameObject& object) { return object.AddComponent<Engine::RectTransform>(); }

Engine::GameObject* Node(std::string name, Engine::GameObject* parent, Engine::Vector2 size, Engine::Vector2 position) {
    auto* object = Engine::GameObject::Create(std::move(name), parent);
    auto& rect = Rect(*object);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return object;
}

Engine::GameObject* Fill(std::string name, Engine::GameObject* parent) {
    auto* object = Engine::GameObject::Create(std::move(name), parent);
    Rect(*object).Stretch();
    return object;
}

void AddCanvas(Engine::GameObject& root, int sortingOrder) {
    Rect(root);
    root.AddComponent<Engine::Canvas>().sortingOrder = sortingOrder;
    root.AddComponent<Engine::CanvasScaler>();
}

void Anchor(Engine::RectTransform& rect, Engine::Vector2 anchor, Engine::Vector2 pivot) {
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(pivot);
}

Engine::Image& AddImage(Engine::GameObject& object, std::string_view spritePath, Engine::Color color, ImageFit fit) {
    auto& image = object.AddComponent<Engine::Image>();
    // An empty path and a sprite that isn't loaded end the same way: the image has no sprite and
    // only the colour set below.
    if (!spritePath.empty()) {
        if (auto sprite = LoadSprite(spritePath)) {
            // Read before the sprite is moved into the image, because the local pointer is empty
            // after that. One side is enough: a border of (0, 12, 0, 0) counts as sliced, (0, 0,
            // 0, 0) keeps the aspect instead.
            const bool sliced =
                sprite->border.x > 0 || sprite->border.y > 0 || sprite->border.z > 0 || sprite->border.w > 0;
            image.SetSprite(std::move(sprite));
            if (fit == ImageFit::Framed) {
                if (sliced)
                    image.SetType(Engine::ImageType::Sliced);
                else
                    image.SetPreserveAspect(true);
            }
        }
    }
    image.SetColor(color);
    return image;
}

Engine::TextLabel& AddLabel(Engine::GameObject& object, std::string text, float size, Engine::TextAlignment alignment,
                            Engine::Color color) {
    auto& label = object.AddComponent<Engine::TextLabel>();
    label.SetText(std::move(text));
    label.SetFontSize(size);
    label.SetAlignment(alignment);
    label.SetColor(color);
    label.SetRaycastTarget(false);
    return label;
}

Engine::Button& AddButton(Engine::GameObject& object, std::string_view spritePath, std::string label, float fontSize) {
    auto& image = AddImage(object, spritePath);
    auto& button = object.AddComponent<Engine::Button>();
    // The button's graphic is the image on the same object; the text sits on a child of its own,
    // stretched over the button.
    button.targetGraphic = &image;
    auto* text = Fill("Label", &object);
    AddLabel(*text, std::move(label), fontSize);
    return button;
}

Engine::RectTransform& AddVerticalScroll(Engine::GameObject& scroll) {
    auto& scrollRect = scroll.AddComponent<Engine::ScrollRect>();
    scrollRect.horizontal = false;
    auto* viewport = Fill("Viewport", &scroll);
    viewport->AddComponent<Engine::RectMask2D>();
    auto* content = Engine::GameObject::Create("Content", viewport);
    auto& contentRect = Rect(*content);
    // The anchors span the top edge of the viewport, so with a size delta of 0 the content is as
    // wide as the viewport and has no height until something gives it one. With the pivot at the
    // top, it then grows downwards.
    contentRect.SetAnchors({0, 1}, {1, 1});
    contentRect.SetPivot({0.5f, 1});
    contentRect.SetSizeDelta({0, 0});
    scrollRect.viewport = &Rect(*viewport);
    scrollRect.content = &contentRect;
    return contentRect;
}

// A negative width or height leaves that side as it was: (200, -1) sets only the width. An element
// already on the object is reused, so a later call can add the height.
void PreferredSize(Engine::GameObject& object, float width, float height) {
    auto* element = object.GetComponent<Engine::LayoutElement>();
    if (!element)
        element = &object.AddComponent<Engine::LayoutElement>();
    if (width >= 0)
        element->SetPreferredWidth(width);
    if (height >= 0)
        element->SetPreferredHeight(height);
}

} // namespace Talvorin::UITemplateKit
