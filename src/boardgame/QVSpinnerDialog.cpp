#include "boardgame/QVSpinnerDialog.h"

#include "core/localization/LocalizationManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "ui/UIHost.h"

namespace Talvorin {

namespace {
constexpr const char* kTweenId = "boardgame";
constexpr int kSlices = 6;
} // namespace

void QVSpinnerDialog::VisitReferences(Engine::ReferenceVisitor& visitor) {
    visitor.Visit(titleLabel, bottomLabel, spinner, tapButton, tapLabel);
    for (auto& label : sliceLabels) {
        visitor.Visit(label);
    }
}

float QVSpinnerDialog::SpinDegrees(int sliceCount, int target, float current) {
    const int width = sliceCount > 0 ? 360 / sliceCount : 0;
    return static_cast<float>(width) * 0.5f + (static_cast<float>(width * target) - current);
}

bool QVSpinnerDialog::IsOpen() const { return gameObject().activeSelf(); }

void QVSpinnerDialog::Open(const std::string& title, const std::string& bottomText, int target,
                           std::function<void(QVSpinnerDialog&, SpinState)> onState, std::function<void()> onClosed,
                           std::vector<std::string> slices) {
    mTarget = target;
    mState = SpinState::None;
    mOnState = std::move(onState);
    mOnClosed = std::move(onClosed);
    if (titleLabel) {
        titleLabel->SetText(title);
    }
    SetBottomText(bottomText);
    if (tapLabel) {
        auto* loc = LocalizationManager::Instance();
        tapLabel->SetText(loc ? loc->GetText("app.ok") : std::string("app.ok"));
    }
    for (std::size_t i = 0; i < sliceLabels.size(); ++i) {
        if (sliceLabels[i]) {
            sliceLabels[i]->SetText(slices.empty() ? std::to_string(i % 3 + 1) : slices[i % slices.size()]);
        }
    }
    gameObject().SetActive(true);
    gameObject().SetAsLastSibling();
    EnableTap(true);
}

void QVSpinnerDialog::SetBottomText(const std::string& text) {
    if (bottomLabel) {
        bottomLabel->SetText(text);
    }
}

void QVSpinnerDialog::EnableTap(bool enabled) {
    if (!tapButton) {
        return;
    }
    tapButton->SetInteractable(enabled);
    tapButton->onClick.RemoveAllListeners();
    tapButton->onClick.AddListener([this] { Tap(); });
}

void QVSpinnerDialog::Tap() {
    UIHost::PlayButtonClick();
    if (mState == SpinState::None) {
        EnableTap(false);
        Spin();
    } else if (mState == SpinState::AfterShowOverlay) {
        Close();
    }
}

void QVSpinnerDialog::SetState(SpinState state) {
    mState = state;
    if (mOnState) {
        auto onState = mOnState; // may close the dialog
        onState(*this, state);
    }
}

void QVSpinnerDialog::Spin() {
    mBlock = UIHost::Get()->RequestBlockInput();
    SetState(SpinState::Started);
    if (!spinner) {
        // Nothing to turn: the result shows at once.
        Unblock();
        SetState(SpinState::AfterShowOverlay);
        EnableTap(true);
        return;
    }
    auto& wheel = spinner->transform();
    const float current = wheel.localEulerAngles().z;
    const float turn = SpinDegrees(kSlices, mTarget, current) - kExtraRevolutions * 360.0f;
    mSpin = Engine::Tweens::Sequence();
    mSpin.Insert(0,
                 Engine::DOLocalRotate(wheel, {0, 0, current + turn}, kSpinSeconds, Engine::RotateMode::FastBeyond360)
                     .SetEase(Engine::Ease::OutCubic));
    mSpin.AppendCallback([this] { SetState(SpinState::BeforeShowOverlay); });
    mSpin.AppendInterval(0.5f);
    mSpin.SetId(kTweenId).SetTarget(&gameObject());
    mSpin.OnComplete([this] {
        Unblock();
        SetState(SpinState::AfterShowOverlay);
        EnableTap(true);
    });
    mSpin.OnKill([this] { Unblock(); });
}

void QVSpinnerDialog::Unblock() {
    if (mBlock >= 0) {
        UIHost::Get()->RequestUnblockInput(mBlock);
        mBlock = -1;
    }
}

void QVSpinnerDialog::Close() {
    mSpin.Kill();
    Unblock();
    mState = SpinState::None;
    mOnState = nullptr;
    if (tapButton) {
        tapButton->onClick.RemoveAllListeners();
    }
    gameObject().SetActive(false);
    if (auto onClosed = std::move(mOnClosed)) {
        mOnClosed = nullptr;
        onClosed();
    }
}

void QVSpinnerDialog::OnDestroy() {
    mSpin.Kill();
    Unblock();
}

} // namespace Talvorin
