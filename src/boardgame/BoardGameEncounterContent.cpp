/*
 * Loads the encounter texts and places from the asset bundles and turns them into pictures and
 * lines. Load fills both at the start, while portrait parts are read on first use and kept per
 * avatar. PortraitSprites and PlaceBackground go from the most specific picture to a plain one, so
 * a gap in the content still leaves something to try.
 */
#include "boardgame/BoardGameEncounterContent.h"

#include "boardgame/BoardGameArt.h"
#include "core/app/UITemplateKit.h"
#include "core/bundles/AssetBundleMan.h"
#include "core/bundles/TextAsset.h"
#include "foundation/Logger.h"
#include "runtime/Enum.h"

namespace Talvorin {

// The two assets are read independently, so a missing one leaves just its own half at the
// defaults.
BoardGameEncounterContent BoardGameEncounterContent::Load() {
    BoardGameEncounterContent content;
    if (auto asset = AssetBundleMan::LoadAsset<TextAsset>(BoardGameText::kAssetPath)) {
        content.text = BoardGameText::Read(asset->text);
    } else {
        Logger::LogError(std::string("BoardGame: no ") + BoardGameText::kAssetPath +
                         "; the encounters show their characters without lines");
    }
    if (auto asset = AssetBundleMan::LoadAsset<TextAsset>(BoardGameLocationData::kAssetPath)) {
        content.places = BoardGameLocationData::Read(asset->text);
    } else {
        Logger::LogError(std::string("BoardGame: no ") + BoardGameLocationData::kAssetPath +
                         "; the encounters show the plain backgrounds");
    }
    return content;
}

// The parts are held by pointer in the map, so the returned address stays valid while further
// avatars are added.
const QVPortraitData* BoardGameEncounterContent::Portrait(BoardGameAvatarType avatar) {
    if (avatar == BoardGameAvatarType::None) {
        return nullptr;
    }
    auto it = mPortraits.find(avatar);
    if (it == mPortraits.end()) {
        std::unique_ptr<QVPortraitData> data;
        const std::string path = kPortraitFolder + Runtime::EnumToString(avatar) + ".json";
        if (auto asset = AssetBundleMan::LoadAsset<TextAsset>(path)) {
            data = std::make_unique<QVPortraitData>(QVPortraitData::Read(asset->text, path));
        } else {
            Logger::LogError("BoardGame: no portrait parts " + path + "; the figure shows its plain portrait");
        }
        // A failed load is stored as null as well, so the next call finds the entry and neither
        // loads nor logs again.
        it = mPortraits.emplace(avatar, std::move(data)).first;
    }
    return it->second.get();
}

BoardGameEncounterContent::SpriteList BoardGameEncounterContent::PortraitSprites(const QVEncounterString* line,
                                                                                 BoardGameAvatarType owner,
                                                                                 BoardGameNodePlace place, bool night) {
    SpriteList sprites;
    if (line) {
        for (const auto& path : line->GetPortrait(Portrait(owner), text.dayEncounterText, place, night)) {
            if (auto sprite = UITemplateKit::LoadSprite(path)) {
                sprites.push_back(std::move(sprite));
            }
        }
    }
    // The plain portrait is looked up when no layer loaded at all; if one of three layers fails,
    // the other two are shown without it.
    const std::string plain = sprites.empty() ? BoardGameArt::PortraitSprite(owner) : std::string();
    if (!plain.empty()) {
        if (auto sprite = UITemplateKit::LoadSprite(plain)) {
            sprites.push_back(std::move(sprite));
        }
    }
    return sprites;
}

std::shared_ptr<Engine::Sprite> BoardGameEncounterContent::PlaceBackground(BoardGameNodePlace place, bool night) const {
    for (const auto& location : places.locations) {
        if (location.place != place) {
            continue;
        }
        // By night an empty night path falls back to the day path.
        const std::string& path =
            night && !location.nightBackground.empty() ? location.nightBackground : location.dayBackground;
        // An entry with neither path does not end the search, so a later entry for the same place
        // can still supply a picture.
        if (!path.empty()) {
            return UITemplateKit::LoadSprite(path);
        }
    }
    Logger::LogError("Can find place sprite: " + Runtime::EnumToString(place) + " Night:" + (night ? "True" : "False"));
    return UITemplateKit::LoadSprite(BoardGameArt::EncounterBackground(night));
}

const QVEncounterString* BoardGameEncounterContent::DefaultLine(BoardGameNodePlace place, bool night,
                                                                BoardGameAvatarType avatar) const {
    return text.dayEncounterText.GetPortraitForLocation(place, night, avatar, true);
}

} // namespace Talvorin
