/*
 * Adds back handling to a view group. Observers hear of a press first, and the override of
 * OnGoBack then supplies Back's return value.
 */
#pragma once
// A view container that handles the header's back button and announces every press.

#include <memory>

#include "engine/core/Delegate.h"
#include "engine/core/Subject.h"
#include "engine/core/Subscription.h"
#include "ui/IBackButtonHandler.h"
#include "ui/UIMenuGroup.h"
#include "ui/UIMenuViewWithBack.h"

namespace Talvorin {

class UIMenuGroupWithBack : public UIMenuGroup, public IBackButtonHandler {
public:
    // Raised through the subscription made in Awake, so it stays silent before that.
    Engine::Event<bool> onBack;
    Engine::Observable<BackUnit>& OnBack() { return *_onBack; }

    void Awake() override;
    bool Back() override;
    virtual bool OnGoBack() { return true; }

protected:
    UIMenuGroupWithBack() = default;
    // Leaves out _onBack, or the copy would share the original's subject.
    UIMenuGroupWithBack(const UIMenuGroupWithBack& other) : UIMenuGroup(other), IBackButtonHandler(other) {}

private:
    std::shared_ptr<Engine::Subject<BackUnit>> _onBack = std::make_shared<Engine::Subject<BackUnit>>();
    Engine::Subscription mSelf;
};

} // namespace Talvorin
