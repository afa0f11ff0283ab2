#include "ui/MenuMusic.h"

#include "ui/MenuScreenSetup.h"
#include "ui/SFXManager.h"

namespace Talvorin {

void MenuMusic::Stop() {
    if (SFXManager* sound = SFXManager::Instance())
        sound->StopMusic();
}

// The main menu is the current screen exactly while it lives: other scenes replace it.
void MenuMusic::PlayMainMenuTheme() {
    if (MenuScreenSetup* menu = MenuScreenSetup::Active())
        menu->PlayMainMenuTheme();
}

} // namespace Talvorin
