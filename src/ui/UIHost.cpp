#include "ui/UIHost.h"

#include <string_view>

#include "engine/core/ResetRegistry.h"
#include "ui/ApplicationUIHost.h"
#include "ui/GameOverlay.h"

namespace Talvorin {
namespace {

constexpr std::string_view kButtonClick = "buttonClick";

std::shared_ptr<IUIHost>& Current() {
    static std::shared_ptr<IUIHost> host;
    return host;
}

const Engine::ResetRegistration kReset{"Talvorin.UIHost", [] { Current().reset(); }};

} // namespace

IUIHost& UIHost::Get() {
    auto& host = Current();
    if (!host)
        host = std::make_shared<ApplicationUIHost>();
    return *host;
}

void UIHost::Set(std::shared_ptr<IUIHost> host) { Current() = std::move(host); }

void UIHost::SetBackButtonInteractable(bool bEnable, IBackButtonHandler* handler) {
    if (auto* overlay = GameOverlayUI())
        overlay->SetBackButtonInteractable(bEnable, handler);
}

GameOverlay* UIHost::GameOverlayUI() { return GameOverlay::Instance(); }

void UIHost::PlayButtonClick() { Get().PlaySFX(std::string(kButtonClick)); }

} // namespace Talvorin
