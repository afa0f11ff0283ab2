/*
 * Walks back through the list to the nearest While or If at its own indent. A While is entered
 * again; otherwise control moves on.
 */
#include "narrative/commands/End.h"

#include "narrative/Block.h"
#include "narrative/commands/If.h"
#include "narrative/commands/While.h"

namespace Tessel {

void End::OnEnter() {
    const auto& commands = ParentBlock()->CommandList();
    for (std::int32_t i = CommandIndex() - 1; i >= 0; --i) {
        const Command& other = *commands[std::size_t(i)];
        if (other.IndentLevel() != IndentLevel())
            continue;
        if (dynamic_cast<const While*>(&other)) {
            Continue(i);
            return;
        }
        // Keeps an earlier, finished loop from being re-entered: with While 0, End 2, If 3 and End
        // 5, the End at 5 stops at 3.
        if (dynamic_cast<const If*>(&other))
            break;
    }
    Continue();
}

} // namespace Tessel
