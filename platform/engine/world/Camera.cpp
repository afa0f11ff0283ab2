/*
 * Converts points between world, viewport and canvas-screen space, and keeps the list of enabled
 * cameras. The viewport, 0..1 across the camera's view, is the middle step: world to screen and
 * back are chains of the two smaller conversions. The list stays in the order of enabling, which
 * decides ties in main and allCameras.
 */
#include "engine/world/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/ResetRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/world/WorldRenderer.h"

#include <algorithm>

namespace Engine {

namespace {

std::vector<Camera*>& Enabled() {
    static std::vector<Camera*> cameras;
    return cameras;
}

ResetRegistration gReset{"Engine.Camera", [] { Enabled().clear(); }};

} // namespace

float Camera::aspect() const {
    // Zero or less means no override, so the ratio follows the viewport, with 1 for one of no
    // height.
    if (mAspect > 0.0f)
        return mAspect;
    Rect r = pixelRect();
    return r.height > 0.0f ? r.width / r.height : 1.0f;
}

Rect Camera::pixelRect() const {
    Vector2 screen = Canvas::ScreenSize();
    return {rect.x * screen.x, rect.y * screen.y, rect.width * screen.x, rect.height * screen.y};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Transform& t = transform();
    // Undoes the camera's position and rotation, leaving x and y as offsets from the centre of the
    // view and z as the distance ahead.
    Vector3 local = Quaternion::Inverse(t.rotation()) * (world - t.position());
    float halfHeight = orthographicSize;
    float halfWidth = orthographicSize * aspect();
    // A view of no size would divide by zero, so each point maps to its centre.
    if (halfHeight == 0.0f || halfWidth == 0.0f)
        return {0.5f, 0.5f, local.z};
    // With size 5 and aspect 2, half the width is 10, so a local x of 5 gives 5/20 + 0.5 = 0.75.
    return {local.x / (2.0f * halfWidth) + 0.5f, local.y / (2.0f * halfHeight) + 0.5f, local.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    const Transform& t = transform();
    Vector3 local{(viewport.x - 0.5f) * 2.0f * orthographicSize * aspect(),
                  (viewport.y - 0.5f) * 2.0f * orthographicSize, viewport.z};
    return t.position() + t.rotation() * local;
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    Rect r = pixelRect();
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    Rect r = pixelRect();
    return {r.width != 0.0f ? (screen.x - r.x) / r.width : 0.0f, r.height != 0.0f ? (screen.y - r.y) / r.height : 0.0f,
            screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

void Camera::OnEnable() {
    WorldRenderer::EnsureRegistered();
    auto& list = Enabled();
    if (std::find(list.begin(), list.end(), this) == list.end())
        list.push_back(this);
}

void Camera::OnDisable() { std::erase(Enabled(), this); }

// Also removes a camera destroyed while still listed, which would otherwise leave a dangling
// pointer.
Camera::~Camera() { std::erase(Enabled(), this); }

Camera* Camera::main() {
    const auto& list = Enabled();
    for (Camera* c : list)
        if (c->isMainCamera)
            return c;
    return list.empty() ? nullptr : list.front();
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out = Enabled();
    // Sorts a copy, leaving the order main relies on; the stable sort keeps cameras of equal depth
    // in enabling order.
    std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

int Camera::allCamerasCount() { return static_cast<int>(Enabled().size()); }

} // namespace Engine
