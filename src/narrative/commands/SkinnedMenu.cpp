/*
 * Adds a menu option like its base class does, but with a configuration that carries its own
 * sprites and text colour.
 */
#include "narrative/commands/SkinnedMenu.h"

#include "narrative/MenuDialog.h"

namespace Tessel {

void SkinnedMenu::OnEnter() {
    if (MenuDialog* dialog = DialogForAdvancedOption()) {
        MenuDialog::OptionConfiguration configuration;
        configuration.bSkinnedButton = true;
        configuration.textColor = skinnedTextColor;
        configuration.background = skinnedBackground;
        configuration.highlightedSprite = skinnedHighlightedSprite;
        configuration.pressedSprite = skinnedPressedSprite;
        configuration.selectedSprite = skinnedSelectedSprite;
        configuration.disabledSprite = skinnedDisabledSprite;
        // The configuration is a local, so the pointer to it is valid only during this call.
        dialog->AddOption(ShownText(), interactable, false, targetBlock, this, &configuration);
    }
    Continue();
}

std::string SkinnedMenu::GetStringId() const {
    // Localization id "intro" and item 7 give "SKINNEDMENU.intro.7"; changing this format would
    // change the ids of existing texts.
    return "SKINNEDMENU." + GetFlowchartLocalizationId() + "." + std::to_string(ItemId());
}

} // namespace Tessel
