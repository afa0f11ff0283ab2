#pragma once

#include <functional>
#include <string>

#include "save/IAPItemType.h"

namespace Talvorin {

// The header overlay's part in the wallet: feedback banners and the key countdown.
class IWalletOverlay {
public:
    virtual ~IWalletOverlay() = default;
    // The overlay runs `callback` (may be empty) once the banner is done.
    virtual void ShowFeedbackText(const std::string& text, IAPItemType type, std::function<void()> callback) = 0;
    // An empty text hides the timer.
    virtual void UpdateKeyTimer(const std::string& text) = 0;
};

} // namespace Talvorin
