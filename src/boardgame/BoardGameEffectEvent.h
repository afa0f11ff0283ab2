/*
 * Carries who caused an effect, whom it hit, the effect and its context; the raw pointers are not
 * owned, so they must stay valid while the event is used.
 */
#pragma once

#include "boardgame/BoardGameEvents.h"

namespace Talvorin {

class BoardGamePlayer;
class BoardGameEffects;

class BoardGameEffectEvent : public BoardGameEvents {
public:
    BoardGameEffectEvent(BoardGamePlayer* s, BoardGamePlayer* t, BoardGameEffects* e, EventContext c)
        : BoardGameEvents(EventType::Effect), source(s), target(t), effect(e), context(c) {}
    std::string ToString() const override;
    BoardGamePlayer* source;
    BoardGamePlayer* target;
    BoardGameEffects* effect;
    EventContext context;
};

} // namespace Talvorin
