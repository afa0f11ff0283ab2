#pragma once
// The dailies' screens as templates, registered by the game's wiring after the screen
// framework's own.

namespace Talvorin::DailiesTemplates {

void RegisterDailiesView();
void RegisterRewardDialog();
void RegisterAll();

} // namespace Talvorin::DailiesTemplates
