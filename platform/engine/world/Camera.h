#pragma once
// An orthographic camera of the 2-D world: it looks along +z from its transform's
// position, turned by its rotation, and shows 2 x orthographicSize world units from
// bottom to top across the canvas-screen (Canvas::ScreenSize, the units the draw list
// and the pointer use: x right, y up from the bottom-left).
//
// Cameras draw below the overlay canvases, lowest depth first; a camera that clears
// fills its viewport with its background colour first.

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

#include <vector>

namespace Engine {

class Camera : public Cloneable<Camera> {
public:
    enum class ClearFlags { SolidColor, Depth, Nothing };

    float orthographicSize = 5.0f;
    Color backgroundColor{0.0f, 0.0f, 0.0f, 1.0f};
    ClearFlags clearFlags = ClearFlags::SolidColor;
    float depth = 0.0f;
    // Which camera the game's helpers pick by layer; every renderer is drawn by every camera.
    int cullingMask = -1;
    // Stands in for the "MainCamera" tag.
    bool isMainCamera = false;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    // The viewport in 0..1 of the screen.
    Rect rect{0.0f, 0.0f, 1.0f, 1.0f};

    bool orthographic() const { return true; }
    // Width over height of the viewport, unless set.
    float aspect() const;
    void SetAspect(float aspect) { mAspect = aspect; }
    void ResetAspect() { mAspect = 0.0f; }
    // The viewport in canvas-screen units.
    Rect pixelRect() const;
    float pixelWidth() const { return pixelRect().width; }
    float pixelHeight() const { return pixelRect().height; }

    // z of a screen or viewport point is the distance in front of the camera.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;

    Camera() = default;
    Camera(const Camera&) = default;
    ~Camera() override;
    void OnEnable() override;
    void OnDisable() override;

    // The camera marked main (the first enabled one), else the first enabled camera.
    static Camera* main();
    // Enabled cameras, lowest depth first.
    static std::vector<Camera*> allCameras();
    static int allCamerasCount();

private:
    float mAspect = 0.0f;
};

} // namespace Engine
