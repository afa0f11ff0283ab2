#pragma once
// How the tarot screens talk through the dialogue stage: a line's expression (the character's
// default when it names none), portraits fading and moving in and out over 0.3 s, and a
// character line said gendered or plain.

#include <functional>

#include "core/app/TarotCharacters.h"
#include "dailies/CharacterText.h"
#include "narrative/DialogController.h"

namespace Talvorin {

class TarotDataManager;

namespace TarotDialogue {

inline constexpr float kPortraitFade = 0.3f;
inline constexpr float kPortraitMove = 0.3f;
using Position = Tessel::DialogController::StagePosition;

Tessel::DialogController::Sprites Expression(const CharacterText& line, TarotCharacters who,
                                             const TarotDataManager& content);
void ShowPortrait(Tessel::DialogController& dc, TarotCharacters who, Tessel::DialogController::Sprites sprites,
                  Position to, std::function<void()> onDone, bool waitUntilFinished = true);
void HidePortrait(Tessel::DialogController& dc, TarotCharacters who, Position to, std::function<void()> onDone,
                  bool waitUntilFinished = true);
void SayLine(Tessel::DialogController& dc, TarotCharacters who, const CharacterText& line, std::function<void()> onDone,
             bool waitForInput = true, bool fadeWhenDone = true);

} // namespace TarotDialogue

} // namespace Talvorin
