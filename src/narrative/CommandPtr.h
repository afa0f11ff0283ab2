#pragma once
// How a block holds its commands: made one by one on the heap (tests, code-made stand-ins) or
// side by side in a built scene's CommandStore, which frees their memory as a whole.

#include <memory>

namespace Tessel {

class Command;

struct CommandDelete {
    CommandDelete() = default;
    // A command made with std::make_unique is deleted as such.
    template <class C>
    CommandDelete(std::default_delete<C>) {} // NOLINT(google-explicit-constructor)

    void operator()(Command* command) const;
};

using CommandPtr = std::unique_ptr<Command, CommandDelete>;

} // namespace Tessel
