/*
 * Advances the frame clocks and reads real time. BeginFrame moves the scaled and unscaled totals
 * together, while real time comes from the installed source or, without one, from a steady clock
 * counted from Start.
 */
#include "engine/core/Time.h"

#include <chrono>

namespace Engine {
namespace {

std::function<double()>& Source() {
    static std::function<double()> source;
    return source;
}

std::chrono::steady_clock::time_point& Start() {
    static std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    return start;
}

} // namespace

// NaN fails the comparison, so it becomes 0 as well.
void Time::SetTimeScale(float scale) { sTimeScale = scale > 0.0f ? scale : 0.0f; }

double Time::RealtimeSinceStartupAsDouble() {
    if (auto& source = Source()) {
        return source();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - Start()).count();
}

void Time::SetRealtimeSource(std::function<double()> source) { Source() = std::move(source); }

void Time::BeginFrame(double unscaledDelta) {
    ++sFrameCount;
    sUnscaledDeltaTime = unscaledDelta;
    // At scale 0.5 a 1/60 s frame adds 1/120 s of scaled time; at 0 only unscaled time advances.
    sDeltaTime = unscaledDelta * sTimeScale;
    sUnscaledTime += unscaledDelta;
    sScaledTime += sDeltaTime;
}

void Time::Reset() {
    sDeltaTime = 0.0;
    sUnscaledDeltaTime = 0.0;
    sScaledTime = 0.0;
    sUnscaledTime = 0.0;
    sTimeScale = 1.0f;
    sFrameCount = 0;
    Source() = nullptr;
    Start() = std::chrono::steady_clock::now();
}

} // namespace Engine
