/*
 * Carries the end of a game to the screen, with a plain pointer to the winner that it does not
 * own.
 */
#pragma once

#include "boardgame/BoardGameEvents.h"

namespace Talvorin {

class BoardGamePlayer;

class BoardGameGameOverEvent : public BoardGameEvents {
public:
    explicit BoardGameGameOverEvent(BoardGamePlayer* winner) : BoardGameEvents(EventType::GameOver), player(winner) {}
    std::string ToString() const override;
    BoardGamePlayer* player;
};

} // namespace Talvorin
