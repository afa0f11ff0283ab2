/*
 * Runs one audio source for both the typing sound and the voice-over. Apart from a voice-over's
 * start, line events only set mTargetVolume, and Update moves the source's volume toward it frame
 * by frame. A playing voice-over keeps OnStart from replacing it. Awake must run first, as without
 * a source only the tap sound can play.
 */
#include "narrative/WriterAudio.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "narrative/MusicManager.h"
#include "ui/SFXSourceListener.h"

namespace Tessel {

namespace {

// A full fade from 0 to 1 takes 0.2 s.
constexpr float kVolumePerSecond = 5.0f;

} // namespace

// Copies the settings only; the source and playing state keep their defaults until the copy's own
// Awake.
WriterAudio::WriterAudio(const WriterAudio& other)
    : Cloneable(other), volume(other.volume), loop(other.loop), audioMode(other.audioMode),
      beepSounds(other.beepSounds), soundEffect(other.soundEffect), inputSound(other.inputSound) {}

void WriterAudio::Awake() {
    Engine::GameObject& object = gameObject();
    Engine::AudioSource* source = object.GetComponent<Engine::AudioSource>();
    if (!source) {
        source = &object.AddComponent<Engine::AudioSource>();
        source->playOnAwake = false;
    }
    source->SetVolume(0);
    mSource = Engine::Ref<Engine::AudioSource>(source);
    auto* listener = object.GetComponent<Talvorin::SFXSourceListener>();
    if (!listener) {
        listener = &object.AddComponent<Talvorin::SFXSourceListener>();
        listener->defaultCategory = Talvorin::SFXSourceListener::Category::SFX;
    }
}

void WriterAudio::Update() {
    Engine::AudioSource* source = mSource.Get();
    if (!source || source->volume() == mTargetVolume)
        return;
    const float step = kVolumePerSecond * Engine::Time::DeltaTime();
    const float now = source->volume();
    // Stops exactly on the target, so the equality test above can end the fade: from 0.95 toward
    // 1, a step of 0.1 gives 1.
    source->SetVolume(now < mTargetVolume ? std::min(mTargetVolume, now + step) : std::max(mTargetVolume, now - step));
}

void WriterAudio::OnStart(const std::string& clip) {
    Engine::AudioSource* source = mSource.Get();
    if (!source || IsPlayingVoiceover())
        return;
    // The flag outlasts a clip that ran out; left set, it would make the typing sound count as a
    // voice-over.
    mPlayingVoiceover = false;
    mTargetVolume = volume;
    mPlayBeeps = audioMode == AudioMode::Beeps;
    if (audioMode != AudioMode::SoundEffect)
        return;
    const std::string& path = clip.empty() ? soundEffect : clip;
    if (path.empty())
        return;
    source->SetClip(MusicManager::Clip(path));
    source->SetLoop(loop);
    source->Play();
}

void WriterAudio::OnGlyph() {
    Engine::AudioSource* source = mSource.Get();
    // Glyphs that arrive during a beep are silent, so beeps never cut each other off.
    if (!source || !mPlayBeeps || beepSounds.empty() || source->isPlaying() ||
        Engine::Time::ScaledTime() < mNextBeepTime)
        return;
    auto clip = MusicManager::Clip(beepSounds[std::size_t(Engine::Random::Range(0, int(beepSounds.size())))]);
    if (!clip)
        return;
    source->SetClip(clip);
    source->SetLoop(false);
    source->Play();
    mNextBeepTime = Engine::Time::ScaledTime() + clip->length();
}

// A voice-over keeps its volume through the line's pauses.
void WriterAudio::OnPause() {
    if (!IsPlayingVoiceover())
        mTargetVolume = 0;
}

void WriterAudio::OnResume() { mTargetVolume = volume; }

void WriterAudio::OnEnd(bool stopAudio) {
    mPlayBeeps = false;
    if (stopAudio && mSource) {
        mSource->Stop();
        mPlayingVoiceover = false;
    }
    // With stopAudio the flag is already cleared, so the target drops to 0. Without it, a
    // voice-over keeps its volume while a sound effect fades out but is not stopped.
    if (!IsPlayingVoiceover())
        mTargetVolume = 0;
}

void WriterAudio::PlayVoiceover(const std::string& clip) {
    Engine::AudioSource* source = mSource.Get();
    auto loaded = source ? MusicManager::Clip(clip) : nullptr;
    // A clip that fails to load leaves the current sound untouched.
    if (!loaded)
        return;
    mPlayBeeps = false;
    mPlayingVoiceover = true;
    mTargetVolume = volume;
    source->SetClip(std::move(loaded));
    source->SetLoop(false);
    // Set directly, so the first words are not lost in a fade.
    source->SetVolume(volume);
    source->Play();
}

bool WriterAudio::IsPlayingVoiceover() const { return mPlayingVoiceover && mSource && mSource->isPlaying(); }

void WriterAudio::OnInput() {
    if (!inputSound.empty())
        MusicManager::Instance().PlaySound(inputSound, volume);
}

} // namespace Tessel
