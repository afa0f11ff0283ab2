/*
 * Keeps each source's play state on the frame clock and mirrors it on a device channel when there
 * is one. Play and Stop add and remove the source in a shared list, which the render hook advances
 * with unscaled time unless the listener is paused. The clock, not the device, decides when a clip
 * has ended, so a channel of -1 changes nothing in that logic.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/Mathf.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Engine {

namespace {

std::vector<AudioSource*>& Playing() {
    static std::vector<AudioSource*> sources;
    return sources;
}

ResetRegistration gReset{"Engine.AudioSource", [] { Playing().clear(); }};

int gHook = FrameHooks::Add(
    FramePhase::Render,
    [] {
        if (!AudioListener::pause())
            AudioSource::AdvanceAll(Time::UnscaledDeltaTime());
        Detail::AudioDevice::Housekeeping();
    },
    100);

} // namespace

// Copies the settings and shares the clip, but leaves play state, time, list entry and channel at
// their defaults. With a shared channel number, stopping one source would silence the other.
AudioSource::AudioSource(const AudioSource& other)
    : Cloneable(other), playOnAwake(other.playOnAwake), mClip(other.mClip), mVolume(other.mVolume),
      mPitch(other.mPitch), mLoop(other.mLoop), mMute(other.mMute) {}

AudioSource::~AudioSource() {
    StopChannel();
    Track(false);
}

// The flag keeps a source from being listed twice. The list holds raw pointers, so the destructor
// must take the source out.
void AudioSource::Track(bool on) {
    if (on == mTracked)
        return;
    mTracked = on;
    auto& list = Playing();
    if (on)
        list.push_back(this);
    else
        std::erase(list, this);
}

float AudioSource::EffectiveVolume() const { return mMute ? 0.0f : mVolume * AudioListener::volume(); }

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == mClip)
        return;
    Stop();
    mClip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    mVolume = Mathf::Clamp01(volume);
    Detail::AudioDevice::SetVolume(mChannel, EffectiveVolume());
}

void AudioSource::SetLoop(bool loop) {
    if (loop == mLoop)
        return;
    mLoop = loop;
    // The device channel was started with the old loop setting.
    if (mPlaying)
        StartChannel();
}

void AudioSource::SetMute(bool mute) {
    mMute = mute;
    Detail::AudioDevice::SetVolume(mChannel, EffectiveVolume());
}

// Clamped to the clip: 5 seconds on a 2-second clip becomes 2, and without a clip the time is 0.
void AudioSource::SetTime(float seconds) {
    float length = mClip ? mClip->length() : 0.0f;
    mTime = Mathf::Clamp(seconds, 0.0f, length);
    if (mPlaying)
        StartChannel();
}

// A playing source restarts from 0, while a paused or stopped one starts at mTime, which SetTime
// may have set beforehand. A time already at the end goes back to 0. mPaused must be cleared
// before StartChannel, which starts nothing for a paused source.
void AudioSource::Play() {
    if (!mClip)
        return;
    if (mPlaying && !mPaused)
        mTime = 0.0f; // playing again restarts
    mPlaying = true;
    mPaused = false;
    if (mClip->length() > 0.0f && mTime >= mClip->length())
        mTime = 0.0f;
    StartChannel();
    Track(true);
}

void AudioSource::Stop() {
    mPlaying = false;
    mPaused = false;
    mTime = 0.0f;
    StopChannel();
    Track(false);
}

void AudioSource::Pause() {
    if (!mPlaying || mPaused)
        return;
    mPaused = true;
    Detail::AudioDevice::SetPaused(mChannel, true);
}

void AudioSource::UnPause() {
    if (!mPlaying || !mPaused)
        return;
    mPaused = false;
    Detail::AudioDevice::SetPaused(mChannel, false);
}

// The channel is not remembered, so the volume is fixed at the start and a later Stop, SetVolume
// or SetMute on the source does not reach the sound.
void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    if (!clip || mMute)
        return;
    Detail::AudioDevice::Play(*clip, 0.0f, false, mVolume * volumeScale * AudioListener::volume());
}

void AudioSource::StartChannel() {
    StopChannel();
    if (mClip && !mPaused)
        mChannel = Detail::AudioDevice::Play(*mClip, mTime, mLoop, EffectiveVolume());
}

void AudioSource::StopChannel() {
    if (mChannel >= 0) {
        Detail::AudioDevice::Stop(mChannel);
        mChannel = -1;
    }
}

void AudioSource::Advance(float dt) {
    if (!mPlaying || mPaused || !mClip)
        return;
    float length = mClip->length();
    mTime += dt;
    if (mTime < length)
        return;
    // A looping clip of length 0 falls through to Stop, since fmod by 0 gives no usable time.
    // Otherwise the overshoot is kept: 2.1 seconds in a 2-second clip becomes 0.1.
    if (mLoop && length > 0.0f) {
        mTime = std::fmod(mTime, length);
        // A channel started part-way plays the rest once: start the loop proper.
        if (!Detail::AudioDevice::IsChannelPlaying(mChannel))
            StartChannel();
        return;
    }
    Stop();
}

void AudioSource::AdvanceAll(float unscaledDeltaTime) {
    // Backwards: a source that ends leaves the list.
    auto& list = Playing();
    // With A, B and C listed, B ending at index 1 moves C into its place, and the next index is
    // still A, so no source is skipped or advanced twice.
    for (std::size_t i = list.size(); i-- > 0;)
        if (i < list.size())
            list[i]->Advance(unscaledDeltaTime);
}

// Sources outside the list need no update, because StartChannel works out the volume afresh.
void AudioSource::ApplyVolumeToAll() {
    for (AudioSource* s : Playing())
        Detail::AudioDevice::SetVolume(s->mChannel, s->EffectiveVolume());
}

void AudioSource::OnEnable() {
    if (playOnAwake && mClip && !mPlaying)
        Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

} // namespace Engine
