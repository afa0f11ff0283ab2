/*
 * Sends sounds to the installed playback functions and keeps mute and volume in step over the
 * registered source listeners. The instance and the playback are shared statics, so the playback
 * can be set before a manager exists, and it should be in place before Awake, which reads the
 * music object once. Playing goes straight to the playback functions, while muting and volume go
 * through the listeners to their audio sources. Each loaded scene has its known sound objects
 * fitted with listeners, which register themselves later.
 */
#include "ui/SFXManager.h"

#include <algorithm>
#include <array>

#include <nlohmann/json.hpp>

#include "core/app/PlayerPrefConst.h"
#include "core/bundles/AssetBundleMan.h"
#include "engine/core/GameObject.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/io/PlayerPrefs.h"
#include "foundation/Logger.h"

namespace Talvorin {

namespace {

using Category = SFXSourceListener::Category;

struct Shared {
    SFXManager* instance = nullptr;
    SFXManager::Playback playback;
};

Shared& Statics() {
    static Shared shared;
    // Registered on first use; a reset drops both the instance and the playback, so the playback
    // must then be installed again.
    static const Engine::ResetRegistration reset{"Talvorin::SFXManager", [] { shared = Shared{}; }};
    return shared;
}

// Loose sound objects of the scenes, by the names their scenes give them.
constexpr std::array<const char*, 6> kSfxObjectNames = {"button sfx", "btn sfx",    "ui sfx",
                                                        "SFX",        "boop audio", "btn audio"};
constexpr const char* kMusicObjectName = "BGM";

} // namespace

struct SFXListAsset {
    std::vector<SFXManager::SFXMetaData> SFXList;
};

inline void from_json(const nlohmann::json& json, SFXListAsset& asset) {
    for (const auto& entry : json.value("SFXList", nlohmann::json::array())) {
        SFXManager::SFXMetaData data;
        data.name = entry.value("name", std::string());
        // An entry without a clip object is still kept, with an empty path.
        if (const auto clip = entry.find("audioClip"); clip != entry.end() && clip->is_object())
            data.audioClip = clip->value("mName", std::string());
        asset.SFXList.push_back(std::move(data));
    }
}

void SFXManager::SetPlayback(Playback playback) { Statics().playback = std::move(playback); }
SFXManager::Playback& SFXManager::GetPlayback() { return Statics().playback; }
SFXManager* SFXManager::Instance() { return Statics().instance; }

void SFXManager::Awake() {
    // Set before the listener below registers, because Register finds the manager through
    // Instance().
    Statics().instance = this;
    // A list that is already filled, such as one copied from another manager, is not loaded again.
    if (SFXList.empty()) {
        if (auto list = AssetBundleMan::LoadAsset<SFXListAsset>(kListAsset))
            SFXList = list->SFXList;
    }
    const Playback& playback = GetPlayback();
    if (Engine::GameObject* music = playback.musicObject ? playback.musicObject() : nullptr) {
        // The indices follow the source order of the music object: music, ambience, effects. They
        // are set before Register, which checks that every source has a category.
        auto& listener = music->AddComponent<SFXSourceListener>();
        listener.SetSourceCategory(0, Category::MUSIC);
        listener.SetSourceCategory(1, Category::AMBIENCE);
        listener.SetSourceCategory(2, Category::SFX);
        listener.Register();
    }
    mSceneLoaded = Engine::SceneManager::sceneLoaded().Listen([this](Engine::Scene& scene) { OnSceneLoaded(scene); });
}

void SFXManager::OnDestroy() {
    // If a later manager has taken over, destroying this one must leave that instance in place.
    if (Statics().instance == this)
        Statics().instance = nullptr;
}

void SFXManager::OnSceneLoaded(Engine::Scene&) {
    const auto listen = [this](const char* name, Category category) {
        Engine::GameObject* object = Engine::GameObject::Find(name);
        // Takes only an object with exactly this name, and never the manager's own object.
        if (!object || object == &gameObject() || object->name() != name)
            return;
        // The index -1 sets the default, so all sources of the object share the category.
        // Registration follows in the listener's Start.
        object->AddComponent<SFXSourceListener>().SetSourceCategory(-1, category);
    };
    for (const char* name : kSfxObjectNames)
        listen(name, Category::SFX);
    listen(kMusicObjectName, Category::MUSIC);
}

// Looks the name up in SFXList and plays its clip at full volume; the first match wins, and an
// unknown name is only logged.
void SFXManager::PlaySFX(const std::string& name) {
    const auto it =
        std::find_if(SFXList.begin(), SFXList.end(), [&](const SFXMetaData& data) { return data.name == name; });
    if (it == SFXList.end()) {
        Logger::LogError("SFX with name: " + name + " not found!!!");
        return;
    }
    PlaySFX(it->audioClip, 1);
}

void SFXManager::PlaySFX(const std::string& clip, float volume) {
    // Playback functions are optional: one that was not installed makes its call do nothing.
    if (const auto& play = GetPlayback().playSound)
        play(clip, volume);
}

void SFXManager::PlayMusic(const std::string& clip, bool loop, float fadeDuration, float startTime) {
    if (const auto& play = GetPlayback().playMusic)
        play(clip, loop, fadeDuration, startTime);
}

void SFXManager::PlayAmbience(const std::string& clip, bool loop, float volume) {
    if (const auto& play = GetPlayback().playAmbience)
        play(clip, loop, volume);
}

void SFXManager::StopMusic() {
    if (const auto& stop = GetPlayback().stopMusic)
        stop();
}

void SFXManager::StopAmbience() {
    if (const auto& stop = GetPlayback().stopAmbience)
        stop();
}

void SFXManager::Mute(bool mute, Category category) {
    for (SFXSourceListener* listener : sources)
        listener->Mute(mute, category);
}

// Reaches only the listeners registered at this moment; unlike the mute flags, the volume is not
// kept for later ones.
void SFXManager::SetVolume(float volume, Category category) {
    for (SFXSourceListener* listener : sources)
        listener->SetVolume(volume, category);
}

void SFXManager::MuteSFX(bool mute) {
    // Kept so that RegisterAudioSource can apply it to listeners that come later.
    isSFXMuted = mute;
    Mute(mute, Category::SFX);
}

void SFXManager::MuteMusic(bool mute) {
    isMusicMuted = mute;
    Mute(mute, Category::MUSIC);
}

void SFXManager::MuteAmbience(bool mute) {
    isAmbienceMuted = mute;
    Mute(mute, Category::AMBIENCE);
}

void SFXManager::SetSFXVolume(float volume) { SetVolume(volume, Category::SFX); }
void SFXManager::SetAmbienceVolume(float volume) { SetVolume(volume, Category::AMBIENCE); }
void SFXManager::SetMusicVolume(float volume, float) { SetVolume(volume, Category::MUSIC); }

void SFXManager::MuteAudioSource(SFXSourceListener& listener, bool mute, Category category) {
    listener.Mute(mute, category);
}

void SFXManager::SetAudioSourceVolume(SFXSourceListener& listener, float volume, Category category) {
    listener.SetVolume(volume, category);
}

void SFXManager::RegisterAudioSource(SFXSourceListener& listener) {
    // A second entry would make every mute and volume call reach the listener twice.
    if (std::find(sources.begin(), sources.end(), &listener) != sources.end()) {
        Logger::LogWarning("SFXSourceListener was already registered!!!!");
        return;
    }
    // The list holds plain pointers, so a listener must unregister before it goes away; its
    // OnDestroy does so.
    sources.push_back(&listener);
    listener.Mute(isSFXMuted, Category::SFX);
    listener.Mute(isMusicMuted, Category::MUSIC);
    listener.Mute(isAmbienceMuted, Category::AMBIENCE);
}

void SFXManager::UnRegisterAudioSource(SFXSourceListener& listener) {
    const auto it = std::find(sources.begin(), sources.end(), &listener);
    if (it == sources.end()) {
        Logger::LogWarning("SFXSourceListener was never registered!!!!");
        return;
    }
    sources.erase(it);
}

void SFXManager::Setup() {
    // A setting never stored counts as on. Only 1 is on, so a stored 0 mutes the category.
    const auto on = [](std::string_view key) { return Engine::PlayerPrefs::GetInt(key, 1) == 1; };
    MuteMusic(!on(PlayerPrefConst::PREF_MUSIC_TOGGLE));
    MuteSFX(!on(PlayerPrefConst::PREF_SOUND_TOGGLE));
    MuteAmbience(!on(PlayerPrefConst::PREF_AMBIENCE_TOGGLE));
}

} // namespace Talvorin
