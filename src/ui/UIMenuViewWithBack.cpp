/*
 * Publishes a back press on the subject, which raises onBack, then returns OnGoBack's answer.
 */
#include "ui/UIMenuViewWithBack.h"

namespace Talvorin {

void UIMenuViewWithBack::Awake() {
    mSelf = _onBack->Subscribe([this](const BackUnit&) { onBack.Invoke(true); });
}

bool UIMenuViewWithBack::Back() {
    if (_onBack)
        _onBack->OnNext(BackUnit{});
    return OnGoBack();
}

} // namespace Talvorin
