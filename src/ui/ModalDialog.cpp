/*
 * Runs one modal dialog from its blank state to its end. ModalBuilder calls Reset and then fills
 * the parts and callbacks; a press goes through OnButton, which reports the button and then calls
 * Shutdown, while other code may call Shutdown directly. Shutdown acts once: it runs the finish
 * callback, clears the parts, settles the pending task and destroys the game object.
 */
#include "ui/ModalDialog.h"

#include "engine/core/ReferenceVisitor.h"
#include "engine/tween/Tweens.h"
#include "runtime/Format.h"
#include "ui/TextLinkPress.h"
#include "ui/UIHost.h"

namespace Talvorin {
namespace {

void ClearButton(const Engine::Ref<Engine::Button>& button, const Engine::Ref<Engine::TextLabel>& label,
                 const Engine::Ref<Engine::TextLabel>& moneyLabel) {
    ModalDialog::SetShown(button, false);
    if (label)
        label->SetText("");
    if (moneyLabel)
        moneyLabel->SetText("");
    if (button)
        button->onClick.RemoveAllListeners();
}

} // namespace

// Names each Ref part declared in ModalDialog, so a new one belongs in this list too.
void ModalDialog::VisitReferences(Engine::ReferenceVisitor& visitor) {
    visitor.Visit(canvasGroup, titlePanel, title, subTitle, dialogImageContainer, dialogImage, glowImage, desc,
                  buttonGroup, purpleButton0, purpleButton0Label, greenButton0, greenButton0Label,
                  greenButton0moneyGroup, greenButton0moneyLabel, greenButton0keyIcon, redButton0, redButton0Label,
                  greenButton1, greenButton1Label, greenButton1moneyGroup, greenButton1moneyLabel, greenButton1keyIcon,
                  scrollView, scrollViewText, progressBar, progressText, toggleGroup, toggleButton0, toggleButton0Label,
                  altCloseButton0, videoPlayButton);
}

// Runs both before the dialog is filled and while it closes. Title and description texts are only
// hidden here; the builder overwrites them when it shows the labels.
void ModalDialog::Reset() {
    titleKey.clear();
    descriptionKey.clear();
    ModalDialog::SetShown(titlePanel, false);
    ModalDialog::SetShown(title, false);
    ModalDialog::SetShown(subTitle, false);
    ModalDialog::SetShown(desc, false);
    if (dialogImageContainer)
        dialogImageContainer->SetActive(false);
    ModalDialog::SetShown(buttonGroup, false);
    ClearButton(purpleButton0, purpleButton0Label, {});
    ClearButton(greenButton0, greenButton0Label, greenButton0moneyLabel);
    ClearButton(redButton0, redButton0Label, {});
    ClearButton(greenButton1, greenButton1Label, greenButton1moneyLabel);
    ModalDialog::SetShown(scrollView, false);
    if (scrollViewText)
        scrollViewText->SetText("");
    if (progressBar)
        progressBar->Reset(false);
    ModalDialog::SetShown(progressBar, false);
    ModalDialog::SetShown(progressText, false);
    if (progressText)
        progressText->SetText("");
    ModalDialog::SetShown(toggleGroup, false);
    ModalDialog::SetShown(toggleButton0, false);
    if (toggleButton0)
        toggleButton0->onValueChanged.RemoveAllListeners();
    ModalDialog::SetShown(altCloseButton0, false);
    if (altCloseButton0)
        altCloseButton0->onClick.RemoveAllListeners();
    ModalDialog::SetShown(videoPlayButton, false);
    if (videoPlayButton)
        videoPlayButton->onClick.RemoveAllListeners();
    mButtonCallback = nullptr;
    mFinishCallback = nullptr;
    mToggleCallback = nullptr;
    if (!mbInit) {
        Initialize();
        mbInit = true;
    }
}

void ModalDialog::SetPendingTask(std::shared_ptr<Engine::TaskCompletionSource<ModalButton>> source) {
    mPendingTask = std::move(source);
}

void ModalDialog::OnButton(ModalButton button) {
    UIHost::PlayButtonClick();
    // Called through a copy, because the callback may close the dialog itself, and Reset then
    // clears mButtonCallback while it runs.
    if (auto callback = mButtonCallback)
        callback(button);
    Shutdown();
}

void ModalDialog::Shutdown() {
    if (mClosing)
        return;
    // Set before the finish callback, so that a Shutdown called from inside it returns at once.
    mClosing = true;
    if (auto finish = mFinishCallback)
        finish();
    Reset();
    // FadeIn registers its tween under this same pointer, so a fade still running ends here.
    if (canvasGroup)
        Engine::Tweens::Kill(static_cast<const void*>(canvasGroup.Get()));
    // Cleared only after Reset, which would otherwise run Initialize on the closing dialog.
    mbInit = false;
    // An awaiting caller learns that the dialog went away unanswered.
    if (auto pending = std::move(mPendingTask))
        pending->TrySetResult(ModalButton::None);
    Engine::Object::Destroy(&gameObject());
}

Engine::Button* ModalDialog::GetBackButton() {
    // The order is the priority: with red and green both shown, the back button takes red. A shown
    // but disabled button counts too.
    for (const auto* button : {&altCloseButton0, &redButton0, &greenButton0, &purpleButton0, &greenButton1}) {
        if (*button && (*button)->gameObject().activeSelf())
            return button->Get();
    }
    return nullptr;
}

float ModalDialog::Progress() const { return progressBar ? progressBar->Progress() : 0.0f; }

// `value` is a fraction of maxProgress: 0.5 with a maximum of 5 and the suffix "MB" writes
// "2.5/5.0MB". A hidden text is left as it is.
void ModalDialog::SetProgress(float value) {
    if (progressBar)
        progressBar->SetProgress(value);
    if (progressText && progressText->gameObject().activeSelf()) {
        progressText->SetText(Runtime::Format("{0:0.0}/{1:0.0}{2}", static_cast<double>(value * maxProgress),
                                              static_cast<double>(maxProgress), progressSuffix));
    }
}

// A dialog without a toggle reads as off.
bool ModalDialog::Toggle0Value() const { return toggleButton0 && toggleButton0->isOn(); }

void ModalDialog::Update() { TextLinkPress::Handle(desc.Get(), "modal_popup"); }

} // namespace Talvorin
