#pragma once
// Sets the event system's drag threshold from a dead zone in centimetres, so a drag starts
// after the same finger travel on every screen density.

#include "engine/core/Component.h"

namespace Talvorin {

class DragThresholdSetup : public Engine::Cloneable<DragThresholdSetup> {
public:
    static constexpr float inchesToCentimeters = 2.54f;
    // What a screen that reports no density is taken to have.
    static constexpr float kFallbackDpi = 160.0f;

    // Whole pixels for `deadZoneCm` at `dpi` (0: the fallback density).
    static int ThresholdPixels(float dpi, float deadZoneCm);

    void Awake() override;
};

} // namespace Talvorin
