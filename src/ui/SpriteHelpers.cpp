/*
 * Measures sprite renderers and writes sorting values to whole object trees. Bounds come in two
 * forms: GetBounds asks each renderer, while GetBounds2 computes them from the sprite's rectangle
 * and its transform; both merge through Grow. The transform overloads first collect the enabled
 * renderers, and the span overloads take the list as given.
 */
#include "ui/SpriteHelpers.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Sprite.h"
#include "engine/world/SpriteRenderer.h"
#include "foundation/Logger.h"

#include <algorithm>
#include <vector>

namespace Talvorin::SpriteHelpers {

namespace {

std::vector<Engine::SpriteRenderer*> ActiveRenderers(const Engine::Transform& transform) {
    std::vector<Engine::SpriteRenderer*> out;
    for (auto* r : transform.gameObject().GetComponentsInChildren<Engine::SpriteRenderer>(false)) {
        if (r->enabled()) {
            out.push_back(r);
        }
    }
    return out;
}

template <class F>
Engine::Bounds Grow(std::span<Engine::SpriteRenderer* const> renderers, F boundsOf) {
    if (renderers.empty()) {
        Logger::LogWarning("SpriteHelpers: no sprite renderer to take bounds of");
        return {};
    }
    // Starting from the first renderer and not from empty bounds keeps the origin out: a single
    // renderer from x 10 to 12 gives 10 to 12, not 0 to 12.
    Engine::Bounds out = boundsOf(*renderers.front());
    for (auto* r : renderers.subspan(1)) {
        out.Encapsulate(boundsOf(*r));
    }
    return out;
}

// Local corners of the sprite at its pixels per unit around its pivot.
void SpriteCorners(const Engine::Sprite& sprite, Engine::Vector3 out[4]) {
    // A 200 by 100 sprite at 100 pixels per unit with pivot (0.5, 0.5) is 2 by 1 units, with
    // corners from (-1, -0.5) to (1, 0.5). A density of 0 or less counts as 100, which also avoids
    // dividing by zero.
    float ppu = sprite.pixelsPerUnit > 0.0f ? sprite.pixelsPerUnit : 100.0f;
    float w = sprite.rect.width / ppu;
    float h = sprite.rect.height / ppu;
    float x0 = -sprite.pivot.x * w;
    float y0 = -sprite.pivot.y * h;
    out[0] = {x0, y0, 0.0f};
    out[1] = {x0, y0 + h, 0.0f};
    out[2] = {x0 + w, y0 + h, 0.0f};
    out[3] = {x0 + w, y0, 0.0f};
}

Engine::Bounds MinMaxOf(const Engine::Vector3 (&points)[4]) {
    Engine::Vector3 lo = points[0], hi = points[0];
    for (const auto& p : points) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), 0.0f};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), 0.0f};
    }
    // Bounds take a centre and a size: x from 1 to 5 gives centre 3 and size 4. Depth is flattened
    // to 0.
    return {{(lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f, 0.0f}, {hi.x - lo.x, hi.y - lo.y, 0.0f}};
}

Engine::Bounds VertexBounds(const Engine::SpriteRenderer& r) {
    // Without a sprite there are no corners to compute, so the renderer's own bounds stand in.
    if (!r.sprite) {
        return r.bounds();
    }
    return GetBoundsFromWorldVertices(*r.sprite, r.transform());
}

template <class F>
void ForEachRenderer(Engine::GameObject& object, F f) {
    // No test for enabled here, unlike in ActiveRenderers, so a disabled renderer already has the
    // new sorting when it is enabled later.
    for (auto* r : object.GetComponentsInChildren<Engine::SpriteRenderer>(true)) {
        f(*r);
    }
}

} // namespace

Engine::Bounds GetBounds(std::span<Engine::SpriteRenderer* const> renderers) {
    return Grow(renderers, [](const Engine::SpriteRenderer& r) { return r.bounds(); });
}

Engine::Bounds GetBounds(const Engine::Transform& transform) {
    auto renderers = ActiveRenderers(transform);
    return GetBounds(renderers);
}

Engine::Bounds GetBounds2(std::span<Engine::SpriteRenderer* const> renderers) { return Grow(renderers, VertexBounds); }

Engine::Bounds GetBounds2(const Engine::Transform& transform) {
    auto renderers = ActiveRenderers(transform);
    return GetBounds2(renderers);
}

Engine::Bounds GetBoundsFromWorldVertices(const Engine::Sprite& sprite, const Engine::Transform& transform) {
    Engine::Vector3 corners[4];
    SpriteCorners(sprite, corners);
    Engine::Matrix4x4 toWorld = transform.localToWorldMatrix();
    // Corners move to world space before the minimum and maximum are taken, so a 2 by 1 sprite
    // turned by 90 degrees gives 1 by 2.
    for (auto& c : corners) {
        c = toWorld.MultiplyPoint(c);
    }
    return MinMaxOf(corners);
}

Engine::Bounds GetBoundsFromVertices(const Engine::Sprite& sprite) {
    Engine::Vector3 corners[4];
    SpriteCorners(sprite, corners);
    return MinMaxOf(corners);
}

void SetAllSortingLayerNamesInObject(Engine::GameObject& object, std::string_view name) {
    ForEachRenderer(object, [&](Engine::SpriteRenderer& r) { r.SetSortingLayerName(name); });
}

void SetAllSortingLayerIDsInObject(Engine::GameObject& object, int id) {
    ForEachRenderer(object, [&](Engine::SpriteRenderer& r) { r.sortingLayerID = id; });
}

void SetAllSortingOrdersObject(Engine::GameObject& object, int order) {
    ForEachRenderer(object, [&](Engine::SpriteRenderer& r) { r.sortingOrder = order; });
}

} // namespace Talvorin::SpriteHelpers
