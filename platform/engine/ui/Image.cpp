/*
 * Keeps an image's sprite and settings and turns them into a mesh and a wanted size. A setter
 * stores its value and marks the vertices dirty; the geometry waits until the mesh is next needed,
 * when PopulateMesh passes everything to ImageMesh. Sizes come from the sprite's pixels at 100
 * canvas units per pixelsPerUnit.
 */
#include "engine/ui/Image.h"

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture2D.h"

#include <algorithm>

namespace Engine {

void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
    if (sprite == mSprite)
        return;
    mSprite = std::move(sprite);
    SetVerticesDirty();
    if (RectTransform* rt = rectTransform())
        LayoutRebuilder::MarkLayoutForRebuild(*rt);
}

void Image::SetOverrideSprite(std::shared_ptr<Sprite> sprite) {
    if (sprite == mOverrideSprite)
        return;
    mOverrideSprite = std::move(sprite);
    SetVerticesDirty();
}

void Image::SetFillAmount(float amount) {
    // Clamped before the comparison, so 1.5 on an image that is already full rebuilds nothing.
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount == mSettings.fillAmount)
        return;
    mSettings.fillAmount = amount;
    SetVerticesDirty();
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    const auto& s = activeSprite();
    if (!rt || !s)
        return;
    float unit = 100.0f / s->pixelsPerUnit;
    // With both anchors at one point the size delta is the full size. A 64-pixel sprite at 50
    // pixels per unit becomes 128 units wide.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta({s->rect.width * unit, s->rect.height * unit});
}

std::shared_ptr<Texture2D> Image::mainTexture() const {
    const auto& s = activeSprite();
    return s && s->texture ? s->texture : Texture2D::White();
}

float Image::preferredWidth() const {
    const auto& s = activeSprite();
    if (!s)
        return 0;
    // Sliced images ask only for their borders, because the centre may shrink to nothing.
    if (mSettings.type == ImageType::Sliced)
        return (s->border.x + s->border.z) * 100.0f / s->pixelsPerUnit;
    return s->rect.width * 100.0f / s->pixelsPerUnit;
}

float Image::preferredHeight() const {
    const auto& s = activeSprite();
    if (!s)
        return 0;
    if (mSettings.type == ImageType::Sliced)
        return (s->border.y + s->border.w) * 100.0f / s->pixelsPerUnit;
    return s->rect.height * 100.0f / s->pixelsPerUnit;
}

void Image::PopulateMesh(UIMesh& mesh) {
    RectTransform* rt = rectTransform();
    if (!rt)
        return;
    ImageMeshSettings settings = mSettings;
    settings.pivot = rt->pivot();
    ImageMesh::Build(mesh, rt->rect(), activeSprite().get(), color(), settings);
}

} // namespace Engine
