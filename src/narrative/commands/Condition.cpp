/*
 * Finds where control goes next in a block's flat command list, using indent levels to tell which
 * commands belong to one section. A branch not taken calls SkipToNextBranch, which looks ahead
 * with NextBranch and goes there through JumpTo. JumpTo marks the target, and the mark is cleared
 * when read, so a branch can tell a jump from control running into it after a taken branch.
 */
#include "narrative/commands/Condition.h"

#include "narrative/Block.h"
#include "narrative/commands/Else.h"
#include "narrative/commands/ElseIf.h"
#include "narrative/commands/End.h"

namespace Tessel {

std::int32_t Condition::MatchingEnd() const {
    const auto& commands = ParentBlock()->CommandList();
    for (std::size_t i = std::size_t(CommandIndex()) + 1; i < commands.size(); ++i) {
        const Command& other = *commands[i];
        if (other.IndentLevel() == IndentLevel() && dynamic_cast<const End*>(&other))
            return std::int32_t(i);
        if (other.IndentLevel() < IndentLevel())
            break;
    }
    return std::int32_t(commands.size());
}

std::int32_t Condition::NextBranch() const {
    const auto& commands = ParentBlock()->CommandList();
    for (std::size_t i = std::size_t(CommandIndex()) + 1; i < commands.size(); ++i) {
        const Command& other = *commands[i];
        if (other.IndentLevel() == IndentLevel() &&
            (dynamic_cast<const ElseIf*>(&other) || dynamic_cast<const Else*>(&other) ||
             dynamic_cast<const End*>(&other)))
            return std::int32_t(i);
        // A shallower command means the enclosing section is over, so the search gives up. Deeper
        // ones are passed over: for an If at 2, a nested If at 3 with its End at 4, and an Else at
        // 5, the result is 5.
        if (other.IndentLevel() < IndentLevel())
            break;
    }
    return std::int32_t(commands.size());
}

void Condition::JumpTo(std::int32_t index) {
    const auto& commands = ParentBlock()->CommandList();
    if (index >= 0 && std::size_t(index) < commands.size()) {
        if (auto* target = dynamic_cast<Condition*>(commands[std::size_t(index)].get());
            target && !dynamic_cast<End*>(target))
            target->MarkJumpedTo();
    }
    Continue(index);
}

void Condition::SkipToNextBranch() {
    const std::int32_t next = NextBranch();
    const auto& commands = ParentBlock()->CommandList();
    // Entering the End of a While would lead back to the While, so an End at 6 continues at 7.
    if (std::size_t(next) < commands.size() && dynamic_cast<End*>(commands[std::size_t(next)].get()))
        Continue(next + 1);
    else
        JumpTo(next);
}

} // namespace Tessel
