#pragma once

#include <string>
#include <string_view>

#include "narrative/Command.h"
#include "save/MenuChoiceType.h"

namespace Tessel {

class Block;
class MenuDialog;

// Adds one option to the choice dialog and continues at once; the pick starts targetBlock.
class Menu : public Command {
public:
    enum class URTierWeight { Low = 0, Medium = 1, High = 2 };

    // Texts kept by the scene (see Command).
    std::string_view text;
    std::string_view description;
    Block* targetBlock = nullptr;
    bool hideIfVisited = false;
    bool interactable = true;
    MenuDialog* setMenuDialog = nullptr;
    Talvorin::MenuChoiceType choiceType = Talvorin::MenuChoiceType::None;
    URTierWeight URPointWeightTier = URTierWeight::Low;
    bool hideThisOption = false;

    void OnEnter() override;
    Talvorin::MenuChoiceType ChoiceType() const { return choiceType; }
    std::int32_t GetPointWeightTier() const { return std::int32_t(URPointWeightTier); }
    // "MENU." + localization id + "." + item id.
    virtual std::string GetStringId() const;

protected:
    bool TargetVisited() const;
    // The dialog a priced or skinned option goes to, shown; none when the option is left out
    // (hideIfVisited and already visited) or there is no dialog.
    MenuDialog* DialogForAdvancedOption();
    std::string ShownText() const;
};

} // namespace Tessel
