/*
 * Tags the base event as Tutorial and keeps in tutEvent which tutorial moment it was; ToString
 * leaves that moment out of its text.
 */
#pragma once

#include "boardgame/BoardGameEvents.h"

namespace Talvorin {

class BoardGameTutorialEvent : public BoardGameEvents {
public:
    enum class QVTutorialEvent : std::int32_t { LandedOnSivvel = 0 };
    RUNTIME_NESTED_ENUM(QVTutorialEvent, LandedOnSivvel)
    explicit BoardGameTutorialEvent(QVTutorialEvent e) : BoardGameEvents(EventType::Tutorial), tutEvent(e) {}
    std::string ToString() const override { return "Event:Tutorial"; }
    QVTutorialEvent tutEvent;
};

} // namespace Talvorin
