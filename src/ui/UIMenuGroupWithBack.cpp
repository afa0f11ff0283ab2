/*
 * Passes each back press to the observers, among them onBack, before asking OnGoBack for the
 * result.
 */
#include "ui/UIMenuGroupWithBack.h"

namespace Talvorin {

void UIMenuGroupWithBack::Awake() {
    mSelf = _onBack->Subscribe([this](const BackUnit&) { onBack.Invoke(true); });
}

bool UIMenuGroupWithBack::Back() {
    if (_onBack)
        _onBack->OnNext(BackUnit{});
    return OnGoBack();
}

} // namespace Talvorin
