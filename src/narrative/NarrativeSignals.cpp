// The signal hubs live for the whole run; the process reset empties them.
#include "engine/core/ResetRegistry.h"
#include "narrative/BlockSignals.h"
#include "narrative/FlowchartSignals.h"
#include "narrative/MenuSignals.h"
#include "narrative/WriterSignals.h"

namespace Tessel {

namespace {

// Holding every event in one struct lets a single assignment reset them all; an event added here
// is covered by the reset without further code.
struct Hubs {
    Engine::Event<Block&> blockStart;
    Engine::Event<Block&> blockEnd;
    Engine::Event<Block&, Command&, int, int> commandExecute;
    Engine::Event<Flowchart&> flowchartStart;
    Engine::Event<MenuDialog&> menuStart;
    Engine::Event<MenuDialog&> menuEnd;
    Engine::Event<Writer&, const TextTagToken&, int, int> textTagToken;
    Engine::Event<Writer&, WriterState> writerState;
    Engine::Event<Writer&> writerInput;
    Engine::Event<Writer&> writerGlyph;
};

// Built on first use, so code that runs during static initialization can already reach the hubs.
Hubs& Signals() {
    static Hubs hubs;
    // The reset assigns fresh events into the same object. References handed out earlier stay
    // valid, but their subscribers are gone and must subscribe again.
    static const Engine::ResetRegistration reset{"Tessel::Signals", [] { hubs = Hubs{}; }};
    return hubs;
}

} // namespace

// These accessors return references to the shared events, so subscribers and senders meet on the
// same object; a caller that copies the event into a local would leave the shared one untouched.
Engine::Event<Block&>& BlockSignals::OnBlockStart() { return Signals().blockStart; }
Engine::Event<Block&>& BlockSignals::OnBlockEnd() { return Signals().blockEnd; }
Engine::Event<Block&, Command&, int, int>& BlockSignals::OnCommandExecute() { return Signals().commandExecute; }
Engine::Event<Flowchart&>& FlowchartSignals::OnFlowchartStart() { return Signals().flowchartStart; }
Engine::Event<MenuDialog&>& MenuSignals::OnMenuStart() { return Signals().menuStart; }
Engine::Event<MenuDialog&>& MenuSignals::OnMenuEnd() { return Signals().menuEnd; }
Engine::Event<Writer&, const TextTagToken&, int, int>& WriterSignals::OnTextTagToken() {
    return Signals().textTagToken;
}
Engine::Event<Writer&, WriterState>& WriterSignals::OnWriterState() { return Signals().writerState; }
Engine::Event<Writer&>& WriterSignals::OnWriterInput() { return Signals().writerInput; }
Engine::Event<Writer&>& WriterSignals::OnWriterGlyph() { return Signals().writerGlyph; }

} // namespace Tessel
