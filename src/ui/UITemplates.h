#pragma once
// Registers the template builders of the screen framework under their content paths, and
// the "mainmenu" scene. Called once from the bootstrap (registrations are cleared by the
// process reset).

namespace Talvorin::UITemplates {

void RegisterGameOverlay();
void RegisterModalDialog();
void RegisterNameDialog();
void RegisterFullScreenVideoDialog();
void RegisterSettingsDialog();
void RegisterMainMenuScene();
void RegisterAll();

} // namespace Talvorin::UITemplates
