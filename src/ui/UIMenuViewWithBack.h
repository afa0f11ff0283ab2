#pragma once
// A view that handles the header's back button and announces every press.

#include <memory>

#include "engine/core/Delegate.h"
#include "engine/core/Subject.h"
#include "engine/core/Subscription.h"
#include "ui/IBackButtonHandler.h"
#include "ui/UIMenuView.h"

namespace Talvorin {

struct BackUnit {};

class UIMenuViewWithBack : public UIMenuView, public IBackButtonHandler {
public:
    Engine::Event<bool> onBack;
    Engine::Observable<BackUnit>& OnBack() { return *_onBack; }

    void Awake() override;
    virtual bool OnGoBack() { return true; }
    bool Back() override;

protected:
    UIMenuViewWithBack() = default;
    // A copy gets its own subject and no listeners.
    UIMenuViewWithBack(const UIMenuViewWithBack& other) : UIMenuView(other), IBackButtonHandler(other) {}

private:
    std::shared_ptr<Engine::Subject<BackUnit>> _onBack = std::make_shared<Engine::Subject<BackUnit>>();
    Engine::Subscription mSelf;
};

} // namespace Talvorin
