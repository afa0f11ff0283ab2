/*
 * Fills a dialog made from a template with a title, descriptions, hearts and up to two buttons,
 * and reports the button pressed. Make creates the dialog and runs Setup, which hides every part;
 * each later call then shows the part it fills. The first press locks the buttons, calls the
 * button callback and starts the animated close. Shutdown clears the dialog and passes the finish
 * callback to the factory together with the dialog to destroy.
 */
#include "boardgame/QVEncounterDialog.h"

#include <utility>

#include "boardgame/BoardGameDialogFactory.h"
#include "core/app/UITemplateKit.h"
#include "core/localization/LocalizationManager.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"
#include "ui/UIHost.h"

namespace Talvorin {

namespace {

// Text that is not localized is shown as given, and so is a localization key when there is no
// manager.
void ShowText(const Engine::Ref<Engine::TextLabel>& label, const std::string& text, bool localized, DataBase table) {
    if (!label) {
        return;
    }
    auto* loc = LocalizationManager::Instance();
    label->SetText(localized && loc ? loc->GetText(text, table) : text);
    label->gameObject().SetActive(true);
}

void ConfigureButton(Engine::Button* button, Engine::TextLabel* label, Engine::GameObject* group,
                     const std::string& text, bool enabled, std::function<void()> onClick) {
    // The group is shown as well, because a button inside an inactive group stays invisible even
    // when active itself.
    if (group) {
        group->SetActive(true);
    }
    if (label) {
        label->SetText(text);
    }
    if (!button) {
        return;
    }
    button->gameObject().SetActive(true);
    // A disabled button is still shown; it just cannot be pressed.
    button->SetInteractable(enabled);
    // Configuring the same button again replaces its action; without this, one click would run
    // both listeners.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(std::move(onClick));
}

} // namespace

// A reference added to this dialog has to be listed here too, or the visitor will not reach it.
void QVEncounterDialog::VisitReferences(Engine::ReferenceVisitor& visitor) {
    UIBaseAnimated::VisitReferences(visitor);
    visitor.Visit(titlePanel, title, dialogImageContainer, heartParent, heartTemplate, descA, buttonGroupA,
                  greenButton0, greenButton0Label, descB, buttonGroupB, purpleButton0, purpleButton0Label);
}

// Returns null when the factory makes no dialog; neither callback is kept or called then.
QVEncounterDialog* QVEncounterDialog::Make(std::function<void(DialogButton)> onButton, std::function<void()> onFinish) {
    auto* dialog = BoardGameDialogFactory::Make<QVEncounterDialog>(kTemplatePath);
    if (dialog) {
        dialog->Setup(std::move(onButton), std::move(onFinish));
    }
    return dialog;
}

void QVEncounterDialog::Setup(std::function<void(DialogButton)> onButton, std::function<void()> onFinish) {
    // A second Setup is ignored and its callbacks are dropped, until Shutdown clears the flag.
    if (mSetUp) {
        return;
    }
    mSetUp = true;
    mbInit = true;
    // Reset empties both callbacks, so it has to run before they are stored.
    Reset();
    mButtonCallback = std::move(onButton);
    mFinishCallback = std::move(onFinish);
}

void QVEncounterDialog::Reset() {
    if (heartParent) {
        while (heartParent->childCount() > 0) {
            // Has to remove the child at once: the loop runs until the count reaches 0, which a
            // deferred destroy would not lower.
            Engine::Object::DestroyImmediate(heartParent->children().back());
        }
    }
    for (auto* part : {titlePanel.Get(), dialogImageContainer.Get(), buttonGroupA.Get(), buttonGroupB.Get()}) {
        if (part) {
            part->SetActive(false);
        }
    }
    for (auto* label : {title.Get(), descA.Get(), descB.Get()}) {
        if (label) {
            label->gameObject().SetActive(false);
        }
    }
    for (auto* label : {greenButton0Label.Get(), purpleButton0Label.Get()}) {
        if (label) {
            label->SetText("");
        }
    }
    for (auto* button : {greenButton0.Get(), purpleButton0.Get()}) {
        if (button) {
            button->onClick.RemoveAllListeners();
            button->gameObject().SetActive(false);
        }
    }
    mButtonCallback = {};
    mFinishCallback = {};
}

void QVEncounterDialog::Shutdown() {
    if (!mSetUp) {
        return;
    }
    // Cleared first, so a repeated call returns early and the finish callback is handed over only
    // once.
    mSetUp = false;
    // Taken out before Reset, which would otherwise erase it.
    auto finish = std::exchange(mFinishCallback, {});
    Reset();
    if (auto* group = CanvasGroup()) {
        // Ends tweens on the canvas group before the dialog is destroyed, so none goes on changing
        // it.
        Engine::Tweens::Kill(group);
    }
    BoardGameDialogFactory::Destroy(*this, std::move(finish));
}

void QVEncounterDialog::Title(const std::string& text, bool localized, DataBase table) {
    if (titlePanel) {
        titlePanel->SetActive(true);
    }
    ShowText(title, text, localized, table);
}

void QVEncounterDialog::ConfigureDescriptionA(const std::string& text, bool localized, DataBase table) {
    ShowText(descA, text, localized, table);
}

void QVEncounterDialog::ConfigureDescriptionB(const std::string& text, bool localized, DataBase table) {
    ShowText(descB, text, localized, table);
}

// Adds hearts to those already there, so calls with 2 and then 3 leave 5; Reset removes them. A
// count of 0 shows the container with no new hearts.
void QVEncounterDialog::DisplayHearts(int count) {
    if (dialogImageContainer) {
        dialogImageContainer->SetActive(true);
    }
    if (!heartParent || !heartTemplate) {
        return;
    }
    for (int i = 0; i < count; ++i) {
        auto* heart = Engine::Instantiate(heartTemplate->gameObject(), heartParent.Get());
        if (!heart) {
            continue;
        }
        heart->SetActive(true);
        if (auto* part = heart->GetComponent<DebugHeart>()) {
            part->SetGlow(false);
        }
        UITemplateKit::PreferredSize(*heart, kHeartSize, kHeartSize);
    }
}

// Counts every child of the parent, whatever put it there.
int QVEncounterDialog::HeartCount() const { return heartParent ? static_cast<int>(heartParent->childCount()) : 0; }

void QVEncounterDialog::ConfigureGreenButton0(const std::string& label, bool enabled) {
    ConfigureButton(greenButton0.Get(), greenButton0Label.Get(), buttonGroupA.Get(), label, enabled,
                    [this] { Press(DialogButton::GreenButton0); });
}

void QVEncounterDialog::ConfigurePurpleButton0(const std::string& label, bool enabled) {
    ConfigureButton(purpleButton0.Get(), purpleButton0Label.Get(), buttonGroupB.Get(), label, enabled,
                    [this] { Press(DialogButton::PurpleButton0); });
}

void QVEncounterDialog::Press(DialogButton button) {
    if (mClosing || !mSetUp) {
        return;
    }
    // Set before the callback runs, so a second click, or a press made from within the callback,
    // is ignored.
    mClosing = true;
    UIHost::PlayButtonClick();
    for (auto* b : {greenButton0.Get(), purpleButton0.Get()}) {
        if (b) {
            b->SetInteractable(false);
        }
    }
    // Works on a copy, because a callback that leads to Shutdown empties the member while it is
    // still running.
    if (auto onButton = mButtonCallback) {
        onButton(button);
    }
    ShutDownAnimated({});
}

// Offers the green button only when it stands alone. With both buttons shown, or only the purple
// one, the result is null, so going back makes no choice for the player.
Engine::Button* QVEncounterDialog::GetBackButton() {
    const auto shown = [](const Engine::Ref<Engine::Button>& button, const Engine::Ref<Engine::GameObject>& group) {
        return button && button->gameObject().activeSelf() && (!group || group->activeSelf());
    };
    const bool green = shown(greenButton0, buttonGroupA);
    const bool purple = shown(purpleButton0, buttonGroupB);
    return green && !purple ? greenButton0.Get() : nullptr;
}

} // namespace Talvorin
