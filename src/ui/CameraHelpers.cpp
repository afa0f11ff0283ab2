/*
 * Finds cameras by the layers they render and works out the world box an orthographic camera
 * covers. The lookups share one search; two of them warn and return null on failure, while the
 * third falls back to other cameras.
 */
#include "ui/CameraHelpers.h"

#include "engine/core/Transform.h"
#include "engine/world/Camera.h"
#include "foundation/Logger.h"

#include <cstdint>

namespace Talvorin::CameraHelpers {

namespace {
Engine::Camera* FirstWithMask(std::uint32_t mask) {
    for (Engine::Camera* camera : Engine::Camera::allCameras()) {
        // One shared layer is enough: mask 6 matches a camera with mask 4. A mask of 0 matches
        // none.
        if ((static_cast<std::uint32_t>(camera->cullingMask) & mask) != 0) {
            return camera;
        }
    }
    return nullptr;
}
} // namespace

Engine::Bounds GetCameraBounds(const Engine::Camera* camera, float boundScaleX, float boundScaleY) {
    if (camera == nullptr) {
        Logger::LogWarning("Camera not found");
        return {};
    }
    float s = camera->orthographicSize;
    float a = camera->aspect();
    Engine::Vector3 p = camera->transform().position();
    // The orthographic size is half the view height: size 5 and aspect 2 give 20 by 10, and a
    // boundScaleX of 0.1 widens that to 22.
    return {{p.x, p.y, 0.0f}, {2.0f * s * a * (1.0f + boundScaleX), 2.0f * s * (1.0f + boundScaleY), 0.0f}};
}

Engine::Camera* GetCameraFromLayerMask(int layerMask) {
    Engine::Camera* camera = FirstWithMask(static_cast<std::uint32_t>(layerMask));
    if (camera == nullptr) {
        Logger::LogWarning("Did not find camera with specified layer mask!!!");
    }
    return camera;
}

Engine::Camera* GetCameraFromLayerIndex(int layerIndex) {
    // The remainder keeps its sign in C++, hence the added 32: -1 becomes 31, and 33 becomes 1.
    int shift = ((layerIndex % 32) + 32) % 32;
    Engine::Camera* camera = FirstWithMask(1u << shift);
    if (camera == nullptr) {
        Logger::LogWarning("Did not find camera with specified layer index!!!");
    }
    return camera;
}

Engine::Camera* GetCameraFromLayerMaskSafe(int layerMask) {
    if (Engine::Camera* camera = FirstWithMask(static_cast<std::uint32_t>(layerMask))) {
        return camera;
    }
    if (Engine::Camera* main = Engine::Camera::main()) {
        return main;
    }
    auto all = Engine::Camera::allCameras();
    return all.empty() ? nullptr : all.front();
}

} // namespace Talvorin::CameraHelpers
