#pragma once
// The story home's rewarded-video button: shown only while a video can be shown; a click is
// announced and then asks the ad manager for the video.

#include "engine/core/Ref.h"
#include "story/IVideoAdButton.h"

namespace Engine {
class Button;
}

namespace Talvorin {

class VideoAdButton final : public IVideoAdButton {
public:
    explicit VideoAdButton(Engine::Button& button);
    Engine::Task<void> Refresh() override;
    void Dispose() override;

private:
    Engine::Ref<Engine::Button> mButton;
};

} // namespace Talvorin
