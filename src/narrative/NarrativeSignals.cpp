// The signal hubs live for the whole run; the process reset empties them.
#include "engine/core/ResetRegistry.h"
#include "narrative/BlockSignals.h"
#include "narrative/FlowchartSignals.h"
#include "narrative/MenuSignals.h"

namespace Tessel {

namespace {

struct Hubs {
    Engine::Event<Block&> blockStart;
    Engine::Event<Block&> blockEnd;
    Engine::Event<Block&, Command&, int, int> commandExecute;
    Engine::Event<Flowchart&> flowchartStart;
    Engine::Event<MenuDialog&> menuStart;
    Engine::Event<MenuDialog&> menuEnd;
};

Hubs& Signals() {
    static Hubs hubs;
    static const Engine::ResetRegistration reset{"Tessel::Signals", [] { hubs = Hubs{}; }};
    return hubs;
}

} // namespace

Engine::Event<Block&>& BlockSignals::OnBlockStart() { return Signals().blockStart; }
Engine::Event<Block&>& BlockSignals::OnBlockEnd() { return Signals().blockEnd; }
Engine::Event<Block&, Command&, int, int>& BlockSignals::OnCommandExecute() { return Signals().commandExecute; }
Engine::Event<Flowchart&>& FlowchartSignals::OnFlowchartStart() { return Signals().flowchartStart; }
Engine::Event<MenuDialog&>& MenuSignals::OnMenuStart() { return Signals().menuStart; }
Engine::Event<MenuDialog&>& MenuSignals::OnMenuEnd() { return Signals().menuEnd; }

} // namespace Tessel
