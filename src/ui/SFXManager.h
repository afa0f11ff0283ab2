#pragma once
// The one sound front of the application: named sound effects, music and ambience played
// through the story's music manager, and per-category mute and volume over every registered
// source listener, following the player's three sound settings.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Subscription.h"
#include "ui/SFXSourceListener.h"

namespace Engine {
class GameObject;
class Scene;
} // namespace Engine

namespace Talvorin {

class SFXManager : public Engine::Cloneable<SFXManager> {
public:
    static constexpr const char* kListAsset = "Assets/appdata/Audio/SFXList.asset";

    struct SFXMetaData {
        std::string name;
        std::string audioClip; // content path
    };
    // Where sounds are played: the music manager, whose object holds the music, ambience and
    // sound-effect sources in that order. The narrative layer installs it.
    struct Playback {
        std::function<void(const std::string& clip, float volume)> playSound;
        std::function<void(const std::string& clip, bool loop, float fadeDuration, float startTime)> playMusic;
        std::function<void(const std::string& clip, bool loop, float volume)> playAmbience;
        std::function<void()> stopMusic;
        std::function<void()> stopAmbience;
        std::function<Engine::GameObject*()> musicObject;
    };
    static void SetPlayback(Playback playback);
    static Playback& GetPlayback();

    // The application's sound manager, while one exists.
    static SFXManager* Instance();

    std::vector<SFXMetaData> SFXList;

    SFXManager() = default;
    SFXManager(const SFXManager& other) : Cloneable(other), SFXList(other.SFXList) {}

    void Awake() override;
    void OnDestroy() override;

    bool MusicMute() const { return isMusicMuted; }
    bool SFXMute() const { return isSFXMuted; }
    bool AmbienceMute() const { return isAmbienceMuted; }

    void PlaySFX(const std::string& name);
    void PlaySFX(const std::string& clip, float volume);
    void PlayMusic(const std::string& clip, bool loop, float fadeDuration, float startTime);
    void PlayAmbience(const std::string& clip, bool loop, float volume);
    void StopMusic();
    void StopAmbience();

    void MuteSFX(bool mute);
    void MuteMusic(bool mute);
    void MuteAmbience(bool mute);
    void SetSFXVolume(float volume);
    void SetAmbienceVolume(float volume);
    // The duration has no effect: the volume is set at once.
    void SetMusicVolume(float volume, float duration);
    void MuteAudioSource(SFXSourceListener& listener, bool mute, SFXSourceListener::Category category);
    void SetAudioSourceVolume(SFXSourceListener& listener, float volume, SFXSourceListener::Category category);

    void RegisterAudioSource(SFXSourceListener& listener);
    void UnRegisterAudioSource(SFXSourceListener& listener);
    const std::vector<SFXSourceListener*>& Sources() const { return sources; }

    // The stored sound settings ("MusicToggle", "SoundToggle", "AmbienceToggle"; 1 on).
    void Setup();

private:
    void Mute(bool mute, SFXSourceListener::Category category);
    void SetVolume(float volume, SFXSourceListener::Category category);
    void OnSceneLoaded(Engine::Scene& scene);

    std::vector<SFXSourceListener*> sources;
    bool isMusicMuted = false;
    bool isSFXMuted = false;
    bool isAmbienceMuted = false;
    Engine::Subscription mSceneLoaded;
};

} // namespace Talvorin
