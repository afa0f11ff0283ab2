/*
 * An event that carries a round number to whoever receives the game's events, with a one-line log
 * text.
 */
#pragma once

#include "boardgame/BoardGameEvents.h"

namespace Talvorin {

class BoardGameRoundStartEvent : public BoardGameEvents {
public:
    explicit BoardGameRoundStartEvent(int r) : BoardGameEvents(EventType::RoundStart), round(r) {}
    std::string ToString() const override { return "Event:Round_Start Round:" + std::to_string(round); }
    int round;
};

} // namespace Talvorin
