/*
 * Offers a choice in the active menu dialog and continues at once, so that successive menu
 * commands can fill the same dialog. OnEnter serves plain options, while DialogForAdvancedOption
 * does the dialog selection for derived commands that add their own.
 */
#include "narrative/commands/Menu.h"

#include "engine/core/GameObject.h"
#include "narrative/Block.h"
#include "narrative/Flowchart.h"
#include "narrative/MenuDialog.h"

namespace Tessel {

// An option without a target block counts as not visited.
bool Menu::TargetVisited() const { return targetBlock && targetBlock->GetExecutionCount() > 0; }

std::string Menu::ShownText() const {
    const Flowchart* flowchart = GetFlowchart();
    return flowchart ? flowchart->SubstituteVariables(text) : std::string(text);
}

// The active dialog is switched before the visited check, so the switch takes effect even when
// null is returned.
MenuDialog* Menu::DialogForAdvancedOption() {
    if (setMenuDialog)
        MenuDialog::SetActiveMenuDialog(setMenuDialog);
    if (hideIfVisited && TargetVisited())
        return nullptr;
    MenuDialog* dialog = MenuDialog::GetMenuDialog();
    if (dialog)
        dialog->gameObject().SetActive(true);
    return dialog;
}

void Menu::OnEnter() {
    if (setMenuDialog)
        MenuDialog::SetActiveMenuDialog(setMenuDialog);
    // A hidden option is still passed to AddOption with this flag, whereas DialogForAdvancedOption
    // leaves a visited one out altogether.
    const bool hide = (hideIfVisited && TargetVisited()) || hideThisOption;
    if (MenuDialog* dialog = MenuDialog::GetMenuDialog()) {
        dialog->gameObject().SetActive(true);
        dialog->AddOption(ShownText(), interactable, hide, targetBlock, this);
    }
    Continue();
}

std::string Menu::GetStringId() const {
    return "MENU." + GetFlowchartLocalizationId() + "." + std::to_string(ItemId());
}

} // namespace Tessel
