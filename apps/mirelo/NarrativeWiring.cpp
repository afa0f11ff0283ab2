#include "NarrativeWiring.h"

#include "core/analytics/AnalyticsSystem.h"
#include "engine/core/SceneManager.h"
#include "narrative/Block.h"
#include "narrative/MenuDialog.h"
#include "narrative/commands/Menu.h"
#include "story/StoryCatalogue.h"
#include "story/StoryChoiceEvent.h"

namespace Talvorin {

void NarrativeWiring::Install() {
    Tessel::MenuDialog::GetServices().recordChoice = [](Tessel::Menu& menu, const std::string& text,
                                                        std::int32_t cost) {
        const auto route = StoryCatalogue::Routes().GetRouteInfoFromSceneName(Engine::SceneManager::ActiveSceneName());
        const Tessel::Block* block = menu.ParentBlock();
        StoryChoiceEvent event(*route, block ? block->BlockName() : std::string(), menu.GetStringId(),
                               menu.CommandIndex(), text, cost);
        AnalyticsSystem::RecordEvent(event);
    };
}

} // namespace Talvorin
