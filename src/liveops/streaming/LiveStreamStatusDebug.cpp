/*
 * Adds a debug button that publishes a live status through LiveStreamStatus; the flag keeps
 * repeated calls on one object from adding it twice.
 */
#include "liveops/streaming/LiveStreamStatusDebug.h"

#include "core/debug/DebugManager.h"
#include "liveops/streaming/LiveStreamStatus.h"

namespace Talvorin {

void LiveStreamStatusDebug::RegisterDebugEntries(DebugManager& registry) {
    if (mRegistered)
        return;
    mRegistered = true;
    registry.CreateDebugButtonItem("Spoof Live Stream Status", "Now", [] { LiveStreamStatus::Debug_Publish(true); });
}

} // namespace Talvorin
