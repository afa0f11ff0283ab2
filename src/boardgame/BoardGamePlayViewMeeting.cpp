// The opponents' meeting: two characters on the stage at once, each saying its line in turn.

#include <utility>

#include "boardgame/BoardGameEncounterContent.h"
#include "boardgame/BoardGameEncounterStage.h"
#include "boardgame/BoardGameInstance.h"
#include "boardgame/BoardGameNode.h"
#include "boardgame/BoardGamePlayView.h"

namespace Talvorin {

void BoardGamePlayView::PresentMeeting(BoardGameCharacter npc0, BoardGameCharacter npc1) {
    if (!mGame || !stage) {
        return;
    }
    // Corvan, when he is there, always stands on the right.
    if (npc0 == BoardGameCharacter::Corvan) {
        std::swap(npc0, npc1);
    }
    const auto* first = mGame->GetPlayer(npc0);
    const auto place = first && first->location ? first->location->place : BoardGameNodePlace::None;
    auto& engine = mGame->manager;
    const bool night = engine.IsNight();
    auto& encounters = Encounters();
    const auto avatar0 = BoardGamePlayer::NPCPlayer2Avatar(npc0);
    const auto avatar1 = BoardGamePlayer::NPCPlayer2Avatar(npc1);
    // A missing text is logged by the lookup; the meeting is skipped.
    const auto* text = encounters.text.GetNPCEncounterData(place, night, avatar0, avatar1, true);
    if (!text) {
        return;
    }
    const auto& line0 = BoardGameText::GetNPCEncounterLine(*text, avatar0);
    const auto& line1 = BoardGameText::GetNPCEncounterLine(*text, avatar1);
    // Whoever has the text's first line opens.
    const bool leftOpens = &line0 == &text->npc1;
    const std::string opener = CharacterName(leftOpens ? npc0 : npc1);
    const std::string answerer = CharacterName(leftOpens ? npc1 : npc0);
    const std::string openLine = (leftOpens ? line0 : line1).text;
    const std::string answerLine = (leftOpens ? line1 : line0).text;
    const bool corvan = npc1 == BoardGameCharacter::Corvan;
    const bool leftInFront = corvan || npc1 == BoardGameCharacter::Tharro;
    engine.StartAnimationWait();
    auto exit = Guard([this] { stage->Exit(Guard([this] { EndAnimationWait(); })); });
    auto secondLine = Guard([this, answerer, answerLine, exit] { stage->Speak(answerer, answerLine, exit); });
    stage->Meet(encounters.PlaceBackground(place, night),
                encounters.PortraitSprites(&line0, line0.speaker, place, night),
                encounters.PortraitSprites(&line1, line1.speaker, place, night), leftInFront,
                Guard([this, opener, openLine, secondLine] { stage->Speak(opener, openLine, secondLine); }));
}

} // namespace Talvorin
