/*
 * Turns tarot characters and their authored lines into calls on the dialogue stage. Portrait calls
 * share one fade and move time, and completion callbacks are moved on to the stage, which takes
 * over calling them.
 */
#include "dailies/TarotDialogue.h"

#include "dailies/TarotDataManager.h"

namespace Talvorin::TarotDialogue {

Tessel::DialogController::Sprites Expression(const CharacterText& line, TarotCharacters who,
                                             const TarotDataManager& content) {
    // The line's own expression comes first, then the character's default; with neither, the
    // sprite list is empty.
    if (!line.expression.empty()) {
        return {line.expression};
    }
    const auto* data = content.GetCharacterData(who);
    if (!data || data->defaultExpression.empty()) {
        return {};
    }
    return {data->defaultExpression};
}

void ShowPortrait(Tessel::DialogController& dc, TarotCharacters who, Tessel::DialogController::Sprites sprites,
                  Position to, std::function<void()> onDone, bool waitUntilFinished) {
    // Portraits enter from the right edge whatever their target position is.
    dc.PortraitShow(dc.GetCharacter(who), std::move(sprites), kPortraitFade, kPortraitMove, Position::OffscreenRight,
                    to, std::move(onDone), waitUntilFinished);
}

void HidePortrait(Tessel::DialogController& dc, TarotCharacters who, Position to, std::function<void()> onDone,
                  bool waitUntilFinished) {
    dc.PortraitHide(dc.GetCharacter(who), kPortraitFade, kPortraitMove, to, std::move(onDone), waitUntilFinished);
}

void SayLine(Tessel::DialogController& dc, TarotCharacters who, const CharacterText& line, std::function<void()> onDone,
             bool waitForInput, bool fadeWhenDone) {
    // A line by None has no speaker and is passed on with null.
    Tessel::Character* speaker = who == TarotCharacters::None ? nullptr : dc.GetCharacter(who);
    if (line.isGendered) {
        // For a gendered line the flag switches all three variants together, so dynamic and fixed
        // texts are never mixed.
        const bool dynamic = line.useDynamicText;
        dc.SayGendered(speaker, dynamic ? line.dText0 : line.text0, dynamic ? line.dText1 : line.text1,
                       dynamic ? line.dText2 : line.text2, std::move(onDone), waitForInput, fadeWhenDone);
        return;
    }
    dc.Say(speaker, line.First(), std::move(onDone), waitForInput, fadeWhenDone);
}

} // namespace Talvorin::TarotDialogue
