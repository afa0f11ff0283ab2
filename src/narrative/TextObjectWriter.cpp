/*
 * Runs a Writer from the component callbacks and shows its text on a label. Update advances the
 * writer by the frame's time, and LateUpdate then puts the text on the label if it has changed.
 */
#include "narrative/TextObjectWriter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/TextLabel.h"

namespace Tessel {

// Copies the settings only: the text in progress, mShown and ownObject stay at their defaults, and
// Awake points the copy at its own object.
TextObjectWriter::TextObjectWriter(const TextObjectWriter& other) : Cloneable(other) {
    writer.writingSpeed = other.writer.writingSpeed;
    writer.punctuationPause = other.writer.punctuationPause;
    writer.hiddenTextColor = other.writer.hiddenTextColor;
    writer.writeWholeWords = other.writer.writeWholeWords;
    writer.instantComplete = other.writer.instantComplete;
}

TextObjectWriter& TextObjectWriter::Of(Engine::GameObject& object) {
    TextObjectWriter* writer = object.GetComponent<TextObjectWriter>();
    if (!writer) {
        writer = &object.AddComponent<TextObjectWriter>();
        // Set here too, so the writer knows its object even if Awake has not run yet.
        writer->writer.ownObject = &object;
    }
    return *writer;
}

Engine::TextLabel* TextObjectWriter::Label(const Engine::GameObject& object) {
    if (Engine::TextLabel* own = object.GetComponent<Engine::TextLabel>())
        return own;
    return object.GetComponentInChildren<Engine::TextLabel>(true);
}

void TextObjectWriter::Awake() { writer.ownObject = &gameObject(); }

void TextObjectWriter::Update() { writer.Step(Engine::Time::DeltaTime()); }

void TextObjectWriter::LateUpdate() {
    Engine::TextLabel* label = Label(gameObject());
    // mShown starts empty, so a writer with no text yet leaves the label's own text alone.
    if (!label || writer.Text() == mShown)
        return;
    mShown = writer.Text();
    label->SetText(mShown);
}

} // namespace Tessel
