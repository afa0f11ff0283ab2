/*
 * Covers the screen with one tinted picture whose opacity other code drives. Awake builds a
 * canvas, a group that lets touches through and a stretched child image; SetColor and SetAlpha
 * store their values and pass them on through Apply. Instance finds the existing fade or builds a
 * new one.
 */
#include "engine/ui/FullScreenFade.h"

#include <algorithm>

#include "engine/core/Color32.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Texture2D.h"

namespace Engine {

FullScreenFade& FullScreenFade::Instance() {
    if (auto* existing = GameObject::FindObjectOfType<FullScreenFade>(true))
        return *existing;
    GameObject* root = GameObject::Create("Screen Fade");
    return root->AddComponent<FullScreenFade>();
}

std::shared_ptr<Texture2D> FullScreenFade::CreateColorTexture(Color color, int width, int height) {
    // Sizes below 1 become 1, so there is at least one pixel to fill.
    auto texture = Texture2D::Create(std::max(1, width), std::max(1, height));
    const Color32 c = Color32::FromColor(color);
    std::vector<std::uint8_t>& pixels = texture->EditPixels();
    for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) {
        pixels[i] = c.r;
        pixels[i + 1] = c.g;
        pixels[i + 2] = c.b;
        pixels[i + 3] = c.a;
    }
    return texture;
}

void FullScreenFade::Awake() {
    GameObject& root = gameObject();
    if (!root.GetComponent<RectTransform>())
        root.AddComponent<RectTransform>();
    auto& canvas = root.GetComponent<Canvas>() ? *root.GetComponent<Canvas>() : root.AddComponent<Canvas>();
    canvas.sortingOrder = kSortingOrder;
    auto& group = root.AddComponent<CanvasGroup>();
    group.blocksRaycasts = false;
    group.interactable = false;
    GameObject* picture = GameObject::Create("Fade Picture", &root);
    picture->AddComponent<RectTransform>().Stretch();
    mImage = &picture->AddComponent<RawImage>();
    mImage->SetRaycastTarget(false);
    // Pushes the stored values to the new picture; with the default alpha of 0 that hides it at
    // once.
    Apply();
}

void FullScreenFade::SetColor(Color color) {
    mColor = color;
    Apply();
}

void FullScreenFade::SetTexture(std::shared_ptr<Texture2D> texture) {
    if (mImage)
        mImage->SetTexture(std::move(texture));
}

void FullScreenFade::SetAlpha(float alpha) {
    mAlpha = std::clamp(alpha, 0.0f, 1.0f);
    Apply();
}

void FullScreenFade::Apply() {
    if (!mImage)
        return;
    // The two alphas multiply: a colour with alpha 0.5 at fade 0.5 is drawn at 0.25. Only the
    // child is switched off at 0, so this component's own object stays active and can bring it
    // back.
    mImage->SetColor({mColor.r, mColor.g, mColor.b, mColor.a * mAlpha});
    mImage->gameObject().SetActive(mAlpha > 0);
}

} // namespace Engine
