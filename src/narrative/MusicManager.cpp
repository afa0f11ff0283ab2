/*
 * Plays the story's music, ambience and one-shot sounds through three audio sources held by one
 * component, which is made on the first request for it. Paths become clips through a replaceable
 * source, with a silent clip standing in when that gives none. A change of music can first fade
 * the old clip out; the volume from before the fade is remembered so that an interrupted or
 * finished fade can put it back. Volume and pitch changes drive music and ambience together.
 */
#include "narrative/MusicManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/ResetRegistry.h"
#include "engine/tween/Tweens.h"
#include "narrative/TesselManager.h"

namespace Tessel {

namespace {

struct Shared {
    MusicManager::ClipSource source;
    Engine::Ref<MusicManager> instance;
};

Shared& Statics() {
    static Shared shared;
    static const Engine::ResetRegistration reset{"Tessel::MusicManager", [] { shared = Shared{}; }};
    return shared;
}

} // namespace

void MusicManager::SetClipSource(ClipSource source) { Statics().source = std::move(source); }

std::shared_ptr<Engine::AudioClip> MusicManager::Clip(const std::string& path) {
    if (path.empty())
        return nullptr;
    // A source that returns null falls through to the silent clip, so a non-empty path still gets
    // one; only an empty path yields null.
    if (Statics().source) {
        if (auto clip = Statics().source(path))
            return clip;
    }
    return Engine::AudioClip::Silent(1.0f, path);
}

MusicManager& MusicManager::Instance() {
    Shared& s = Statics();
    if (!s.instance) {
        s.instance = Engine::Ref<MusicManager>(&TesselManager::Object().AddComponent<MusicManager>());
    }
    return *s.instance;
}

void MusicManager::Awake() {
    // On its own object, in this order: the sound settings' listener takes them by index.
    const auto source = [this] {
        auto& audio = gameObject().AddComponent<Engine::AudioSource>();
        audio.playOnAwake = false;
        return Engine::Ref<Engine::AudioSource>(&audio);
    };
    mMusic = source();
    mMusic->SetLoop(true);
    mAmbiance = source();
    mSoundEffect = source();
}

// A fade killed midway leaves the source at a lowered volume, so the remembered one is put back: a
// fade from 0.8 stopped at 0.3 returns to 0.8. The marker for "none" is -1 because 0 is a valid
// volume.
void MusicManager::KillMusicFade() {
    if (mMusicFadeInTween.IsActive()) {
        mMusicFadeInTween.Kill();
        if (mAfterTweenMusicVolume >= 0)
            mMusic->SetVolume(mAfterTweenMusicVolume);
    }
    mAfterTweenMusicVolume = -1;
}

void MusicManager::PlayMusic(const std::string& clip, bool loop, float fadeDuration, float atTime) {
    if (!mMusic)
        return;
    if (mMusicPath == clip && mMusic->clip()) {
        if (!mMusic->isPlaying())
            mMusic->Play();
        return;
    }
    // Must come before the volume is read below, or a second fade would remember a half-faded
    // level as the normal one.
    KillMusicFade();
    const auto start = [this, clip, loop, atTime] {
        mMusicPath = clip;
        mMusic->SetClip(Clip(clip));
        mMusic->SetLoop(loop);
        mMusic->SetTime(atTime);
        mMusic->Play();
    };
    if (fadeDuration <= 0) {
        start();
        return;
    }
    mAfterTweenMusicVolume = mMusic->volume();
    Engine::AudioSource* music = mMusic.Get();
    // Only the old clip fades. At 0 the volume is restored first, then the new clip starts at full
    // level.
    mMusicFadeInTween = Engine::Tweens::To([music] { return music->volume(); },
                                           [music](float v) { music->SetVolume(v); }, 0.0f, fadeDuration)
                            .OnComplete([this, start] {
                                mMusic->SetVolume(mAfterTweenMusicVolume >= 0 ? mAfterTweenMusicVolume : 1.0f);
                                mAfterTweenMusicVolume = -1;
                                start();
                            });
}

void MusicManager::StopMusic() {
    // Also drops the clip waiting for the fade to end, which would otherwise start after the stop.
    KillMusicFade();
    if (mMusic)
        mMusic->Stop();
}

void MusicManager::PlaySound(const std::string& clip, float volume) {
    if (mSoundEffect)
        mSoundEffect->PlayOneShot(Clip(clip), volume);
}

void MusicManager::PlayAmbianceSound(const std::string& clip, bool loop, float volume) {
    if (!mAmbiance)
        return;
    mAmbiancePath = clip;
    mAmbiance->SetLoop(loop);
    mAmbiance->SetClip(Clip(clip));
    mAmbiance->SetVolume(volume);
    mAmbiance->Play();
}

void MusicManager::StopAmbiance() {
    if (mAmbiance)
        mAmbiance->Stop();
}

void MusicManager::TweenBoth(float from, float to, float duration, void (Engine::AudioSource::*set)(float),
                             std::function<void()> done) {
    Engine::AudioSource* music = mMusic.Get();
    Engine::AudioSource* ambiance = mAmbiance.Get();
    if (duration <= 0) {
        (music->*set)(to);
        (ambiance->*set)(to);
        if (done)
            done();
        return;
    }
    // Both sources receive the same value at each step, and the callers take `from` from the music
    // source.
    Engine::Tweens::Virtual(from, to, duration, [music, ambiance, set](float v) {
        (music->*set)(v);
        (ambiance->*set)(v);
    }).OnComplete([done] {
        if (done)
            done();
    });
}

void MusicManager::SetAudioVolume(float volume, float duration, std::function<void()> done) {
    TweenBoth(mMusic->volume(), volume, duration, &Engine::AudioSource::SetVolume, std::move(done));
}

void MusicManager::SetAudioPitch(float pitch, float duration, std::function<void()> done) {
    TweenBoth(mMusic->pitch(), pitch, duration, &Engine::AudioSource::SetPitch, std::move(done));
}

} // namespace Tessel
