#pragma once
// The live-stream status's debug entry: "Spoof Live Stream Status" announces a stream as live
// without a lobby list saying so. Registered once per run.

#include "core/debug/IDebugRegistrar.h"

namespace Talvorin {

class LiveStreamStatusDebug final : public IDebugRegistrar {
public:
    void RegisterDebugEntries(DebugManager& registry) override;

private:
    bool mRegistered = false;
};

} // namespace Talvorin
