/*
 * Colours a text object's label, then hands the substituted text to its writer. Depending on
 * waitUntilFinished, the command continues from the writer's completion callback or right after
 * the writing was started. A missing object or label continues without writing.
 */
#include "narrative/commands/Write.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/TextLabel.h"
#include "narrative/Flowchart.h"
#include "narrative/TextObjectWriter.h"

namespace Tessel {

void Write::OnEnter() {
    if (!textObject) {
        Continue();
        return;
    }
    Engine::TextLabel* label = TextObjectWriter::Label(*textObject);
    if (!label) {
        Engine::Debug::LogError("Write: " + textObject->name() + " has no text");
        Continue();
        return;
    }
    Engine::Color color = label->color();
    switch (textColor) {
    case TextColor::SetVisible: color.a = 1; break;
    case TextColor::SetAlpha: color.a = setAlpha; break;
    // Replaces the alpha as well, whereas the two cases above keep the label's red, green and
    // blue.
    case TextColor::SetColor: color = setColor; break;
    case TextColor::Default: break;
    }
    label->SetColor(color);
    Writer& writer = TextObjectWriter::Of(*textObject).writer;
    // When the text is not to be cleared, the writer is first given what the label shows now, so
    // that it has this text to add to.
    if (!clearText)
        writer.SetText(label->text());
    const Flowchart* flowchart = GetFlowchart();
    const std::string line = flowchart ? flowchart->SubstituteVariables(text) : std::string(text);
    writer.Write(line, clearText, false, [this] {
        if (waitUntilFinished && IsExecuting())
            Continue();
    });
    if (!waitUntilFinished)
        Continue();
}

// A command that did not wait has already moved on, so its writer is left typing.
void Write::OnStopExecuting() {
    if (waitUntilFinished && textObject)
        if (auto* writer = textObject->GetComponent<TextObjectWriter>())
            writer->writer.Stop();
}

} // namespace Tessel
