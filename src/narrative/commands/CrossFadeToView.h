#pragma once

#include "narrative/commands/ViewCommand.h"

namespace Tessel {

// Lays the view's picture over the old one and fades it in; waits when set. A view without a
// picture cannot cross-fade: the command continues at once.
class CrossFadeToView : public ViewCommand {
public:
    // The target camera, else the main one, else the first camera of the scene.
    Engine::Camera* Camera() const override;
    void OnEnter() override;
};

} // namespace Tessel
