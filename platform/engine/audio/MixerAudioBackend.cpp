/*
 * Plays clips through SDL_mixer, with one mixer channel for each sound. A clip is decoded on its
 * first play and the chunk stays with the clip. Starting part-way makes a second chunk that points
 * into the first, and mSeekChunks holds it in the slot of its channel until the channel stops,
 * finishes or is reused. Open must succeed before Play, since decoding converts to the opened
 * device's format.
 */
#include "engine/audio/AudioBackend.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Engine::Detail {

namespace {

constexpr int kFirstChannels = 32;

// Returns the chunk cached in the clip, decoding it on first use. A failure is not cached, so each
// further play of that clip tries again and logs again.
Mix_Chunk* Decoded(AudioClip& clip) {
    if (!clip.nativeChunk) {
        SDL_RWops* rw = SDL_RWFromConstMem(clip.bytes().data(), static_cast<int>(clip.bytes().size()));
        // The 1 makes the mixer close rw, on failure too, so it is not freed here.
        Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
        if (!chunk) {
            Debug::LogError("Audio clip " + clip.name + " cannot be decoded: " + Mix_GetError());
            return nullptr;
        }
        clip.nativeChunk = chunk;
    }
    return static_cast<Mix_Chunk*>(clip.nativeChunk);
}

class MixerAudioBackend final : public AudioBackend {
public:
    ~MixerAudioBackend() override { Close(); }

    bool Open() override {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Debug::LogWarning(std::string("No audio device (") + SDL_GetError() + "): sound is off");
            return false;
        }
        if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            Debug::LogWarning(std::string("No audio device (") + Mix_GetError() + "): sound is off");
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        // The device may have opened with other values than those asked for, and seek offsets have
        // to be counted in the real ones.
        Mix_QuerySpec(&mFrequency, &mFormat, &mChannels);
        Mix_AllocateChannels(kFirstChannels);
        mSeekChunks.assign(kFirstChannels, nullptr);
        mOpen = true;
        return true;
    }

    // Channels are halted before their seek chunks are freed, as the mixer could still be reading
    // them. AudioDevice::Close calls this and then destroys the backend, whose destructor calls it
    // again; mOpen makes the second call do nothing.
    void Close() override {
        if (!mOpen)
            return;
        Mix_HaltChannel(-1);
        for (int c = 0; c < static_cast<int>(mSeekChunks.size()); ++c)
            FreeSeekChunk(c);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        mOpen = false;
    }

    bool IsSilent() const override { return false; }

    int Play(AudioClip& clip, float startSeconds, bool loop, float volume) override {
        Mix_Chunk* chunk = Decoded(clip);
        if (!chunk)
            return -1;
        Mix_Chunk* seek = nullptr;
        if (startSeconds > 0.0f) {
            // The mixer cannot seek a chunk: play a view of the same samples from the offset.
            Uint32 offset = static_cast<Uint32>(startSeconds * static_cast<float>(mFrequency)) *
                            static_cast<Uint32>(BytesPerFrame());
            // Cutting to whole frames before multiplying keeps the offset on a frame boundary: 1.5
            // seconds at 44100 Hz in 16-bit stereo are 66150 frames of 4 bytes, or 264600. A start
            // at or past the end gets no channel.
            if (offset >= chunk->alen)
                return -1;
            // The samples are not copied, so the clip's own chunk must outlive this one.
            seek = Mix_QuickLoad_RAW(chunk->abuf + offset, chunk->alen - offset);
        }
        // A looping seek plays the rest once; the loop restarts from the start only when
        // the source asks again (see AudioSource), which keeps loops exact on the device.
        int channel = Mix_PlayChannel(-1, seek ? seek : chunk, loop && !seek ? -1 : 0);
        // No channel was free: add 32 more, so 32 become 64, and try once again. mSeekChunks grows
        // along with them to keep one slot for each channel.
        if (channel < 0) {
            int more = static_cast<int>(mSeekChunks.size()) + kFirstChannels;
            Mix_AllocateChannels(more);
            mSeekChunks.resize(static_cast<std::size_t>(more), nullptr);
            channel = Mix_PlayChannel(-1, seek ? seek : chunk, loop && !seek ? -1 : 0);
        }
        // The seek chunk has no slot yet, so it would leak if it were not freed here.
        if (channel < 0) {
            if (seek)
                Mix_FreeChunk(seek);
            return -1;
        }
        // The slot may still hold the chunk of a sound that ended after the last Housekeeping; it
        // has to go before the slot is overwritten.
        FreeSeekChunk(channel);
        if (channel < static_cast<int>(mSeekChunks.size()))
            mSeekChunks[channel] = seek;
        // A mixer channel keeps the volume of its previous sound, so it is set for each new one.
        SetVolume(channel, volume);
        return channel;
    }

    void Stop(int channel) override {
        if (channel < 0)
            return;
        Mix_HaltChannel(channel);
        FreeSeekChunk(channel);
    }

    void SetPaused(int channel, bool paused) override {
        if (channel < 0)
            return;
        paused ? Mix_Pause(channel) : Mix_Resume(channel);
    }

    void SetVolume(int channel, float volume) override {
        if (channel < 0)
            return;
        // Adding 0.5 rounds to the nearest step: with a maximum of 128, 0.7 gives 89.6 and is set
        // as 90, not 89.
        Mix_Volume(channel, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f));
    }

    bool IsChannelPlaying(int channel) override { return channel >= 0 && Mix_Playing(channel) != 0; }

    void SetAllPaused(bool paused) override { paused ? Mix_Pause(-1) : Mix_Resume(-1); }

    // A paused channel still counts as playing for Mix_Playing, so its seek chunk is kept for the
    // resume.
    void Housekeeping() override {
        for (int c = 0; c < static_cast<int>(mSeekChunks.size()); ++c)
            if (mSeekChunks[c] && !Mix_Playing(c))
                FreeSeekChunk(c);
    }

private:
    int BytesPerFrame() const { return SDL_AUDIO_BITSIZE(mFormat) / 8 * mChannels; }

    void FreeSeekChunk(int channel) {
        if (channel >= 0 && channel < static_cast<int>(mSeekChunks.size()) && mSeekChunks[channel]) {
            Mix_FreeChunk(mSeekChunks[channel]);
            mSeekChunks[channel] = nullptr;
        }
    }

    bool mOpen = false;
    int mFrequency = 0;
    Uint16 mFormat = 0;
    int mChannels = 0;
    // A chunk made to start part-way through a clip, per mixer channel.
    std::vector<Mix_Chunk*> mSeekChunks;
};

} // namespace

std::unique_ptr<AudioBackend> AudioBackend::CreateMixer() { return std::make_unique<MixerAudioBackend>(); }

void AudioBackend::FreeNativeChunk(void* chunk) {
    if (chunk)
        Mix_FreeChunk(static_cast<Mix_Chunk*>(chunk));
}

} // namespace Engine::Detail
