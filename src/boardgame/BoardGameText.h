#pragma once
// The board game's encounter texts: the default lines by place, the familiar's lines, the
// night gambles and what two characters say when they meet.

#include <string>
#include <string_view>
#include <vector>

#include "boardgame/QVPortraitLocationData.h"
#include "core/boardgame/BoardGameCharacter.h"

namespace Talvorin {

class BoardGameNPCsMeetEvent;

class BoardGameText {
public:
    static constexpr const char* kAssetPath = "Assets/Content/BoardGame/BoardGameText.json";

    struct SivvelEncounterText {
        QVEncounterString dialogue;
        QVEncounterString win;
        QVEncounterString loseQuennick;
        QVEncounterString loseBrathwen;
        QVEncounterString losePellis;
        QVEncounterString loseDraxine;
        // By courtier: 1 Brathwen, 2 Pellis, 3 Draxine, any other Quennick.
        const QVEncounterString& GetLostText(int index) const;
    };

    struct NightEncounterText {
        std::string safeText; // keys with one placeholder, the character's name
        std::string riskText;
        QVEncounterString keshWin, keshLose, vilmeWin, vilmeLose, corvanWin, corvanLose;
        QVEncounterString tharroWin, tharroLose, sabrelWin, sabrelLose, dravoWin, dravoLose;
        // None for the familiar, the player and anyone else.
        const QVEncounterString* GetWinText(BoardGameCharacter character) const;
        const QVEncounterString* GetLoseText(BoardGameCharacter character) const;
    };

    struct NPCEncounterText {
        BoardGameNodePlace location = BoardGameNodePlace::None;
        bool isLocationAtNight = false;
        QVEncounterString npc1;
        QVEncounterString npc2;
    };

    QVPortraitLocationData dayEncounterText;
    SivvelEncounterText sivvelEncounterText;
    std::vector<NightEncounterText> nightEncounterText;
    std::vector<NPCEncounterText> npcEncounterText;

    // Broken parts are logged and left out; a broken file gives empty texts.
    static BoardGameText Read(std::string_view text);

    // The first meeting at that place and time whose speakers are the two, in either order.
    const NPCEncounterText* GetNPCEncounterText(BoardGameNodePlace place, bool isNight, BoardGameAvatarType avatar1,
                                                BoardGameAvatarType avatar2) const;
    // As above, then the day's meeting when `tryFallback`; nothing found is logged.
    const NPCEncounterText* GetNPCEncounterData(BoardGameNodePlace place, bool isNight, BoardGameAvatarType avatar1,
                                                BoardGameAvatarType avatar2, bool tryFallback) const;
    // At the first character's place, with the fallback.
    const NPCEncounterText* GetNPCEncounterData(const BoardGameNPCsMeetEvent& event, bool isNight) const;
    // The meeting's line of that speaker: the first line when it is theirs, else the second.
    static const QVEncounterString& GetNPCEncounterLine(const NPCEncounterText& text, BoardGameAvatarType avatar);
};

} // namespace Talvorin
