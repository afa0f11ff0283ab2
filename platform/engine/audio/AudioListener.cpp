/*
 * Holds the master volume and the pause flag in one process-wide state that the registered reset
 * puts back to its defaults. SetVolume stores the clamped value before calling
 * AudioSource::ApplyVolumeToAll, because the sources read it back through volume().
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Mathf.h"
#include "engine/core/ResetRegistry.h"

namespace Engine {

namespace {

struct State {
    float volume = 1.0f;
    bool paused = false;
};

State& S() {
    static State state;
    return state;
}

ResetRegistration gReset{"Engine.AudioListener", [] { S() = State{}; }};

} // namespace

float AudioListener::volume() { return S().volume; }

void AudioListener::SetVolume(float volume) {
    S().volume = Mathf::Clamp01(volume);
    AudioSource::ApplyVolumeToAll();
}

bool AudioListener::pause() { return S().paused; }

void AudioListener::SetPause(bool paused) {
    S().paused = paused;
    Detail::AudioDevice::SetAllPaused(paused);
}

} // namespace Engine
