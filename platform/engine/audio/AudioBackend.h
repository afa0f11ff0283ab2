#pragma once
// Inside the audio module: what plays the sources' sounds. The SDL mixer plays them; the silent
// backend (headless runs, or no audio device) plays nothing and every call on it does nothing,
// so sources keep their logical state (playing, time) on the clock alone. The device picks one
// when the first sound needs it, as the display picks its backend when it starts.

#include <memory>

namespace Engine {

class AudioClip;

namespace Detail {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // False when no device could be opened (logged once).
    virtual bool Open() = 0;
    virtual void Close() {}
    virtual bool IsSilent() const = 0;

    // A channel playing the clip from `startSeconds`, or -1 (silent, decode failure).
    virtual int Play(AudioClip& clip, float startSeconds, bool loop, float volume) = 0;
    virtual void Stop(int channel) = 0;
    virtual void SetPaused(int channel, bool paused) = 0;
    virtual void SetVolume(int channel, float volume) = 0;
    virtual bool IsChannelPlaying(int channel) = 0;
    virtual void SetAllPaused(bool paused) = 0;
    // Frees the seek buffers of channels that finished.
    virtual void Housekeeping() = 0;

    // A clip's decoded sound, whichever backend is current now.
    static void FreeNativeChunk(void* chunk);

    static std::unique_ptr<AudioBackend> CreateSilent();
    static std::unique_ptr<AudioBackend> CreateMixer();
};

} // namespace Detail
} // namespace Engine
