/*
 * Gathers taps and keys as flags and spends them in a single Update, so a frame makes at most one
 * NextLine call however many inputs asked for it. The click mode turns a raw click into the
 * next-line flag, the menu check may then drop that flag, and what is left goes to the SayDialog
 * on the same object.
 */
#include "narrative/DialogInput.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Input.h"
#include "narrative/MenuDialog.h"
#include "narrative/SayDialog.h"

namespace Tessel {

namespace {

bool ChoicesShown() {
    const MenuDialog* menu = MenuDialog::ActiveMenuDialog();
    return menu && menu->IsShowing() && menu->DisplayedOptionsCount() > 0;
}

} // namespace

// Taps while the dialog was hidden belong to no line.
void DialogInput::OnEnable() {
    mDialogClickedFlag = mCustomClickedFlag = mNextLineInputFlag = false;
    mIgnoreClickTimer = 0;
}

void DialogInput::Update() {
    SayDialog* dialog = gameObject().GetComponent<SayDialog>();
    if (dialog && dialog->writer.IsWriting()) {
        // Holding the back key skips on line after line.
        const bool cancel = Engine::Input::GetButtonDown("Cancel") || Engine::Input::GetKey(Engine::KeyCode::Escape);
        // Return skips whatever the settings; the cancel keys need cancelEnabled.
        if (Engine::Input::GetKeyDown(Engine::KeyCode::Return) || (cancelEnabled && cancel))
            SetNextLineFlag();
    }
    switch (clickMode) {
    case ClickMode::ClickAnywhere:
        if (Engine::Input::GetMouseButtonDown(0))
            SetNextLineFlag();
        break;
    case ClickMode::ClickOnDialog:
        if (mDialogClickedFlag) {
            SetNextLineFlag();
            mDialogClickedFlag = false;
        }
        break;
    case ClickMode::ClickOnCustom:
        if (mCustomClickedFlag) {
            SetNextLineFlag();
            mCustomClickedFlag = false;
        }
        break;
    default: break;
    }
    mIgnoreClickTimer = std::max(0.0f, mIgnoreClickTimer - Engine::Time::DeltaTime());
    // A tap on an option picks it; it must not also move the line on.
    if (ignoreMenuClicks && ChoicesShown()) {
        mDialogClickedFlag = false;
        mNextLineInputFlag = false;
    }
    if (mNextLineInputFlag) {
        // Cleared before the call, so a flag raised inside NextLine lasts until the next frame.
        // Without a dialog the tap is dropped, not saved.
        mNextLineInputFlag = false;
        if (dialog)
            dialog->NextLine();
    }
}

void DialogInput::SetDialogClickedFlag() {
    // With a delay of 0.5, a tap 0.3 seconds after a counted one is ignored and does not restart
    // the timer. The timer starts in every click mode.
    if (mIgnoreClickTimer > 0)
        return;
    mIgnoreClickTimer = nextClickDelay;
    if (clickMode == ClickMode::ClickOnDialog)
        mDialogClickedFlag = true;
}

void DialogInput::SetButtonClickedFlag() {
    if (clickMode != ClickMode::Disabled)
        SetNextLineFlag();
}

void DialogInput::SetCustomClickedFlag() {
    if (clickMode == ClickMode::ClickOnCustom)
        mCustomClickedFlag = true;
}

} // namespace Tessel
