#pragma once
// Inside the world module: the quad both particle renderers draw for one particle.

#include "engine/core/Color32.h"
#include "engine/core/Mathf.h"
#include "engine/core/Vector2.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Sprite.h"

#include <cmath>

namespace Engine::Detail {

// Corners bottom-left, top-left, top-right, bottom-right of a square of side `size`
// around `center`, turned by `degrees`, with the sprite's texture coordinates.
inline void ParticleQuad(Vector2 center, float size, float degrees, Color32 c, const Sprite* sprite, UIVertex out[4]) {
    float h = size * 0.5f;
    float rad = -degrees * Mathf::Deg2Rad;
    float cs = std::cos(rad), sn = std::sin(rad);
    const float corners[4][2] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
    for (int i = 0; i < 4; ++i) {
        float x = corners[i][0] * h, y = corners[i][1] * h;
        UIVertex& v = out[i];
        v.x = center.x + x * cs - y * sn;
        v.y = center.y + x * sn + y * cs;
        float fx = (corners[i][0] + 1.0f) * 0.5f, fy = (corners[i][1] + 1.0f) * 0.5f;
        Vector2 uv = sprite ? sprite->Uv(fx, fy) : Vector2{fx, 1.0f - fy};
        v.u = uv.x;
        v.v = uv.y;
        v.r = c.r;
        v.g = c.g;
        v.b = c.b;
        v.a = c.a;
    }
}

} // namespace Engine::Detail
