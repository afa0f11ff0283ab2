#include "engine/audio/AudioDevice.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Engine::Detail {

namespace {

constexpr int kFirstChannels = 32;

struct State {
    bool tried = false;
    bool open = false;
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    // A chunk made to start part-way through a clip, per mixer channel.
    std::vector<Mix_Chunk*> seekChunks;
};

State& S() {
    static State state;
    return state;
}

ResetRegistration gReset{"Engine.AudioDevice", [] { AudioDevice::Close(); }};

int BytesPerFrame() {
    auto& s = S();
    return SDL_AUDIO_BITSIZE(s.format) / 8 * s.channels;
}

void FreeSeekChunk(int channel) {
    auto& chunks = S().seekChunks;
    if (channel >= 0 && channel < static_cast<int>(chunks.size()) && chunks[channel]) {
        Mix_FreeChunk(chunks[channel]);
        chunks[channel] = nullptr;
    }
}

Mix_Chunk* Decoded(AudioClip& clip) {
    if (!clip.nativeChunk) {
        SDL_RWops* rw = SDL_RWFromConstMem(clip.bytes().data(), static_cast<int>(clip.bytes().size()));
        Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
        if (!chunk) {
            Debug::LogError("Audio clip " + clip.name + " cannot be decoded: " + Mix_GetError());
            return nullptr;
        }
        clip.nativeChunk = chunk;
    }
    return static_cast<Mix_Chunk*>(clip.nativeChunk);
}

} // namespace

bool AudioDevice::EnsureOpen() {
    auto& s = S();
    if (s.tried)
        return s.open;
    s.tried = true;
    if (Application::IsHeadless())
        return false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Debug::LogWarning(std::string("No audio device (") + SDL_GetError() + "): sound is off");
        return false;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Debug::LogWarning(std::string("No audio device (") + Mix_GetError() + "): sound is off");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_QuerySpec(&s.frequency, &s.format, &s.channels);
    Mix_AllocateChannels(kFirstChannels);
    s.seekChunks.assign(kFirstChannels, nullptr);
    s.open = true;
    return true;
}

bool AudioDevice::IsOpen() { return S().open; }
bool AudioDevice::HasTried() { return S().tried; }

void AudioDevice::Close() {
    auto& s = S();
    if (s.open) {
        Mix_HaltChannel(-1);
        for (int c = 0; c < static_cast<int>(s.seekChunks.size()); ++c)
            FreeSeekChunk(c);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    s = State{};
}

int AudioDevice::Play(AudioClip& clip, float startSeconds, bool loop, float volume) {
    if (!EnsureOpen())
        return -1;
    Mix_Chunk* chunk = Decoded(clip);
    if (!chunk)
        return -1;
    auto& s = S();
    Mix_Chunk* seek = nullptr;
    if (startSeconds > 0.0f) {
        // The mixer cannot seek a chunk: play a view of the same samples from the offset.
        Uint32 offset =
            static_cast<Uint32>(startSeconds * static_cast<float>(s.frequency)) * static_cast<Uint32>(BytesPerFrame());
        if (offset >= chunk->alen)
            return -1;
        seek = Mix_QuickLoad_RAW(chunk->abuf + offset, chunk->alen - offset);
    }
    // A looping seek plays the rest once; the loop restarts from the start only when
    // the source asks again (see AudioSource), which keeps loops exact on the device.
    int channel = Mix_PlayChannel(-1, seek ? seek : chunk, loop && !seek ? -1 : 0);
    if (channel < 0) {
        int more = static_cast<int>(s.seekChunks.size()) + kFirstChannels;
        Mix_AllocateChannels(more);
        s.seekChunks.resize(static_cast<std::size_t>(more), nullptr);
        channel = Mix_PlayChannel(-1, seek ? seek : chunk, loop && !seek ? -1 : 0);
    }
    if (channel < 0) {
        if (seek)
            Mix_FreeChunk(seek);
        return -1;
    }
    FreeSeekChunk(channel);
    if (channel < static_cast<int>(s.seekChunks.size()))
        s.seekChunks[channel] = seek;
    SetVolume(channel, volume);
    return channel;
}

void AudioDevice::Stop(int channel) {
    if (!S().open || channel < 0)
        return;
    Mix_HaltChannel(channel);
    FreeSeekChunk(channel);
}

void AudioDevice::SetPaused(int channel, bool paused) {
    if (!S().open || channel < 0)
        return;
    paused ? Mix_Pause(channel) : Mix_Resume(channel);
}

void AudioDevice::SetVolume(int channel, float volume) {
    if (!S().open || channel < 0)
        return;
    Mix_Volume(channel, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f));
}

bool AudioDevice::IsChannelPlaying(int channel) { return S().open && channel >= 0 && Mix_Playing(channel) != 0; }

void AudioDevice::SetAllPaused(bool paused) {
    if (!S().open)
        return;
    paused ? Mix_Pause(-1) : Mix_Resume(-1);
}

void AudioDevice::Housekeeping() {
    auto& s = S();
    if (!s.open)
        return;
    for (int c = 0; c < static_cast<int>(s.seekChunks.size()); ++c)
        if (s.seekChunks[c] && !Mix_Playing(c))
            FreeSeekChunk(c);
}

void AudioDevice::FreeChunk(void* chunk) {
    if (chunk)
        Mix_FreeChunk(static_cast<Mix_Chunk*>(chunk));
}

} // namespace Engine::Detail
