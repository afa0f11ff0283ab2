#pragma once

#include "narrative/EventHandler.h"

namespace Tessel {

// Starts its block every frame (before the frame's routines), every fixed step, or late in
// every frame (after routines and tweens), as flagged. A fixed step is Time::FixedStep
// (1/60 s) of scaled game time: a frame runs as many as have passed since the last one (one
// per headless frame, none while the time scale is 0). A block still running from an
// earlier tick is left to run; the tick does not start it again.
class UpdateTick : public EventHandler {
public:
    UpdateTick() : EventHandler(Kind::UpdateTick) {}

    bool update = false;
    bool fixedUpdate = false;
    bool lateUpdate = false;

    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;

private:
    void Tick();
};

} // namespace Tessel
