/*
 * Hands the engine builder functions under template paths and scene names; nothing is built during
 * registration itself. Init::Initialize calls it first, so the application manager's template can
 * later be found by path even when no bundle offers it.
 */
#include "core/app/CoreScenes.h"

#include "core/app/ApplicationManager.h"
#include "core/app/CoreTemplates.h"
#include "core/app/LoadingScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"

namespace Talvorin {

void CoreScenes::Register() {
    Engine::Templates::Register(ApplicationManager::kTemplatePath, &ApplicationManager::Build);
    Engine::Templates::Register(LoadingScreen::kTemplatePath, &CoreTemplates::BuildLoadingScreen);
    Engine::SceneManager::RegisterScene(
        kTitle, [](Engine::Scene&) { CoreTemplates::BuildTitleScene(); }, "Assets/Scenes/title.scene");
    Engine::SceneManager::RegisterScene(
        kLoading, [](Engine::Scene&) { Engine::GameObject::Create("Loading"); }, "Assets/Scenes/loading.scene");
    // The check keeps a main menu that was registered earlier; without it this one, holding a
    // single bare object, would be registered over it.
    if (!Engine::SceneManager::IsRegistered(kMainMenu)) {
        Engine::SceneManager::RegisterScene(
            kMainMenu, [](Engine::Scene&) { Engine::GameObject::Create("MainMenu"); }, "Assets/Scenes/mainmenu.scene");
    }
}

} // namespace Talvorin
