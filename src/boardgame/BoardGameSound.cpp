/*
 * Finds the board game's clip names in its data asset and passes them to the sound manager. Effect
 * and Music both go through one check that turns an empty name or a missing manager into silence.
 * Music by audio kind looks the name up in the data first.
 */
#include "boardgame/BoardGameSound.h"

#include <nlohmann/json.hpp>

#include "core/bundles/AssetBundleMan.h"
#include "foundation/Logger.h"
#include "ui/MenuMusic.h"
#include "ui/SFXManager.h"

namespace Talvorin {

namespace {

constexpr const char* kDataAsset = "Assets/Content/BoardGame/BoardGameData.asset";

// True promises both a clip name and a live manager, so callers use the instance without a test of
// their own. An empty name is logged, a missing manager is not.
bool Usable(const std::string& clip, const char* what) {
    if (clip.empty()) {
        Logger::LogWarning(std::string("BoardGame: no ") + what + " clip; playing nothing");
        return false;
    }
    return SFXManager::Instance() != nullptr;
}

} // namespace

struct BoardGameDataAsset {
    BoardGameData data;
};

// A key that is absent or not an object leaves the field at its default. An object without mName
// sets it to an empty string instead, which later plays nothing.
inline void from_json(const nlohmann::json& json, BoardGameDataAsset& asset) {
    if (!json.is_object()) {
        return;
    }
    const auto read = [&json](const char* key, std::string& field) {
        const auto it = json.find(key);
        if (it != json.end() && it->is_object()) {
            field = it->value("mName", std::string());
        }
    };
    BoardGameData& d = asset.data;
    read("daySprite", d.daySprite);
    read("nightSprite", d.nightSprite);
    read("introClip", d.introClip);
    read("playClip", d.playClip);
    read("endingClip", d.endingClip);
    read("nightClip", d.nightClip);
    read("bumpClip", d.bumpClip);
    read("whooshClip", d.whooshClip);
    read("buttonClip", d.buttonClip);
    read("worldturnClip", d.worldturnClip);
    read("loseClip", d.loseClip);
    read("winClip", d.winClip);
    read("spacetapClip", d.spacetapClip);
    read("movespinClip", d.movespinClip);
    read("harpshortClip", d.harpshortClip);
    read("spinwinClip", d.spinwinClip);
}

const BoardGameData& BoardGameSound::Data() {
    static const BoardGameData defaults;
    // Read each time: bundles load and unload while the application runs (main thread only).
    static BoardGameData loaded;
    // The result refers to a shared static that the next successful call overwrites, so copy what
    // must last. When the asset cannot be loaded the defaults are returned, not the values of an
    // earlier load.
    if (auto asset = AssetBundleMan::LoadAsset<BoardGameDataAsset>(kDataAsset)) {
        loaded = asset->data;
        return loaded;
    }
    return defaults;
}

void BoardGameSound::Effect(const std::string& clip) {
    if (Usable(clip, "sound")) {
        SFXManager::Instance()->PlaySFX(clip, 1.0f);
    }
}

void BoardGameSound::Music(const std::string& clip, float fadeDuration) {
    if (Usable(clip, "music")) {
        SFXManager::Instance()->PlayMusic(clip, true, fadeDuration, 0.0f);
    }
}

void BoardGameSound::Music(BoardGameData::Audio audio, float fadeDuration) {
    Music(Data().GetClip(audio), fadeDuration);
}

void BoardGameSound::BackToMenuMusic() {
    MenuMusic::PlayMainMenuTheme();
    if (SFXManager* sound = SFXManager::Instance()) {
        sound->SetMusicVolume(1.0f, 0.0f);
    }
}

} // namespace Talvorin
