#pragma once
// Plays an AudioClip: volume, loop, mute, a play position and one-shots on top. Each
// playing source (the music one too) holds its own mixer channel; one-shots take any
// free channel. On the silent device a source behaves the same on the clock: isPlaying
// and time advance with real (unscaled) time and a clip that is not looping ends after
// its length.

#include "engine/core/Component.h"

#include <memory>

namespace Engine {

class AudioClip;

class AudioSource : public Cloneable<AudioSource> {
public:
    AudioSource() = default;
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return mClip; }
    // A new clip stops the current one.
    void SetClip(std::shared_ptr<AudioClip> clip);
    float volume() const { return mVolume; }
    void SetVolume(float volume);
    // Kept, not applied: the mixer plays every clip at its own rate.
    float pitch() const { return mPitch; }
    void SetPitch(float pitch) { mPitch = pitch; }
    bool loop() const { return mLoop; }
    void SetLoop(bool loop);
    bool mute() const { return mMute; }
    void SetMute(bool mute);
    bool playOnAwake = true;

    // Seconds into the clip.
    float time() const { return mTime; }
    void SetTime(float seconds);
    bool isPlaying() const { return mPlaying && !mPaused; }

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The frame loop's audio step (render phase): every playing source moves on.
    static void AdvanceAll(float unscaledDeltaTime);
    // The master volume changed.
    static void ApplyVolumeToAll();

private:
    void Advance(float dt);
    void StartChannel();
    void StopChannel();
    float EffectiveVolume() const;
    void Track(bool on);

    std::shared_ptr<AudioClip> mClip;
    float mVolume = 1.0f;
    float mPitch = 1.0f;
    bool mLoop = false;
    bool mMute = false;
    float mTime = 0.0f;
    bool mPlaying = false;
    bool mPaused = false;
    bool mTracked = false;
    int mChannel = -1;
};

} // namespace Engine
