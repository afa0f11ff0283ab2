#pragma once
// The story's music, ambience and one-shot sounds: three sources on the engine singleton's
// object, kept across scenes. Clips are named by content path; the game resolves them from the
// loaded bundles (SetClipSource), a bare run gets silent clips of one second.

#include <functional>
#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace Engine {
class AudioClip;
} // namespace Engine

namespace Tessel {

class MusicManager : public Engine::Cloneable<MusicManager> {
public:
    using ClipSource = std::function<std::shared_ptr<Engine::AudioClip>(const std::string& path)>;
    static void SetClipSource(ClipSource source);
    static std::shared_ptr<Engine::AudioClip> Clip(const std::string& path);

    // The singleton's manager, made on first use ("TesselManager", kept across scene loads).
    static MusicManager& Instance();

    void Awake() override;

    void PlayMusic(const std::string& clip, bool loop, float fadeDuration, float atTime);
    void StopMusic();
    void PlaySound(const std::string& clip, float volume);
    void PlayAmbianceSound(const std::string& clip, bool loop, float volume);
    void StopAmbiance();
    // Music and ambience together; duration 0 sets at once. `done` runs at the end.
    void SetAudioVolume(float volume, float duration, std::function<void()> done);
    void SetAudioPitch(float pitch, float duration, std::function<void()> done);

    Engine::AudioSource& Music() const { return *mMusic; }
    Engine::AudioSource& Ambiance() const { return *mAmbiance; }
    Engine::AudioSource& SoundEffect() const { return *mSoundEffect; }
    const std::string& MusicClipPath() const { return mMusicPath; }
    const std::string& AmbianceClipPath() const { return mAmbiancePath; }

private:
    void KillMusicFade();
    // Both sources from `from` to `to` over the duration (at once for 0), then `done`.
    void TweenBoth(float from, float to, float duration, void (Engine::AudioSource::*set)(float),
                   std::function<void()> done);

    Engine::Ref<Engine::AudioSource> mMusic;
    Engine::Ref<Engine::AudioSource> mAmbiance;
    Engine::Ref<Engine::AudioSource> mSoundEffect;
    std::string mMusicPath;
    std::string mAmbiancePath;
    Engine::Tween mMusicFadeInTween;
    float mAfterTweenMusicVolume = -1; // below 0: none remembered
};

} // namespace Tessel
