#include "ui/MenuMusic.h"

#include "core/app/ApplicationManager.h"
#include "ui/MenuScreenSetup.h"
#include "ui/SFXManager.h"

namespace Talvorin {

void MenuMusic::Stop() {
    if (SFXManager* sound = SFXManager::Instance())
        sound->StopMusic();
}

void MenuMusic::PlayMainMenuTheme() {
    ApplicationManager* app = ApplicationManager::Instance();
    if (auto* menu = app ? dynamic_cast<MenuScreenSetup*>(app->ActiveSceneManager()) : nullptr)
        menu->PlayMainMenuTheme();
}

} // namespace Talvorin
