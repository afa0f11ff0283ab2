/*
 * Measures UI elements in screen or world space and moves them to world positions. Rects are read
 * through their local-to-world matrix and moved through their anchors; plain transforms use their
 * position directly.
 */
#include "ui/UIHelpers.h"

#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Camera.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Talvorin::UIHelpers {

using Engine::Vector3;

Engine::Rect GetPanelRect(const Engine::RectTransform& rectTransform, const Engine::Camera* cam) {
    Vector3 corners[4];
    rectTransform.GetWorldCorners(corners);
    constexpr float kBig = std::numeric_limits<float>::max();
    // Starts inverted, so the first corner replaces all four limits.
    float xMin = kBig, yMin = kBig, xMax = -kBig, yMax = -kBig;
    for (const Vector3& corner : corners) {
        Vector3 screen = cam != nullptr ? cam->WorldToScreenPoint(corner) : corner;
        xMin = std::min(xMin, screen.x);
        yMin = std::min(yMin, screen.y);
        xMax = std::max(xMax, screen.x);
        yMax = std::max(yMax, screen.y);
    }
    return Engine::Rect::MinMax(xMin, yMin, xMax, yMax);
}

Engine::Bounds GetPanelBounds(const Engine::RectTransform& panel) {
    Vector3 c[4];
    panel.GetWorldCorners(c);
    // Corners 1 and 3 are diagonally opposite, so their midpoint is the centre.
    Vector3 centre = (c[1] + c[3]) * 0.5f;
    // Width is the x distance of corners 0 and 3, height the y distance of corners 0 and 1, which
    // presumes a panel that is not rotated.
    return {centre, {std::fabs(c[0].x - c[3].x), std::fabs(c[0].y - c[1].y), 0.0f}};
}

Engine::Bounds GetPanelBounds(const Engine::RectTransform& panel, const Engine::Camera& renderCam) {
    Vector3 c[4];
    panel.GetWorldCorners(c);
    for (Vector3& corner : c) {
        corner = renderCam.ScreenToWorldPoint(corner);
    }
    Engine::Rect local = panel.rect();
    Engine::Vector2 mid = local.center();
    // The rect's own centre is used, not its pivot, so an off-centre pivot does not shift the
    // bounds.
    Vector3 worldMid = panel.LocalToWorld().MultiplyPoint({mid.x, mid.y, 0.0f});
    Vector3 centre = renderCam.ScreenToWorldPoint({worldMid.x, worldMid.y, 0.0f});
    return {{centre.x, centre.y, 0.0f}, {std::fabs(c[0].x - c[3].x), std::fabs(c[0].y - c[1].y), 0.0f}};
}

Engine::Vector3 GetWorldPosition(const Engine::Transform& transform) {
    if (const auto* rect = dynamic_cast<const Engine::RectTransform*>(&transform)) {
        // The local origin of a rect is its pivot.
        return rect->LocalToWorld().MultiplyPoint({0.0f, 0.0f, 0.0f});
    }
    return transform.position();
}

void SetWorldPosition(Engine::Transform& transform, Engine::Vector3 world) {
    auto* rect = dynamic_cast<Engine::RectTransform*>(&transform);
    if (rect == nullptr) {
        transform.SetPosition(world);
        return;
    }
    Engine::Vector3 now = GetWorldPosition(*rect);
    Engine::Vector2 delta{world.x - now.x, world.y - now.y};
    // Anchored positions count in the parent's units. Converting both points and subtracting
    // cancels the parent's offset and keeps its scale: under a parent scaled by 2, a world move of
    // 100 becomes 50. Without a parent the world distance is used as it is. The target's z is
    // ignored for rects.
    if (const Engine::RectTransform* parent = rect->parentRect()) {
        Engine::Vector2 a = parent->WorldToLocal({now.x, now.y});
        Engine::Vector2 b = parent->WorldToLocal({world.x, world.y});
        delta = {b.x - a.x, b.y - a.y};
    }
    Engine::Vector2 anchored = rect->anchoredPosition();
    rect->SetAnchoredPosition({anchored.x + delta.x, anchored.y + delta.y});
}

} // namespace Talvorin::UIHelpers
