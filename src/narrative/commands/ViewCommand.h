#pragma once

#include "engine/core/Ref.h"
#include "narrative/Command.h"
#include "narrative/IExecuteFast.h"

namespace Engine {
class Camera;
} // namespace Engine

namespace Tessel {

class View;

// Base of the commands that take the main camera to a view; their fast form places it there.
class ViewCommand : public Command, public IExecuteFast {
public:
    float duration = 1;
    View* targetView = nullptr;
    bool waitUntilFinished = true;
    Engine::Ref<Engine::Camera> targetCamera; // none: the main camera

    // The camera the command moves (none when the scene has none).
    virtual Engine::Camera* Camera() const;

    void ExecuteFast() override;
    IExecuteFast* AsExecuteFast() override { return this; }
    void OnStopExecuting() override;

protected:
    // Not waiting: on at once; waiting: on when the camera arrives.
    void ContinueUnlessWaiting();
    void Arrived();
};

} // namespace Tessel
