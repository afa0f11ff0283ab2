/*
 * Gives static access to the shared host seam and to the live overlay. The seam is created on the
 * first call to Get, and later calls return the same one.
 */
#include "ui/UIHost.h"

#include <string_view>

#include "ui/ApplicationUIHost.h"
#include "ui/GameOverlay.h"

namespace Talvorin {
namespace {

constexpr std::string_view kButtonClick = "buttonClick";

} // namespace

Seam<IUIHost>& UIHost::Get() {
    static auto& seam = Seam<IUIHost>::Create<ApplicationUIHost>("Talvorin.UIHost");
    return seam;
}

void UIHost::SetBackButtonInteractable(bool bEnable, IBackButtonHandler* handler) {
    // With no overlay alive the request is dropped, not kept for later.
    if (auto* overlay = GameOverlayUI())
        overlay->SetBackButtonInteractable(bEnable, handler);
}

GameOverlay* UIHost::GameOverlayUI() { return GameOverlay::Instance(); }

void UIHost::PlayButtonClick() { Get()->PlaySFX(std::string(kButtonClick)); }

} // namespace Talvorin
