/*
 * Draws one texture as a single quad over the rect, sampled through a UV rectangle, and marks the
 * mesh dirty when the texture changes.
 */
#include "engine/ui/RawImage.h"

#include "engine/core/Color32.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Texture2D.h"

namespace Engine {

void RawImage::SetTexture(std::shared_ptr<Texture2D> texture) {
    mTexture = std::move(texture);
    SetVerticesDirty();
}

void RawImage::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !mTexture)
        return;
    // Joins the anchors first, so the size delta is the whole size and the parent's size adds
    // nothing. A 512 wide texture with a UV width of 0.5 gives 256.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta({static_cast<float>(mTexture->Width()) * mUvRect.width,
                      static_cast<float>(mTexture->Height()) * mUvRect.height});
}

std::shared_ptr<Texture2D> RawImage::mainTexture() const { return mTexture ? mTexture : Texture2D::White(); }

void RawImage::PopulateMesh(UIMesh& mesh) {
    RectTransform* rt = rectTransform();
    if (!rt)
        return;
    Rect r = rt->rect();
    Color32 c = Color32::FromColor(color());
    auto v = [&](float x, float y, float fu, float fv) {
        // The UV rectangle counts from the bottom while the vertex v counts from the top, so v is
        // flipped: with the full rectangle the lower edge gets 1 and the upper edge 0.
        return UIVertex{x,   y,  mUvRect.x + mUvRect.width * fu, 1 - (mUvRect.y + mUvRect.height * fv), c.r, c.g,
                        c.b, c.a};
    };
    mesh.AddQuad(v(r.xMin(), r.yMin(), 0, 0), v(r.xMin(), r.yMax(), 0, 1), v(r.xMax(), r.yMax(), 1, 1),
                 v(r.xMax(), r.yMin(), 1, 0));
}

} // namespace Engine
