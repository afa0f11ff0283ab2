/*
 * Keeps the two sides of occupancy in step: the node's list of players and each player's own
 * location pointer. Change them through AddPlayer and RemovePlayer, or the two will disagree.
 */
#include "boardgame/BoardGameNode.h"

#include <algorithm>

#include "boardgame/BoardGamePlayer.h"

namespace Talvorin {

// The former node is not touched, so a move calls RemovePlayer there first. In the other order
// RemovePlayer would clear the location just set here. Adding a player twice changes nothing.
void BoardGameNode::AddPlayer(BoardGamePlayer* player) {
    if (!player || IsPlayerHere(player)) {
        return;
    }
    players.push_back(player);
    player->location = this;
}

void BoardGameNode::RemovePlayer(BoardGamePlayer* player) {
    auto it = std::find(players.begin(), players.end(), player);
    if (it == players.end()) {
        return;
    }
    // Erasing keeps the others in order of arrival. A player who is not here returns above with
    // the location untouched, since it may point at another node.
    players.erase(it);
    player->location = nullptr;
}

bool BoardGameNode::IsPlayerHere(const BoardGamePlayer* player) const {
    return std::find(players.begin(), players.end(), player) != players.end();
}

// Null when the human is not on this node.
BoardGamePlayer* BoardGameNode::GetHuman() const {
    for (BoardGamePlayer* p : players) {
        if (p->id == BoardGameCharacter::Player) {
            return p;
        }
    }
    return nullptr;
}

int BoardGameNode::GetNumberOfNonHumans() const {
    return static_cast<int>(std::count_if(
        players.begin(), players.end(), [](const BoardGamePlayer* p) { return p->id != BoardGameCharacter::Player; }));
}

std::string BoardGameNode::ToString() const {
    return "Node ID:" + id + " Place:" + Runtime::EnumToString(place) + " Type:" + Runtime::EnumToString(type) +
           " Players:" + std::to_string(players.size());
}

std::string BoardGameNode::ToStringDetails() const {
    std::string occupants = "Players(" + std::to_string(players.size()) + "): ";
    for (const BoardGamePlayer* p : players) {
        occupants += Runtime::EnumToString(p->id) + ",";
    }
    return "Node ID:" + id + " Place:" + Runtime::EnumToString(place) + " Type:" + Runtime::EnumToString(type) +
           " Players:" + occupants;
}

} // namespace Talvorin
