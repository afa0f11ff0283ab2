#pragma once

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "narrative/Command.h"
#include "runtime/Enum.h"

namespace Engine {
class AudioSource;
}

namespace Tessel {

// Plays, loops, pauses or stops an audio source of the scene, its volume going to endVolume
// over fadeDuration, or only changes its volume. Playing and changing the volume start from
// startVolume, pausing and stopping from the volume it has and happen when the fade ends.
// Waits when set: for the fade, and for a once-played clip to end.
class ControlAudio : public Command {
public:
    enum class Control { PlayOnce, PlayLoop, PauseLoop, StopLoop, ChangeVolume };
    RUNTIME_NESTED_ENUM(Control, PlayOnce, PlayLoop, PauseLoop, StopLoop, ChangeVolume)

    Control control = Control::PlayOnce;
    Engine::Ref<Engine::AudioSource> audioSource;
    float startVolume = 0;
    float endVolume = 1;
    float fadeDuration = 1;
    bool waitUntilFinished = false;

    void OnEnter() override;
    void Tick(float deltaTime) override;
    void OnStopExecuting() override;
    void OnReset() override;

private:
    float mRemaining = 0;
    Engine::Tween mFade;
};

} // namespace Tessel
