// Clickable and draggable object commands.

#include "narrative/Clickable2D.h"
#include "narrative/CommandFields.h"
#include "narrative/Draggable2D.h"
#include "narrative/commands/SetClickable2D.h"
#include "narrative/commands/SetDraggable2D.h"

namespace Tessel {

// Pairs command names with the functions that build SetClickable2D and SetDraggable2D from their
// fields. Each maker creates the command through the fields object, passes the target reference
// through the matching Ensure, and reads activeState with true as the fallback.
std::span<const CommandMakerEntry> InteractionCommandMakers() {
    static const CommandMakerEntry makers[] = {
        {"SetClickable2D",
         [](const CommandFields& f) -> CommandPtr {
             auto c = f.New<SetClickable2D>();
             c->targetClickableObject = Clickable2D::Ensure(f.ObjectRef("targetClickableObject"));
             c->activeState = f.Bool("activeState", true);
             return c;
         }},
        {"SetDraggable2D",
         [](const CommandFields& f) -> CommandPtr {
             auto c = f.New<SetDraggable2D>();
             c->targetDraggableObject = Draggable2D::Ensure(f.ObjectRef("targetDraggableObject"));
             c->activeState = f.Bool("activeState", true);
             return c;
         }},
    };
    // The span points into the static table, so it stays valid after the return.
    return makers;
}

} // namespace Tessel
