#pragma once
// The root of a UI tree, drawn as an overlay over the world in sorting order. Its
// root rect covers the canvas-screen; CanvasScaler sizes it from the reference
// resolution. The canvas walks its tree once per frame to draw and answers hit
// tests with the same walk.

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/ui/DrawList.h"

#include <vector>

namespace Engine {

class GameObject;
class Graphic;

struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    int sortingOrder = 0;
    int depth = 0; // draw index inside its canvas: higher is drawn later (on top)
};

class Canvas : public Cloneable<Canvas> {
public:
    enum class RenderMode { ScreenSpaceOverlay };
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    bool pixelPerfect = false; // kept for the callers that set it; drawing is always unsnapped

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    float scaleFactor() const { return mScaleFactor; }
    // Sizes the root from the screen (and the scaler, when present).
    void UpdateRoot();
    void Draw(DrawList& list);
    // Appends the hits at a screen point in this canvas, top-most first.
    void Raycast(Vector2 screen, std::vector<RaycastResult>& out);

    // The canvas-screen: what overlay canvases cover (the reference resolution by default).
    static Vector2 ScreenSize();
    static void SetScreenSize(Vector2 size);
    // Enabled canvases, lowest sorting order first (drawn first).
    static std::vector<Canvas*> ActiveCanvases();
    // Every canvas's hits, nearest first.
    static std::vector<RaycastResult> RaycastAll(Vector2 screen);
    static void DrawAll(DrawList& list);
    // Brings every rect's cached geometry (and the plain transform's local position)
    // up to date; run in the layout phase after layout, so code that reads positions
    // through Transform sees them even when nothing is drawn.
    static void SyncGeometry();
    // Layout and geometry brought up to date now instead of in the frame's layout phase.
    static void ForceUpdateCanvases();

private:
    float mScaleFactor = 1.0f;
};

class CanvasScaler : public Cloneable<CanvasScaler> {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    float scaleFactor = 1.0f; // ConstantPixelSize
    float referencePixelsPerUnit = 100.0f;
    Vector2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0.0f; // 0: match width, 1: match height
    float ScaleFactorFor(Vector2 screen) const;
};

} // namespace Engine
