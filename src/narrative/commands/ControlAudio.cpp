/*
 * Prepares the source and starts a volume tween in OnEnter, then continues at once or lets Tick
 * count mRemaining down. Pausing and stopping happen in the arrive callback, which the tween runs
 * on completion, or OnEnter runs directly when there is no fade.
 */
#include "narrative/commands/ControlAudio.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/tween/Tweens.h"

namespace Tessel {

void ControlAudio::OnEnter() {
    Engine::AudioSource* source = audioSource.Get();
    if (!source) {
        Continue();
        return;
    }
    // A new control of the source replaces its running fade.
    Engine::Tweens::Kill(source);
    const bool playing = control == Control::PlayOnce || control == Control::PlayLoop;
    if (playing || control == Control::ChangeVolume)
        source->SetVolume(startVolume);
    if (playing) {
        source->SetLoop(control == Control::PlayLoop);
        source->Stop();
        source->Play();
    }
    // What happens once the volume is there: only pausing and stopping wait for it.
    const Control what = control;
    // Holds its own copies instead of `this`, and tests the source again because it may be gone
    // when the fade completes.
    const auto arrive = [source = audioSource, what, end = endVolume] {
        if (!source)
            return;
        source->SetVolume(end);
        if (what == Control::PauseLoop)
            source->Pause();
        else if (what == Control::StopLoop)
            source->Stop();
    };
    if (fadeDuration > 0) {
        mFade = Engine::Tweens::To([source] { return source->volume(); }, [source](float v) { source->SetVolume(v); },
                                   endVolume, fadeDuration)
                    .SetTarget(source)
                    .OnComplete(arrive);
    } else {
        arrive();
    }
    // The wait is the longer of fade and clip: a fade of 1 with a clip of 3 waits 3. A negative
    // fade counts as 0, and a looped clip adds nothing.
    mRemaining = std::max(fadeDuration, 0.0f);
    if (control == Control::PlayOnce && source->clip())
        mRemaining = std::max(mRemaining, source->clip()->length());
    if (!waitUntilFinished || mRemaining <= 0)
        Continue();
}

void ControlAudio::Tick(float deltaTime) {
    mRemaining -= deltaTime;
    if (mRemaining <= 0)
        Continue();
}

void ControlAudio::OnStopExecuting() { mFade.Kill(); }

void ControlAudio::OnReset() { mFade.Kill(); }

} // namespace Tessel
