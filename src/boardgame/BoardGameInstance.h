#pragma once
// Everything one game owns: the board model, the five players in turn order and the engine.

#include <memory>
#include <vector>

#include "boardgame/BoardGameManager.h"
#include "boardgame/BoardGameMap.h"
#include "boardgame/BoardGamePlayer.h"

namespace Talvorin {

struct BoardGameInstance {
    BoardGameMap map;
    std::vector<std::unique_ptr<BoardGamePlayer>> players;
    // Declared last so it goes first: its routine points at the players and the map.
    BoardGameManager manager;

    BoardGamePlayer* GetPlayer(BoardGameCharacter character) const;
    BoardGamePlayer* Human() const { return manager.GetHuman(); }
};

} // namespace Talvorin
