#pragma once

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "narrative/EventHandler.h"

namespace Tessel {

class Clickable2D;

// Starts its block `waitFrames` frames after its clickable object is clicked.
class ObjectClicked : public EventHandler {
public:
    explicit ObjectClicked(Clickable2D* clickable, std::int32_t frames = 1);

    Engine::Ref<Clickable2D> clickableObject;
    std::int32_t waitFrames = 1;

    // Its sources may outlive it.
    ~ObjectClicked() override { Stop(); }

    void OnEnable() override;
    void OnDisable() override { Stop(); }

private:
    void Stop();
    Engine::Subscription mListening;
};

} // namespace Tessel
