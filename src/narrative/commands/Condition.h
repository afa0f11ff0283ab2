#pragma once
// Base of the commands that shape indented sections (If, ElseIf, Else, While, End, Break).

#include <cstdint>

#include "narrative/Command.h"

namespace Tessel {

class Condition : public Command {
public:
    // Set by the command that jumps here when its branch was not taken.
    void MarkJumpedTo() { mJumpedTo = true; }

protected:
    bool TakeJumpedTo() {
        const bool jumped = mJumpedTo;
        mJumpedTo = false;
        return jumped;
    }
    // The index of the End closing this command's section; past the list when none.
    std::int32_t MatchingEnd() const;
    // The next ElseIf, Else or End at this command's indent; past the list when none.
    std::int32_t NextBranch() const;
    // Continues at `index`; an ElseIf or Else there learns it was jumped to.
    void JumpTo(std::int32_t index);
    // A branch not taken: on at the next ElseIf or Else, or past the End (which needs no visit).
    void SkipToNextBranch();

private:
    bool mJumpedTo = false;
};

} // namespace Tessel
