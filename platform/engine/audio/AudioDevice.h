#pragma once
// Inside the audio module: the device the sources play on. The first sound chooses its
// backend (AudioBackend.h): the silent one for a headless run, else the SDL mixer, or the
// silent one when the mixer cannot open (logged once).

namespace Engine {

class AudioClip;

namespace Detail {

class AudioDevice {
public:
    // Chooses and opens the backend once; false: silent.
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
