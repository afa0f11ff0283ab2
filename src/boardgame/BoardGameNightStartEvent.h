/*
 * Announces the start of night and carries the round in which it falls, as given by the sender.
 */
#pragma once

#include "boardgame/BoardGameEvents.h"

namespace Talvorin {

class BoardGameNightStartEvent : public BoardGameEvents {
public:
    explicit BoardGameNightStartEvent(int r) : BoardGameEvents(EventType::NightStart), round(r) {}
    std::string ToString() const override { return "Event:Night_Start Round:" + std::to_string(round); }
    int round;
};

} // namespace Talvorin
