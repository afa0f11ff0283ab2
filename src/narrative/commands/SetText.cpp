/*
 * Finds the label of the target object and writes the text into it, the same way for normal and
 * fast execution.
 */
#include "narrative/commands/SetText.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/TextLabel.h"
#include "narrative/Flowchart.h"
#include "narrative/TextObjectWriter.h"

namespace Tessel {

void SetText::ExecuteFast() {
    if (!targetTextObject)
        return;
    Engine::TextLabel* label = TextObjectWriter::Label(*targetTextObject);
    if (!label) {
        Engine::Debug::LogError("SetText: " + targetTextObject->name() + " has no text");
        return;
    }
    // Without a flowchart there is nothing to substitute from, so the text is shown as written.
    const Flowchart* flowchart = GetFlowchart();
    label->SetText(flowchart ? flowchart->SubstituteVariables(text) : std::string(text));
}

void SetText::OnEnter() {
    ExecuteFast();
    Continue();
}

} // namespace Tessel
