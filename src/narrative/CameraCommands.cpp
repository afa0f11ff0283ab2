// Camera path and swipe commands.

#include "narrative/CommandFields.h"
#include "narrative/commands/StartSwipe.h"
#include "narrative/commands/StopSwipe.h"

namespace Tessel {

// Pairs each command name with a function that builds the command from its fields; StopSwipe reads
// none.
std::span<const CommandMakerEntry> CameraCommandMakers() {
    // Static because the returned span does not own the entries and would dangle if the array were
    // local.
    static const CommandMakerEntry makers[] = {
        {"StartSwipe",
         [](const CommandFields& f) {
             auto c = f.New<StartSwipe>();
             c->viewA = f.ViewRef("viewA");
             c->viewB = f.ViewRef("viewB");
             c->duration = f.Float("duration", 1);
             c->speedMultiplier = f.Float("speedMultiplier", 1);
             c->targetCamera = f.CameraRef("targetCamera");
             return c;
         }},
        {"StopSwipe", [](const CommandFields& f) { return f.New<StopSwipe>(); }},
    };
    return makers;
}

} // namespace Tessel
