#pragma once
// The dailies' screens as templates, registered by the game's wiring after the screen
// framework's own.

namespace Engine {
class GameObject;
}

namespace Talvorin {
class TarotView;
}

namespace Talvorin::DailiesTemplates {

// The tarot screen group, laid out under `parent` (the Dailies tab's group).
TarotView& BuildTarotView(Engine::GameObject& parent);

void RegisterDailiesView();
void RegisterRewardDialog();
void RegisterSpecialSceneButton();
void RegisterAll();

} // namespace Talvorin::DailiesTemplates
