// The sound front: named effects, the settings' mute per category over registered listeners,
// and the loose sound objects of loaded scenes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/io/PlayerPrefs.h"
#include "tests/harness/HeadlessApp.h"
#include "ui/SFXManager.h"

namespace {

using Talvorin::SFXManager;
using Talvorin::SFXSourceListener;
using Category = SFXSourceListener::Category;

// Replaces real playback with a recorder and builds the manager and its sources by hand, so the
// tests need no audio files or device.
class SFXManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        SFXManager::Playback playback;
        playback.playSound = [this](const std::string& clip, float volume) {
            // Stored as "clip@volume". std::to_string writes six decimals, so full volume reads
            // "1.000000".
            played.push_back(clip + "@" + std::to_string(volume));
        };
        SFXManager::SetPlayback(playback);
    }
    // Leaves Setup to the test, so that a stored preference can be written before it is read. The
    // list knows a single effect.
    SFXManager& Make() {
        auto& sound = Engine::GameObject::Create("SFXManager")->AddComponent<SFXManager>();
        sound.SFXList = {{"buttonClick", "Assets/Audio/SFX/buttonClick.wav"}};
        return sound;
    }
    // An object with `count` sources and a listener set up by `categories` (index -1: default).
    std::vector<Engine::AudioSource*> Sources(const char* name, int count,
                                              std::vector<std::pair<int, Category>> categories) {
        Engine::GameObject* object = Engine::GameObject::Create(name);
        for (int i = 0; i < count; ++i)
            object->AddComponent<Engine::AudioSource>();
        auto& listener = object->AddComponent<SFXSourceListener>();
        // Categories are set before the listener's first frame, because it registers when it
        // starts and needs them by then. Sources that are not listed keep no category.
        for (const auto& [index, category] : categories)
            listener.SetSourceCategory(index, category);
        // The sources come back in component order, so a position in this vector is the same index
        // that SetSourceCategory takes.
        return object->GetComponents<Engine::AudioSource>();
    }

    Testing::HeadlessApp app;
    std::vector<std::string> played;
};

TEST_F(SFXManagerTest, AStoredMusicSettingOffMutesMusicRegisteredLaterUntilTheToggleFlips) {
    // Has to be stored before Setup, which takes the mute from it.
    Engine::PlayerPrefs::SetInt("MusicToggle", 0);
    SFXManager& sound = Make();
    sound.Setup();
    const auto first = Sources("Theme", 1, {{-1, Category::MUSIC}});
    const auto effects = Sources("Clicks", 1, {{-1, Category::SFX}});
    app.StepFrames(1); // listeners register when they start
    // Registers after the mute was applied, so the manager must remember the state and pass it on
    // to newcomers, not just mute the sources it knew at the time.
    const auto second = Sources("Night", 1, {{-1, Category::MUSIC}});
    app.StepFrames(1);
    EXPECT_TRUE(first[0]->mute());
    EXPECT_TRUE(second[0]->mute());
    EXPECT_FALSE(effects[0]->mute());

    // A sequence that silences music and restores what it read leaves the setting's mute.
    const bool was = sound.MusicMute();
    sound.MuteMusic(true);
    sound.MuteMusic(was);
    EXPECT_TRUE(second[0]->mute());

    sound.MuteMusic(false);
    EXPECT_FALSE(first[0]->mute());
    EXPECT_FALSE(second[0]->mute());
}

TEST_F(SFXManagerTest, ASourceWithoutACategoryIsLoggedAndNeverTouched) {
    SFXManager& sound = Make();
    // Two sources, but only index 0 gets a category. The other one is reported under the object's
    // name.
    const auto sources = Sources("Mixed", 2, {{0, Category::MUSIC}});
    app.StepFrames(1);
    EXPECT_TRUE(
        app.Logs().Contains("Category must be set before registering audio source listener with SFXManager! Mixed"));
    // Counts listeners, not audio sources: both sources on the object share one entry.
    ASSERT_EQ(sound.Sources().size(), 1u);
    // Muting both categories would reach the second source if it had been filed under either of
    // them.
    sound.MuteMusic(true);
    sound.MuteSFX(true);
    EXPECT_TRUE(sources[0]->mute());
    EXPECT_FALSE(sources[1]->mute());
    // Registering a listener twice is logged and leaves the list as it was, so no source is
    // handled twice.
    sound.RegisterAudioSource(*sound.Sources().front());
    EXPECT_TRUE(app.Logs().Contains("SFXSourceListener was already registered!!!!"));
    EXPECT_EQ(sound.Sources().size(), 1u);
}

TEST_F(SFXManagerTest, NamedEffectsMatchExactlyAndPlayOnTheEffectSourceAtFullVolume) {
    SFXManager& sound = Make();
    sound.PlaySFX("buttonClick");
    // Differs only in its first letter, which is enough to miss. It is logged, and nothing is
    // added to `played`.
    sound.PlaySFX("ButtonClick");
    EXPECT_EQ(played, std::vector<std::string>{"Assets/Audio/SFX/buttonClick.wav@1.000000"});
    EXPECT_TRUE(app.Logs().Contains("SFX with name: ButtonClick not found!!!"));
}

TEST_F(SFXManagerTest, ALoadedSceneGivesOneOfTwoSameNamedSoundObjectsAListener) {
    // The manager has to exist before the scene event is raised, since it is the one that reacts
    // to it.
    Make();
    for (const char* name : {"btn sfx", "btn sfx", "BGM", "Unrelated"})
        Engine::GameObject::Create(name)->AddComponent<Engine::AudioSource>();
    // The objects were created directly and not by a scene load, so the event is raised by hand.
    Engine::SceneManager::sceneLoaded().Invoke(Engine::SceneManager::GetActiveScene());
    const auto listeners = Engine::GameObject::FindObjectsOfType<SFXSourceListener>();
    ASSERT_EQ(listeners.size(), 2u);
    std::vector<std::string> named;
    // Joins the object's name with the number of its category, so one comparison covers both who
    // got a listener and how it was classed.
    for (const SFXSourceListener* listener : listeners)
        named.push_back(listener->gameObject().name() + ":" + std::to_string(int(listener->GetSourceCategory(0))));
    // Sorted because the order of the found objects does not matter. Upper case sorts before lower
    // case, so BGM comes first.
    std::sort(named.begin(), named.end());
    EXPECT_EQ(named, (std::vector<std::string>{"BGM:2", "btn sfx:1"}));
}

} // namespace
