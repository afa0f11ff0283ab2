#pragma once
// Turns the player's taps into next-line events for its say dialog's writer: which taps count
// (the click mode), how soon a second tap on the dialog counts again, and that a tap meant for
// a choice is never a next-line tap. The fast-forward and code that talks without a flowchart
// go through SetNextLineFlag.

#include "engine/core/Component.h"
#include "runtime/Enum.h"

namespace Tessel {

class DialogInput : public Engine::Cloneable<DialogInput> {
public:
    enum class ClickMode { Disabled, ClickAnywhere, ClickOnDialog, ClickOnButton, ClickOnCustom };
    RUNTIME_NESTED_ENUM(ClickMode, Disabled, ClickAnywhere, ClickOnDialog, ClickOnButton, ClickOnCustom)

    // The story screen binds its full-screen tap target to SetDialogClickedFlag.
    ClickMode clickMode = ClickMode::ClickOnDialog;
    float nextClickDelay = 0; // seconds in which a further tap on the dialog is ignored
    bool cancelEnabled = true;
    bool ignoreMenuClicks = true;

    void OnEnable() override;
    void Update() override;

    void SetNextLineFlag() { mNextLineInputFlag = true; }
    // A tap on the dialog.
    void SetDialogClickedFlag();
    // The continue button.
    void SetButtonClickedFlag();
    void SetCustomClickedFlag();

    ClickMode Clickmode() const { return clickMode; }
    void SetClickmode(ClickMode mode) { clickMode = mode; }
    bool CancelEnabled() const { return cancelEnabled; }
    void SetCancelEnabled(bool enabled) { cancelEnabled = enabled; }

    bool NextLineInputFlag() const { return mNextLineInputFlag; }

private:
    bool mDialogClickedFlag = false;
    bool mCustomClickedFlag = false;
    bool mNextLineInputFlag = false;
    float mIgnoreClickTimer = 0;
};

} // namespace Tessel
