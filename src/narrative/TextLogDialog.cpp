/*
 * Opens and closes a single dialog around the narrative log menu. Toggle uses the current dialog
 * or makes one from the template; Awake records it, and Setup connects the close button and the
 * menu's closed callback. That callback destroys the dialog's object, and OnDestroy then clears
 * the record, so the next Toggle makes a new one.
 */
#include "narrative/TextLogDialog.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/ReferenceVisitor.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "narrative/NarrativeLogMenu.h"
#include "ui/UIHost.h"

namespace Tessel {

namespace {

TextLogDialog*& Current() {
    static TextLogDialog* current = nullptr;
    static const Engine::ResetRegistration reset{"Tessel::TextLogDialog", [] { current = nullptr; }};
    return current;
}

} // namespace

TextLogDialog* TextLogDialog::Instance() { return Current(); }

void TextLogDialog::Toggle() {
    if (TextLogDialog* open = Current()) {
        open->ToggleLog();
        return;
    }
    Engine::GameObject* parent = Talvorin::UIHost::Get()->DialogParent();
    Engine::GameObject* object = parent ? Engine::Templates::Instantiate(kTemplatePath, parent) : nullptr;
    TextLogDialog* dialog = object ? object->GetComponent<TextLogDialog>() : nullptr;
    // Null carries through the steps above, so a missing parent, a failed instantiation and an
    // object without this component all end in this one error.
    if (!dialog) {
        Engine::Debug::LogError("The text log could not be opened");
        return;
    }
    object->SetAsLastSibling();
    dialog->ToggleLog();
}

void TextLogDialog::Awake() {
    Current() = this;
    Setup();
}

void TextLogDialog::OnDestroy() {
    // Only the recorded dialog clears the record, so destroying an older one cannot erase a newer
    // one's entry.
    if (Current() == this)
        Current() = nullptr;
}

void TextLogDialog::VisitReferences(Engine::ReferenceVisitor& visitor) {
    visitor.Visit(closeButton);
    visitor.Visit(narrativeMenu);
}

void TextLogDialog::Setup() {
    // Setup is public and also runs from Awake; without this flag a second call would add the
    // click listener twice.
    if (mSetUp)
        return;
    mSetUp = true;
    if (closeButton)
        closeButton->onClick.AddListener([this] { Shutdown(); });
    if (!narrativeMenu)
        narrativeMenu = GetComponent<NarrativeLogMenu>();
    // A closed log leaves the dialog layer, so the back key reaches what lies below again.
    if (narrativeMenu) {
        // The callback holds a reference that it tests before use, rather than a bare pointer to
        // this dialog.
        Engine::Ref<TextLogDialog> self = this;
        narrativeMenu->onClosed = [self] {
            if (self)
                Engine::Object::Destroy(&self->gameObject());
        };
    }
}

void TextLogDialog::ToggleLog() {
    if (narrativeMenu)
        narrativeMenu->ToggleNarrativeLogView();
}

bool TextLogDialog::IsLogActive() { return NarrativeLogMenu::IsLogActive(); }

void TextLogDialog::Shutdown() {
    // A second press while it fades out would open it again.
    if (narrativeMenu && narrativeMenu->IsOpen())
        ToggleLog();
}

Engine::Button* TextLogDialog::GetBackButton() { return closeButton.Get(); }

} // namespace Tessel
