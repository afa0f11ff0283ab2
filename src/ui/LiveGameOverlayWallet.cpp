/*
 * Passes wallet feedback and key-timer text to the GameOverlay found at the time of each call;
 * without one, the feedback callback runs at once, so its caller still continues.
 */
#include "ui/LiveGameOverlayWallet.h"

#include "ui/GameOverlay.h"

namespace Talvorin {

void LiveGameOverlayWallet::ShowFeedbackText(const std::string& text, IAPItemType type,
                                             std::function<void()> callback) {
    if (auto* overlay = GameOverlay::Instance())
        overlay->ShowFeedbackText(text, type, std::move(callback));
    else if (callback)
        callback();
}

void LiveGameOverlayWallet::UpdateKeyTimer(const std::string& text) {
    if (auto* overlay = GameOverlay::Instance())
        overlay->UpdateKeyTimer(text);
}

} // namespace Talvorin
