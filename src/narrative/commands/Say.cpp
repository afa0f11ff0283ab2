/*
 * Shows one line of dialogue and resumes the block when the dialog calls back. OnEnter picks the
 * dialog, sets the speaker, prepares the text and hands it over; LineText lets derived commands
 * supply other wording. OnStopExecuting stops the line in the dialog that received it.
 */
#include "narrative/commands/Say.h"

#include "narrative/Character.h"
#include "narrative/CustomTag.h"
#include "narrative/Flowchart.h"
#include "narrative/SayDialog.h"

namespace Tessel {

void Say::OnEnter() {
    // With showCount 1, the first run sees a count of 0 and shows the line; the second sees 1 and
    // skips it.
    if (!showAlways && mExecutionCount >= showCount) {
        Continue();
        return;
    }
    ++mExecutionCount;
    if (character && character->setSayDialog)
        SayDialog::SetActiveSayDialog(character->setSayDialog.Get());
    // Applied after the character's dialog, so the command's own choice wins.
    if (setSayDialog)
        SayDialog::SetActiveSayDialog(setSayDialog);
    SayDialog* dialog = SayDialog::GetSayDialog();
    if (!dialog) {
        Continue();
        return;
    }
    mDialog = dialog;
    dialog->SetCharacter(character);
    dialog->SetCharacterImage(PortraitPath());
    const Flowchart* flowchart = GetFlowchart();
    std::string tagged;
    // The returned view may point into tagged, which therefore has to stay alive until Say has
    // been called.
    const std::string_view line = CustomTag::ReplaceTags(LineText(), tagged);
    const std::string_view voiceOver = extras ? extras->voiceOverClip : std::string_view();
    // Substitution, which builds a new text, is done only when the line contains a variable
    // marker.
    if (flowchart && line.find("{$") != std::string_view::npos)
        dialog->Say(
            flowchart->SubstituteVariables(line), !extendPrevious, waitForClick, fadeWhenDone, stopVoiceover, waitForVO,
            voiceOver, [this] { Continue(); }, this);
    else
        dialog->Say(
            line, !extendPrevious, waitForClick, fadeWhenDone, stopVoiceover, waitForVO, voiceOver,
            [this] { Continue(); }, this);
}

// mDialog is the dialog used by the last shown line, even if another has become active since.
void Say::OnStopExecuting() {
    if (mDialog)
        mDialog->StopLine(this);
}

std::string Say::GetStringId() const {
    return "SAY." + GetFlowchartLocalizationId() + "." + std::to_string(ItemId()) + "." +
           (character ? character->NameText() : std::string());
}

} // namespace Tessel
