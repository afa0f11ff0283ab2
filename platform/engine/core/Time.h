#pragma once
// Frame time. Values are fixed for the whole frame (taken when it starts), except
// RealtimeSinceStartup which reads the clock at each call.
//
// Headless: every frame lasts exactly FixedStep (1/60 s) of unscaled time. Windowed:
// the measured time since the previous frame, capped at MaximumDeltaTime.
// RealtimeSinceStartup follows the real-time source: a steady clock, or the fake one
// a test installs (SetRealtimeSource).

#include <cstdint>
#include <functional>

namespace Engine {

class Time {
public:
    static constexpr double FixedStep = 1.0 / 60.0;
    static constexpr double MaximumDeltaTime = 1.0 / 3.0;

    static float DeltaTime() { return static_cast<float>(sDeltaTime); }
    static float UnscaledDeltaTime() { return static_cast<float>(sUnscaledDeltaTime); }
    // Scaled seconds since the first frame ("time").
    static float ScaledTime() { return static_cast<float>(sScaledTime); }
    static double ScaledTimeAsDouble() { return sScaledTime; }
    static float UnscaledTime() { return static_cast<float>(sUnscaledTime); }
    static double UnscaledTimeAsDouble() { return sUnscaledTime; }
    static float TimeScale() { return sTimeScale; }
    // Negative values are taken as 0.
    static void SetTimeScale(float scale);
    static int FrameCount() { return sFrameCount; }
    static float RealtimeSinceStartup() { return static_cast<float>(RealtimeSinceStartupAsDouble()); }
    static double RealtimeSinceStartupAsDouble();

    // Seconds of real time since some fixed start; empty restores the steady clock.
    static void SetRealtimeSource(std::function<double()> source);

    // The frame loop: begins a frame of `unscaledDelta` seconds.
    static void BeginFrame(double unscaledDelta);
    static void Reset();

private:
    static inline double sDeltaTime = 0.0;
    static inline double sUnscaledDeltaTime = 0.0;
    static inline double sScaledTime = 0.0;
    static inline double sUnscaledTime = 0.0;
    static inline float sTimeScale = 1.0f;
    static inline int sFrameCount = 0;
};

} // namespace Engine
