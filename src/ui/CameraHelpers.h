#pragma once
// Camera lookups by layer and the world box a camera shows.

#include "engine/world/Bounds.h"

namespace Engine {
class Camera;
}

namespace Talvorin::CameraHelpers {

// No camera: empty bounds and a warning.
Engine::Bounds GetCameraBounds(const Engine::Camera* camera, float boundScaleX, float boundScaleY);
Engine::Camera* GetCameraFromLayerMask(int layerMask);
// The layer index wraps to 0..31 so the shift is always defined.
Engine::Camera* GetCameraFromLayerIndex(int layerIndex);
// By mask, else the main camera, else the first camera.
Engine::Camera* GetCameraFromLayerMaskSafe(int layerMask);

} // namespace Talvorin::CameraHelpers
