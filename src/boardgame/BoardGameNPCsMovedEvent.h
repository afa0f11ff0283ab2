/*
 * Lets the handler see a group of moves at once, by position or by character. The records own
 * neither players nor paths, so both must stay alive and in place as long as the event is read.
 */
#pragma once

#include <vector>

#include "boardgame/BoardGameEvents.h"

namespace Talvorin {

class BoardGamePlayer;

class BoardGameNPCsMovedEvent : public BoardGameEvents {
public:
    struct MoveEventData {
        BoardGamePlayer* player = nullptr;
        const BoardGamePath* path = nullptr;
        std::string ToString() const;
    };
    BoardGameNPCsMovedEvent() : BoardGameEvents(EventType::NPCsMoved) {}
    std::string ToString() const override;
    int GetNum() const { return static_cast<int>(moveData.size()); }
    // There is no range check: n must lie between 0 and GetNum() - 1.
    const MoveEventData& GetNth(int n) const { return moveData[static_cast<std::size_t>(n)]; }
    const MoveEventData* GetData(BoardGameCharacter character) const;
    void AddData(BoardGamePlayer* player, const BoardGamePath* path);
    void AddData(const MoveEventData& record);

    std::vector<MoveEventData> moveData;
};

} // namespace Talvorin
