#pragma once
// One space of the board and the players standing on it, in order of arrival.

#include <cstdint>
#include <string>
#include <vector>

#include "core/boardgame/BoardGameNodePlace.h"
#include "runtime/Enum.h"

namespace Talvorin {

class BoardGamePlayer;

class BoardGameNode {
public:
    enum class NodeType : std::int32_t { Normal = 0, Shop = 1, SivvelPortal = 2, Crossroad = 3 };
    RUNTIME_NESTED_ENUM(NodeType, Normal, Shop, SivvelPortal, Crossroad)
    enum class SpawnType : std::int32_t { None = 0, Player = 1, NPC = 2 };
    RUNTIME_NESTED_ENUM(SpawnType, None, Player, NPC)
    using NodePlace = BoardGameNodePlace;

    std::string id;
    NodeType type = NodeType::Normal;
    NodePlace place = NodePlace::None;
    // The place the node takes when night falls; None keeps the day place.
    NodePlace nightPlace = NodePlace::None;
    std::vector<BoardGameNode*> neighbors;
    std::vector<BoardGamePlayer*> players;

    void AddPlayer(BoardGamePlayer* player);
    void RemovePlayer(BoardGamePlayer* player);
    bool IsPlayerHere(const BoardGamePlayer* player) const;
    int NumPlayers() const { return static_cast<int>(players.size()); }
    BoardGamePlayer* GetNthPlayer(int index) const { return players[static_cast<std::size_t>(index)]; }
    BoardGamePlayer* GetHuman() const;
    int GetNumberOfNonHumans() const;

    std::string ToString() const;
    std::string ToStringDetails() const;
};

using BoardGamePath = std::vector<BoardGameNode*>;

} // namespace Talvorin
