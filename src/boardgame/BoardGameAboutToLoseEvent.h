/*
 * An event that adds no data of its own: it hands its type to the base class and returns a fixed
 * text.
 */
#pragma once

#include "boardgame/BoardGameEvents.h"

namespace Talvorin {

class BoardGameAboutToLoseEvent : public BoardGameEvents {
public:
    BoardGameAboutToLoseEvent() : BoardGameEvents(EventType::AboutToLose) {}
    std::string ToString() const override { return "Event:AboutToLost"; }
};

} // namespace Talvorin
