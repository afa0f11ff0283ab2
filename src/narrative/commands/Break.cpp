/*
 * Searches backwards through its block for the enclosing While, and simply continues if there is
 * none.
 */
#include "narrative/commands/Break.h"

#include "narrative/Block.h"
#include "narrative/commands/While.h"

namespace Tessel {

void Break::OnEnter() {
    const auto& commands = ParentBlock()->CommandList();
    for (std::int32_t i = CommandIndex() - 1; i >= 0; --i) {
        const auto* loop = dynamic_cast<const While*>(commands[std::size_t(i)].get());
        // A While at the same or deeper indent does not enclose this command.
        if (loop && loop->IndentLevel() < IndentLevel()) {
            Continue(loop->EndIndex() + 1);
            return;
        }
    }
    Continue();
}

} // namespace Tessel
