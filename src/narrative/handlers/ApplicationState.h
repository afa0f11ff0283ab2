#pragma once

#include "engine/core/Subscription.h"
#include "narrative/EventHandler.h"

namespace Tessel {

// Starts its block when the application gains or loses the input focus, goes to the
// background (pause) or comes back (resume), or quits, as flagged.
class ApplicationState : public EventHandler {
public:
    ApplicationState() : EventHandler(Kind::ApplicationState) {}

    bool focusGained = false;
    bool focusLost = false;
    bool pause = false;
    bool resume = false;
    bool quit = false;

    // Its sources may outlive it.
    ~ApplicationState() override { Stop(); }

    void OnEnable() override;
    void OnDisable() override { Stop(); }

private:
    void Stop();
    Engine::CompositeSubscription mListening;
};

} // namespace Tessel
