#pragma once
// Screen rectangles and bounds of UI elements, for effects that line things up across canvases.

#include "engine/core/Rect.h"
#include "engine/world/Bounds.h"

namespace Engine {
class Camera;
class RectTransform;
} // namespace Engine

namespace Talvorin::UIHelpers {

// The screen rectangle spanned by the element's world corners; no camera converts as a
// screen overlay (world space is the canvas-screen).
Engine::Rect GetPanelRect(const Engine::RectTransform& rectTransform, const Engine::Camera* cam);
Engine::Bounds GetPanelBounds(const Engine::RectTransform& panel);
// The corners and the centre passed through the camera's screen-to-world conversion.
Engine::Bounds GetPanelBounds(const Engine::RectTransform& panel, const Engine::Camera& renderCam);

} // namespace Talvorin::UIHelpers
