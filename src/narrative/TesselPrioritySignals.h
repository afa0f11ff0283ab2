#pragma once
// The priority depth: how many story parts have asked to come first (raised and lowered by the
// priority commands). Start is raised when the depth leaves 0, end when it comes back to 0,
// change (previous, new) on every change.

#include <cstdint>

#include "engine/core/Delegate.h"

namespace Tessel {

class TesselPrioritySignals {
public:
    static std::int32_t CurrentPriorityDepth();
    static void DoIncreasePriorityDepth();
    // At depth 0 nothing changes (logged): the depth never goes below 0.
    static void DoDecreasePriorityDepth();
    static void DoResetPriority();

    static Engine::Event<>& OnTesselPriorityStart();
    static Engine::Event<>& OnTesselPriorityEnd();
    static Engine::Event<std::int32_t, std::int32_t>& OnTesselPriorityChange();
};

} // namespace Tessel
