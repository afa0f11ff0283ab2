/*
 * Copies the text of a scene object into a story variable. OnEnter does the whole job through
 * ExecuteFast and then continues, so a failed read is logged but never holds up the block.
 */
#include "narrative/commands/GetText.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/TextLabel.h"
#include "narrative/TextObjectWriter.h"
#include "narrative/Variable.h"

namespace Tessel {

void GetText::ExecuteFast() {
    if (!targetTextObject || !stringVariable)
        return;
    const Engine::TextLabel* label = TextObjectWriter::Label(*targetTextObject);
    if (!label) {
        Engine::Debug::LogError("GetText: " + targetTextObject->name() + " has no text");
        return;
    }
    // SetValue reports a refusal by returning false, which is logged here as a variable of the
    // wrong type.
    if (!stringVariable->SetValue(label->text()))
        Engine::Debug::LogError("GetText: " + stringVariable->Key() + " is not a String variable");
}

void GetText::OnEnter() {
    ExecuteFast();
    Continue();
}

} // namespace Tessel
