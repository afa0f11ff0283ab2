// The opponents' meeting: two characters on the stage at once, each saying its line in turn.

#include <utility>

#include "boardgame/BoardGameArt.h"
#include "boardgame/BoardGameEncounterStage.h"
#include "boardgame/BoardGameInstance.h"
#include "boardgame/BoardGamePlayView.h"
#include "core/app/UITemplateKit.h"
#include "core/localization/LocalizationManager.h"
#include "foundation/Logger.h"

namespace Talvorin {

namespace {

// None when the texts are loaded but hold no line for the character.
std::optional<std::string> MeetLine(BoardGameCharacter character) {
    const std::string key = "qv.meet." + Runtime::EnumToString(character);
    auto* loc = LocalizationManager::Instance();
    if (!loc) {
        return key;
    }
    bool found = false;
    std::string text = loc->GetTextExt(key, found, DataBase::BoardGame);
    return found ? std::optional<std::string>(std::move(text)) : std::nullopt;
}

} // namespace

void BoardGamePlayView::PresentMeeting(BoardGameCharacter npc0, BoardGameCharacter npc1) {
    if (!mGame || !stage) {
        return;
    }
    // Corvan, when he is there, always stands on the right.
    if (npc0 == BoardGameCharacter::Corvan) {
        std::swap(npc0, npc1);
    }
    const auto first = MeetLine(npc0);
    const auto second = MeetLine(npc1);
    if (!first || !second) {
        Logger::LogWarning("BoardGamePlayView: no meeting text for " + Runtime::EnumToString(npc0) + " and " +
                           Runtime::EnumToString(npc1));
        return;
    }
    const bool corvan = npc1 == BoardGameCharacter::Corvan;
    const bool leftInFront = corvan || npc1 == BoardGameCharacter::Tharro;
    auto& engine = mGame->manager;
    engine.StartAnimationWait();
    auto place =
        UITemplateKit::LoadSprite(engine.IsNight() ? BoardGameArt::kEncounterNight : BoardGameArt::kEncounterDay);
    const std::string name0 = CharacterName(npc0);
    const std::string name1 = CharacterName(npc1);
    auto exit = Guard([this] { stage->Exit(Guard([this] { EndAnimationWait(); })); });
    auto secondLine = Guard([this, name1, line = *second, exit] { stage->Speak(name1, line, exit); });
    stage->Meet(std::move(place), UITemplateKit::LoadSprite(BoardGameArt::PortraitSprite(npc0)),
                UITemplateKit::LoadSprite(BoardGameArt::PortraitSprite(npc1)), leftInFront,
                Guard([this, name0, line = *first, secondLine] { stage->Speak(name0, line, secondLine); }));
}

} // namespace Talvorin
