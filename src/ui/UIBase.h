#pragma once
// Base of every screen, view and dialog.

#include <functional>
#include <optional>
#include <string>

#include "core/seams/IActiveScreen.h"
#include "engine/core/Component.h"
#include "ui/UIBase_Args.h"

namespace Engine {
class Button;
}

namespace Talvorin {

class UIBase : public Engine::Component, public IActiveScreen {
public:
    // Each screen sets it once it has initialized itself and clears it when shut down.
    bool mbInit = false;

    virtual void PreInitialize(const std::optional<UIBase_Args>& args) { (void)args; }
    virtual void Initialize() {}
    void Shutdown() override {}
    virtual void EnableInteractable(bool bEnable) { (void)bEnable; }

    void Show();
    void Hide();

    // The looked-up text goes to the button's first label; `call` joins its click handlers.
    static void SetBtnLabel(Engine::Button& btn, const std::string& localId, std::function<void()> call);

protected:
    UIBase() = default;
    UIBase(const UIBase&) = default;
};

} // namespace Talvorin
