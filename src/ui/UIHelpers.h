#pragma once
// Screen rectangles and bounds of UI elements, for effects that line things up across canvases.

#include "engine/core/Rect.h"
#include "engine/core/Vector3.h"
#include "engine/world/Bounds.h"

namespace Engine {
class Camera;
class RectTransform;
class Transform;
} // namespace Engine

namespace Talvorin::UIHelpers {

// The screen rectangle spanned by the element's world corners; no camera converts as a
// screen overlay (world space is the canvas-screen).
Engine::Rect GetPanelRect(const Engine::RectTransform& rectTransform, const Engine::Camera* cam);
Engine::Bounds GetPanelBounds(const Engine::RectTransform& panel);
// The corners and the centre passed through the camera's screen-to-world conversion.
Engine::Bounds GetPanelBounds(const Engine::RectTransform& panel, const Engine::Camera& renderCam);
// Puts the transform's pivot at a world position; a UI rect moves through its anchored position
// (a rect keeps its plain local position equal to what its anchors give).
void SetWorldPosition(Engine::Transform& transform, Engine::Vector3 world);
// The pivot's world position now (a rect's plain position catches up in the layout phase).
Engine::Vector3 GetWorldPosition(const Engine::Transform& transform);

} // namespace Talvorin::UIHelpers
