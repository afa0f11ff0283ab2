#pragma once
// Inside the audio module: the mixer device, or the silent one. Headless runs never
// open a device; a window run opens SDL_mixer on the first sound and, when that fails,
// logs once and stays silent. Every call on a silent device does nothing, so sources
// keep their logical state (playing, time) on the clock alone.

namespace Engine {

class AudioClip;

namespace Detail {

class AudioDevice {
public:
    // Tries to open the mixer once (never when headless); false: silent.
    static bool EnsureOpen();
    static bool IsOpen();
    static bool HasTried();
    static void Close();

    // A channel playing the clip from `startSeconds`, or -1 (silent device, decode failure).
    static int Play(AudioClip& clip, float startSeconds, bool loop, float volume);
    static void Stop(int channel);
    static void SetPaused(int channel, bool paused);
    static void SetVolume(int channel, float volume);
    static bool IsChannelPlaying(int channel);
    static void SetAllPaused(bool paused);
    // Frees the seek buffers of channels that finished.
    static void Housekeeping();
    static void FreeChunk(void* chunk);
};

} // namespace Detail
} // namespace Engine
