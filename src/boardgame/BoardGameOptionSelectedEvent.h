/*
 * Carries a choice that was made, with its source and target, as plain pointers that the event
 * neither owns nor copies from.
 */
#pragma once

#include "boardgame/BoardGameEvents.h"

namespace Talvorin {

class BoardGamePlayer;

class BoardGameOptionSelectedEvent : public BoardGameEvents {
public:
    BoardGameOptionSelectedEvent(BoardGamePlayer* s, BoardGamePlayer* t, const BoardGameOptions* o)
        : BoardGameEvents(EventType::OptionSelected), source(s), target(t), option(o) {}
    std::string ToString() const override;
    BoardGamePlayer* source;
    BoardGamePlayer* target;
    const BoardGameOptions* option;
};

} // namespace Talvorin
