/*
 * Gathers the moves of several players into one event, with at most one record per character when
 * they are added through AddData.
 */
#include "boardgame/BoardGameNPCsMovedEvent.h"

#include "boardgame/BoardGamePlayer.h"
#include "boardgame/BoardGameUtils.h"

namespace Talvorin {

std::string BoardGameNPCsMovedEvent::MoveEventData::ToString() const {
    return "Move_Data Player:" + BoardGameUtils::PrintPlayer(player) + " Path:" + BoardGameUtils::PrintPath(path);
}

std::string BoardGameNPCsMovedEvent::ToString() const {
    std::string text;
    for (const auto& d : moveData) {
        text += d.ToString() + " ";
    }
    return "Event:NPCs_Moved MoveData:" + text;
}

const BoardGameNPCsMovedEvent::MoveEventData* BoardGameNPCsMovedEvent::GetData(BoardGameCharacter character) const {
    for (const auto& d : moveData) {
        // The list is public and can be filled without AddData, hence the test for a null player.
        if (d.player && d.player->id == character) {
            return &d;
        }
    }
    return nullptr;
}

void BoardGameNPCsMovedEvent::AddData(BoardGamePlayer* player, const BoardGamePath* path) {
    AddData(MoveEventData{player, path});
}

// Both overloads end here. A record without a player or path is dropped, and so is a second one
// for the same character: the first path wins.
void BoardGameNPCsMovedEvent::AddData(const MoveEventData& record) {
    if (!record.player || !record.path || GetData(record.player->id)) {
        return;
    }
    moveData.push_back(record);
}

} // namespace Talvorin
