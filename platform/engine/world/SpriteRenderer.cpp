/*
 * Builds a sprite's four local corners from its rect, pivot and flips, then uses them both for the
 * world bounds and for the quad drawn on screen. Corners and texture coordinates share one order,
 * so a change to either has to be made in both.
 */
#include "engine/world/SpriteRenderer.h"

#include "engine/core/Color32.h"
#include "engine/core/Transform.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Material.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture2D.h"
#include "engine/world/Camera.h"

namespace Engine {

void SpriteRenderer::GetLocalCorners(Vector3 corners[4]) const {
    // Besides a missing sprite, this keeps a zero pixelsPerUnit out of the divisions below.
    if (!sprite || sprite->pixelsPerUnit <= 0.0f) {
        for (int i = 0; i < 4; ++i)
            corners[i] = Vector3::Zero();
        return;
    }
    float w = sprite->rect.width / sprite->pixelsPerUnit;
    float h = sprite->rect.height / sprite->pixelsPerUnit;
    // The pivot sits at the local origin. A width of 2 with pivot 0.25 spans -0.5 to 1.5, and
    // flipX turns that into 0.5 to -1.5.
    float x0 = -sprite->pivot.x * w, x1 = x0 + w;
    float y0 = -sprite->pivot.y * h, y1 = y0 + h;
    if (flipX) {
        x0 = -x0;
        x1 = -x1;
    }
    if (flipY) {
        y0 = -y0;
        y1 = -y1;
    }
    // After a flip, corner 0 is no longer at the lower left on screen, but it still takes the
    // sprite's lower-left texture coordinate, which is what mirrors the image.
    corners[0] = {x0, y0, 0.0f};
    corners[1] = {x0, y1, 0.0f};
    corners[2] = {x1, y1, 0.0f};
    corners[3] = {x1, y0, 0.0f};
}

Bounds SpriteRenderer::bounds() const {
    const Transform& t = transform();
    Bounds b(t.position(), Vector3::Zero());
    if (!sprite)
        return b;
    Vector3 corners[4];
    GetLocalCorners(corners);
    // The box starts at a corner rather than the position, because a pivot outside the sprite
    // would otherwise stretch it.
    b = Bounds(t.TransformPoint(corners[0]), Vector3::Zero());
    for (int i = 1; i < 4; ++i)
        b.Encapsulate(t.TransformPoint(corners[i]));
    return b;
}

void SpriteRenderer::Draw(const Camera& camera, DrawList& list) const {
    if (!sprite || color.a <= 0.0f)
        return;
    Vector3 corners[4];
    GetLocalCorners(corners);
    const Transform& t = transform();
    Color32 c = Color32::FromColor(color);
    const float uvs[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    UIVertex v[4];
    for (int i = 0; i < 4; ++i) {
        Vector3 screen = camera.WorldToScreenPoint(t.TransformPoint(corners[i]));
        Vector2 uv = sprite->Uv(uvs[i][0], uvs[i][1]);
        v[i].x = screen.x;
        v[i].y = screen.y;
        v[i].u = uv.x;
        v[i].v = uv.y;
        v[i].r = c.r;
        v[i].g = c.g;
        v[i].b = c.b;
        v[i].a = c.a;
    }
    DrawEffect effect;
    if (sharedMaterial)
        effect.greyscale = sharedMaterial->GetFloat("_Greyscale", 0.0f);
    ClipRect clip = ClipRect::Of(camera.pixelRect());
    DrawCommand& command = list.Begin(sprite->texture ? sprite->texture : Texture2D::White(), clip, effect);
    DrawList::AddQuad(command, v[0], v[1], v[2], v[3]);
}

} // namespace Engine
