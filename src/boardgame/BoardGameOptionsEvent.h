/*
 * Describes a decision put to a player, with its options and the manager that takes the answer.
 * The event only points at these, so the option list must stay alive and in place until Select is
 * called; copying the event copies the pointers, not the options.
 */
#pragma once

#include "boardgame/BoardGameEvents.h"

namespace Talvorin {

class BoardGamePlayer;
class BoardGameManager;

// A decision. The screen answers with Select and one of `options` itself (not a copy).
class BoardGameOptionsEvent : public BoardGameEvents {
public:
    BoardGameOptionsEvent(BoardGamePlayer* s, BoardGamePlayer* t, const BoardGameOptionList* o,
                          BoardGameManager* engine, EventContext c, bool f)
        : BoardGameEvents(EventType::Options), source(s), target(t), options(o), optionSelect(engine), flags(f),
          eventContext(c) {}
    std::string ToString() const override;
    void Select(const BoardGameOptions* option) const;
    BoardGameOptionList FilterOptionsByType(BoardGameOptions::OptionType type) const;

    BoardGamePlayer* source;
    BoardGamePlayer* target;
    const BoardGameOptionList* options;
    BoardGameManager* optionSelect;
    bool flags;
    EventContext eventContext;
};

} // namespace Talvorin
