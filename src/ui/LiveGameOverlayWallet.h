#pragma once
// The wallet's part of the header: whichever GameOverlay is live in the scene, or, while none
// is, nothing to show and no banner to wait for. The composition root installs it as
// SaveServices::Overlay().

#include "save/IWalletOverlay.h"

namespace Talvorin {

class LiveGameOverlayWallet final : public IWalletOverlay {
public:
    void ShowFeedbackText(const std::string& text, IAPItemType type, std::function<void()> callback) override;
    void UpdateKeyTimer(const std::string& text) override;
};

} // namespace Talvorin
