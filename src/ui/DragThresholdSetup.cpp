/*
 * On Awake, turns the tuned dead zone, or the default one when no app data is there, into the
 * event system's pixel threshold.
 */
#include "ui/DragThresholdSetup.h"

#include "core/app/ApplicationManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Screen.h"

namespace Talvorin {

// Pixels per centimetre times the dead zone, cut down to a whole number: 400 dpi and 0.3 cm give
// 157.48 * 0.3 = 47.2, so 47.
int DragThresholdSetup::ThresholdPixels(float dpi, float deadZoneCm) {
    float pixelsPerCentimetre = (dpi > 0.0f ? dpi : kFallbackDpi) / inchesToCentimeters;
    return static_cast<int>(pixelsPerCentimetre * deadZoneCm);
}

void DragThresholdSetup::Awake() {
    float deadZone = AppTuningData{}.startDraggingDeadZoneCM;
    if (auto* app = ApplicationManager::Instance(); app != nullptr && app->AppData()) {
        deadZone = app->AppData()->startDraggingDeadZoneCM;
    }
    // Screen::dpi counts the canvas-screen's own pixels, the units the event system measures in.
    if (auto* events = GetComponent<Engine::EventSystem>()) {
        events->dragThreshold = static_cast<float>(ThresholdPixels(Engine::Screen::dpi(), deadZone));
    }
}

} // namespace Talvorin
