#pragma once
// The one IUIHost of the run, and the application manager's screen services built on it.

#include <memory>

#include "ui/IUIHost.h"

namespace Talvorin {

class GameOverlay;
class IBackButtonHandler;

class UIHost {
public:
    static IUIHost& Get();
    // None restores the default.
    static void Set(std::shared_ptr<IUIHost> host);

    // ApplicationManager.SetBackButtonInteractable: forwarded to the header overlay.
    static void SetBackButtonInteractable(bool bEnable, IBackButtonHandler* handler);
    // ApplicationManager.gameOverlayUI: the live overlay, or none.
    static GameOverlay* GameOverlayUI();
    static void PlayButtonClick();
};

} // namespace Talvorin
