/*
 * Runs one wheel at a time from opening to closing, with the landing slice known before it turns.
 * Open or OpenSivvelWheel dresses its wheel and sets the wheel type, then Present stores the
 * target and callbacks and shows the dialog. Tap leads into Spin, which blocks input, turns the
 * wheel and reports each state through SetState; a later Tap leads to Close, which runs the
 * closing callback. The wheel type must be set before Present and Spin, as both pick the wheel by
 * it.
 */
#include "boardgame/QVSpinnerDialog.h"

#include "boardgame/BoardGameAvatarArt.h"
#include "core/app/UITemplateKit.h"
#include "core/localization/LocalizationManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "ui/UIHost.h"

namespace Talvorin {

namespace {
constexpr const char* kTweenId = "boardgame";
constexpr int kSlices = 6;
} // namespace

void QVSpinnerDialog::VisitReferences(Engine::ReferenceVisitor& visitor) {
    visitor.Visit(titleLabel, bottomLabel, spinner, tapButton, tapLabel, sivvelWheelPanel, sivvelSpinner);
    for (auto& label : sliceLabels) {
        visitor.Visit(label);
    }
    for (auto& slice : sivvelWheelSlices) {
        visitor.Visit(slice);
    }
}

// Gives the turn from the current angle to the middle of the slice. With 6 slices each is 60
// degrees wide: target 2 from 0 gives 30 + 120 = 150, and from 90 gives 60, both resting at 150. A
// count of zero or less makes the width 0 rather than dividing by zero.
float QVSpinnerDialog::SpinDegrees(int sliceCount, int target, float current) {
    const int width = sliceCount > 0 ? 360 / sliceCount : 0;
    return static_cast<float>(width) * 0.5f + (static_cast<float>(width * target) - current);
}

bool QVSpinnerDialog::IsOpen() const { return gameObject().activeSelf(); }

const std::string* QVSpinnerDialog::GetCourtier(int index) const {
    switch (index) {
    case 0: return &sivvelQuennickSprite;
    case 1: return &sivvelBrathwenSprite;
    case 2: return &sivvelPellisSprite;
    case 3: return &sivvelDraxineSprite;
    default: return nullptr;
    }
}

int QVSpinnerDialog::GetSliceCount() const {
    switch (mWheelType) {
    case WheelType::Sivvel: return static_cast<int>(sivvelWheelSlices.size());
    case WheelType::Night:
    case WheelType::Roll: return kSlices;
    default: return 0;
    }
}

Engine::GameObject* QVSpinnerDialog::GetSpinner() const {
    switch (mWheelType) {
    case WheelType::Sivvel: return sivvelSpinner.Get();
    case WheelType::Night:
    case WheelType::Roll: return spinner.Get();
    default: return nullptr;
    }
}

void QVSpinnerDialog::OpenSivvelWheel(const std::string& title, const std::string& bottomText,
                                      BoardGameCharacter character, const std::vector<BoardGameCharacter>& opponents,
                                      int courtierIndex, int restingSlice,
                                      std::function<void(QVSpinnerDialog&, SpinState)> onState,
                                      std::function<void()> onClosed) {
    mWheelType = WheelType::Sivvel;
    const int count = static_cast<int>(sivvelWheelSlices.size());
    // The last slice belongs to the courtier and is the landing place unless the character turns
    // up among the opponents, so with 4 slices the default is 3.
    int target = count - 1;
    for (int i = 0; i < count; ++i) {
        auto& slice = sivvelWheelSlices[static_cast<std::size_t>(i)];
        std::string picture;
        if (i < count - 1 && static_cast<std::size_t>(i) < opponents.size()) {
            const auto who = opponents[static_cast<std::size_t>(i)];
            picture = BoardGameAvatarArt::IconPath(who);
            if (who == character) {
                target = i;
            }
        } else if (i == count - 1) {
            if (const auto* courtier = GetCourtier(courtierIndex)) {
                picture = *courtier;
            }
        }
        if (slice) {
            slice->SetSprite(picture.empty() ? nullptr : UITemplateKit::LoadSprite(picture));
            // A slice without a picture is hidden, as happens with fewer opponents than slices or
            // a courtier index outside the known ones.
            slice->gameObject().SetActive(!picture.empty());
        }
    }
    if (sivvelSpinner && count > 0) {
        // Not always from the same place; the landing does not depend on it.
        const int width = 360 / count;
        // The double remainder keeps the slice in range for negative numbers too: with 4 slices,
        // -1 becomes 3 and the wheel starts at 270 degrees.
        sivvelSpinner->transform().SetLocalEulerAngles(
            {0, 0, static_cast<float>(width * (((restingSlice % count) + count) % count))});
    }
    Present(title, bottomText, target, std::move(onState), std::move(onClosed));
}

void QVSpinnerDialog::Open(const std::string& title, const std::string& bottomText, int target,
                           std::function<void(QVSpinnerDialog&, SpinState)> onState, std::function<void()> onClosed,
                           std::vector<std::string> slices) {
    mWheelType = slices.empty() ? WheelType::Roll : WheelType::Night;
    for (std::size_t i = 0; i < sliceLabels.size(); ++i) {
        if (sliceLabels[i]) {
            // The remainder repeats a list shorter than the labels, and is taken only when the
            // list has entries.
            sliceLabels[i]->SetText(slices.empty() ? std::to_string(i % 3 + 1) : slices[i % slices.size()]);
        }
    }
    Present(title, bottomText, target, std::move(onState), std::move(onClosed));
}

void QVSpinnerDialog::Present(const std::string& title, const std::string& bottomText, int target,
                              std::function<void(QVSpinnerDialog&, SpinState)> onState,
                              std::function<void()> onClosed) {
    const bool familiar = mWheelType == WheelType::Sivvel;
    if (spinner) {
        spinner->SetActive(!familiar);
    }
    if (sivvelWheelPanel) {
        sivvelWheelPanel->SetActive(familiar);
    }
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
    // Listeners are cleared before one is added, so repeated calls leave a single Tap per click.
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
        // The copy keeps the running function alive when the handler calls Close, which empties
        // mOnState.
        auto onState = mOnState; // may close the dialog
        onState(*this, state);
    }
}

void QVSpinnerDialog::Spin() {
    mBlock = UIHost::Get()->RequestBlockInput();
    SetState(SpinState::Started);
    auto* turning = GetSpinner();
    if (!turning) {
        // Nothing to turn: the result shows at once.
        Unblock();
        SetState(SpinState::AfterShowOverlay);
        EnableTap(true);
        return;
    }
    auto& wheel = turning->transform();
    const float current = wheel.localEulerAngles().z;
    // Whole turns change the travel, not the landing: from 0 to a rest at 150 the turn is 150 -
    // 1080 = -930, the same angle reached after running the other way.
    const float turn = SpinDegrees(GetSliceCount(), mTarget, current) - kExtraRevolutions * 360.0f;
    mSpin = Engine::Tweens::Sequence();
    mSpin.Insert(0,
                 Engine::DOLocalRotate(wheel, {0, 0, current + turn}, kSpinSeconds, Engine::RotateMode::FastBeyond360)
                     .SetEase(Engine::Ease::OutCubic));
    // Comes when the wheel has stopped, at 2.5 seconds; the half second after it still holds the
    // input block, and AfterShowOverlay follows at 3.
    mSpin.AppendCallback([this] { SetState(SpinState::BeforeShowOverlay); });
    mSpin.AppendInterval(0.5f);
    mSpin.SetId(kTweenId).SetTarget(&gameObject());
    mSpin.OnComplete([this] {
        Unblock();
        SetState(SpinState::AfterShowOverlay);
        EnableTap(true);
    });
    // Covers a spin killed before it completes. After a normal end the block is already released
    // and Unblock does nothing.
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
    mWheelType = WheelType::None;
    mOnState = nullptr;
    if (tapButton) {
        tapButton->onClick.RemoveAllListeners();
    }
    gameObject().SetActive(false);
    // The state is cleared and the callback moved out before it is called, so the handler may open
    // the dialog again without its new callbacks being wiped.
    if (auto onClosed = std::move(mOnClosed)) {
        mOnClosed = nullptr;
        onClosed();
    }
}

void QVSpinnerDialog::OnDestroy() {
    // The sequence's callbacks hold a plain this, so the spin must end before the object does. The
    // closing callback is not run on this path.
    mSpin.Kill();
    Unblock();
}

} // namespace Talvorin
