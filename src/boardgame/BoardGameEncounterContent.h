#pragma once
// What the play page's encounter scenes draw on: the texts, the places and each board
// character's portrait parts, read from the bundles once per game. Missing content is logged
// once and its lookups find nothing; the page then falls back to plain pictures.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "boardgame/BoardGameLocationData.h"
#include "boardgame/BoardGameText.h"
#include "boardgame/QVPortraitData.h"

namespace Engine {
class Sprite;
}

namespace Talvorin {

class BoardGameEncounterContent {
public:
    static constexpr const char* kPortraitFolder = "Assets/Content/BoardGame/Portraits/";
    using SpriteList = std::vector<std::shared_ptr<Engine::Sprite>>;

    BoardGameText text;
    BoardGameLocationData places;

    static BoardGameEncounterContent Load();

    // The figure's portrait parts; none for a figure without an asset (logged once).
    const QVPortraitData* Portrait(BoardGameAvatarType avatar);
    // The line's layers drawn from `owner`'s parts at that place; no line, no parts or no
    // picture resolved shows the owner's plain portrait.
    SpriteList PortraitSprites(const QVEncounterString* line, BoardGameAvatarType owner, BoardGameNodePlace place,
                               bool night);
    // The place's night picture when asked and set, else its day one; without either the
    // generic day or night picture, logged.
    std::shared_ptr<Engine::Sprite> PlaceBackground(BoardGameNodePlace place, bool night) const;
    // The day default line of a character at a place, the night one by night when authored.
    const QVEncounterString* DefaultLine(BoardGameNodePlace place, bool night, BoardGameAvatarType avatar) const;

private:
    std::map<BoardGameAvatarType, std::unique_ptr<QVPortraitData>> mPortraits;
};

} // namespace Talvorin
