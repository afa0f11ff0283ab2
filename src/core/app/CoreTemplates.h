#pragma once
// The template builders of the core's own screens: the loading overlay and the title scene.
// CoreScenes registers them; the application manager's template carries a loading overlay.

namespace Engine {
class GameObject;
}

namespace Talvorin::CoreTemplates {

// The loading overlay on `root`: background and spinning rings, and its LoadingScreen.
void BuildLoadingScreen(Engine::GameObject& root);
// The title scene: background, logo, progress bar, fade image and its TitleScreenView.
void BuildTitleScene();

} // namespace Talvorin::CoreTemplates
