/*
 * Forwards sound calls to one process-wide backend, which EnsureOpen picks on the first Play and
 * Close drops again. Calls that arrive while none is chosen go to a separate idle silent backend,
 * so they need no null check and do not cause a device to be opened. After Close the next Play
 * chooses anew.
 */
#include "engine/audio/AudioDevice.h"

#include "engine/audio/AudioBackend.h"
#include "engine/core/Application.h"
#include "engine/core/ResetRegistry.h"

#include <memory>

namespace Engine::Detail {

namespace {

std::unique_ptr<AudioBackend>& Chosen() {
    static std::unique_ptr<AudioBackend> backend;
    return backend;
}

// Until a sound needs the device, nothing is chosen and nothing plays.
AudioBackend& Current() {
    static const auto idle = AudioBackend::CreateSilent();
    return Chosen() ? *Chosen() : *idle;
}

ResetRegistration gReset{"Engine.AudioDevice", [] { AudioDevice::Close(); }};

} // namespace

bool AudioDevice::EnsureOpen() {
    auto& backend = Chosen();
    if (!backend) {
        backend = Application::IsHeadless() ? AudioBackend::CreateSilent() : AudioBackend::CreateMixer();
        // The failed mixer is replaced, not left empty, so later sounds do not try to open it
        // again until Close has run.
        if (!backend->Open()) {
            backend = AudioBackend::CreateSilent();
            backend->Open();
        }
    }
    return !backend->IsSilent();
}

// Differs from HasTried when the silent backend was chosen: that counts as tried but not as open.
bool AudioDevice::IsOpen() { return Chosen() && !Chosen()->IsSilent(); }
bool AudioDevice::HasTried() { return Chosen() != nullptr; }

void AudioDevice::Close() {
    if (auto& backend = Chosen()) {
        backend->Close();
        backend.reset();
    }
}

int AudioDevice::Play(AudioClip& clip, float startSeconds, bool loop, float volume) {
    EnsureOpen();
    return Current().Play(clip, startSeconds, loop, volume);
}

void AudioDevice::Stop(int channel) { Current().Stop(channel); }
void AudioDevice::SetPaused(int channel, bool paused) { Current().SetPaused(channel, paused); }
void AudioDevice::SetVolume(int channel, float volume) { Current().SetVolume(channel, volume); }
bool AudioDevice::IsChannelPlaying(int channel) { return Current().IsChannelPlaying(channel); }
void AudioDevice::SetAllPaused(bool paused) { Current().SetAllPaused(paused); }
void AudioDevice::Housekeeping() { Current().Housekeeping(); }
void AudioDevice::FreeChunk(void* chunk) { AudioBackend::FreeNativeChunk(chunk); }

} // namespace Engine::Detail
