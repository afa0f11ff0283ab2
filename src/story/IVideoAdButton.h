#pragma once
// The controller of the story home's rewarded-video button: shows it only when a video can be
// shown, and raises OnClicked before it asks for the video.

#include "engine/core/Delegate.h"
#include "engine/core/Task.h"

namespace Talvorin {

class IVideoAdButton {
public:
    virtual ~IVideoAdButton() = default;
    virtual Engine::Task<void> Refresh() = 0;
    // Stops listening to the button.
    virtual void Dispose() = 0;

    Engine::Event<> OnClicked;
};

} // namespace Talvorin
