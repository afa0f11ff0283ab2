#pragma once
// The one IUIHost of the run, and the application manager's screen services built on it.

#include "foundation/Seam.h"
#include "ui/IUIHost.h"

namespace Talvorin {

class GameOverlay;
class IBackButtonHandler;

class UIHost {
public:
    // Until the composition root installs the game's host, an ApplicationUIHost with no wallet.
    static Seam<IUIHost>& Get();

    // ApplicationManager.SetBackButtonInteractable: forwarded to the header overlay.
    static void SetBackButtonInteractable(bool bEnable, IBackButtonHandler* handler);
    // ApplicationManager.gameOverlayUI: the live overlay, or none.
    static GameOverlay* GameOverlayUI();
    static void PlayButtonClick();
};

} // namespace Talvorin
