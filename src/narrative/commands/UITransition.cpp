#include "narrative/commands/UITransition.h"

#include "narrative/StoryServices.h"

namespace Tessel {

void UITransition::OnEnter() {
    if (const auto& menu = StoryServices::Get().gotoMainMenu)
        menu();
    Continue();
}

} // namespace Tessel
