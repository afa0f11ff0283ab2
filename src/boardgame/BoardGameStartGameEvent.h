/*
 * A bare event for the start of a game; it carries only its type.
 */
#pragma once

#include "boardgame/BoardGameEvents.h"

namespace Talvorin {

class BoardGameStartGameEvent : public BoardGameEvents {
public:
    BoardGameStartGameEvent() : BoardGameEvents(EventType::StartGame) {}
    std::string ToString() const override { return "Event:Game_Start"; }
};

} // namespace Talvorin
