/*
 * Adds a menu option that may carry a coin cost, using the pricing callbacks in MenuDialog's
 * services. DialogForAdvancedOption supplies the dialog, or null when a visited option is to be
 * left out, in which case no price is looked up.
 */
#include "narrative/commands/JuicyMenu.h"

#include "engine/core/Log.h"
#include "narrative/MenuDialog.h"

namespace Tessel {

void JuicyMenu::OnEnter() {
    if (MenuDialog* dialog = DialogForAdvancedOption()) {
        MenuDialog::OptionConfiguration configuration;
        const auto& services = MenuDialog::GetServices();
        // A missing costOfTier callback yields -1 and so takes the same path as an invalid tier.
        const std::int32_t cost = services.costOfTier ? services.costOfTier(pricingTier) : -1;
        if (cost < 0) {
            // A price that cannot be read never charges: the option shows greyed and unpriced.
            Engine::Debug::LogError("Invalid Pricing Tier for: " + GetStringId());
            configuration.unpickable = true;
        } else if (!(services.isChoiceFree && services.isChoiceFree(*this))) {
            // The cost is set only for a choice not reported free; without an isChoiceFree
            // callback the option is charged.
            configuration.cost = cost;
        }
        dialog->AddOption(ShownText(), interactable, false, targetBlock, this, &configuration);
    }
    Continue();
}

std::string JuicyMenu::GetStringId() const {
    return "JUICYMENU." + GetFlowchartLocalizationId() + "." + std::to_string(ItemId());
}

} // namespace Tessel
