/*
 * Runs the choice of a token figure from opening to confirmation. Show makes the dialog and Setup
 * wires the buttons and marks the starting avatar; taps then go through Select, which changes the
 * highlight and the large picture but saves nothing. Confirming hands the current avatar to the
 * callback and starts the closing animation. Shutdown releases the callbacks and passes the finish
 * callback on with the destruction.
 */
#include "boardgame/BoardGameAvatarDialog.h"

#include <utility>

#include "boardgame/BoardGameAvatarArt.h"
#include "boardgame/BoardGameDialogFactory.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "foundation/Logger.h"
#include "save/AppSaveFileManager.h"
#include "save/SaveServices.h"
#include "ui/UIHost.h"

namespace Talvorin {

// A reference field added to the dialog has to be visited here too, or the visitor will miss it.
void BoardGameAvatarDialog::VisitReferences(Engine::ReferenceVisitor& visitor) {
    UIBaseAnimated::VisitReferences(visitor);
    visitor.Visit(confirmButton, mainAvatar);
    for (auto& choice : choices) {
        visitor.Visit(choice);
    }
}

BoardGameAvatarDialog* BoardGameAvatarDialog::Show(BoardGameAvatarType currentAvatar,
                                                   std::function<void(BoardGameAvatarType)> onChosen,
                                                   std::function<void()> onFinish) {
    auto* dialog = BoardGameDialogFactory::Make<BoardGameAvatarDialog>(kTemplatePath);
    if (!dialog) {
        return nullptr;
    }
    dialog->Setup(currentAvatar, std::move(onChosen), std::move(onFinish));
    return dialog;
}

BoardGameAvatarDialog* BoardGameAvatarDialog::UpdateAvatar(std::function<void(BoardGameAvatarType)> onAvatarUpdated,
                                                           bool updateSaveData) {
    auto* app = UIHost::Get()->AppSaveFileMan();
    const auto saved = app ? app->GetBoardGameSaveData().mAvatarId : BoardGameAvatarType::None;
    // The save manager is fetched again on confirmation, as this runs long after the dialog
    // opened. The save data is written before the caller's callback, which can therefore already
    // read the new avatar there. Without a manager nothing is saved, but the callback still runs.
    return Show(saved, [updateSaveData, onAvatarUpdated = std::move(onAvatarUpdated)](BoardGameAvatarType avatar) {
        if (updateSaveData) {
            if (auto* manager = UIHost::Get()->AppSaveFileMan()) {
                manager->GetBoardGameSaveData().mAvatarId = avatar;
                SaveServices::RequestSaveAppData(false);
            }
        }
        if (onAvatarUpdated) {
            onAvatarUpdated(avatar);
        }
    });
}

void BoardGameAvatarDialog::Setup(BoardGameAvatarType currentAvatar, std::function<void(BoardGameAvatarType)> onChosen,
                                  std::function<void()> onFinish) {
    // A second call before Shutdown is ignored entirely, including its callbacks.
    if (mSetUp) {
        return;
    }
    mSetUp = true;
    mbInit = true;
    mButtonCallback = std::move(onChosen);
    mFinishCallback = std::move(onFinish);
    if (confirmButton) {
        confirmButton->onClick.RemoveAllListeners();
        confirmButton->onClick.AddListener([this] { ConfirmButtonCallback(); });
    }
    // Slot i shows kPlayerAvatars[i], so both arrays must keep the same length and order; empty
    // slots are skipped.
    for (std::size_t i = 0; i < choices.size(); ++i) {
        auto& choice = choices[i];
        if (!choice) {
            continue;
        }
        choice->Reset();
        const BoardGameAvatarType avatar = BoardGameAvatarArt::kPlayerAvatars[i];
        choice->SetAvatar(avatar);
        choice->SetSelectable(true);
        choice->OnTap([this, avatar] {
            UIHost::PlayButtonClick();
            Select(avatar);
        });
    }
    // Comes after the loop because Select finds the choice to highlight by the avatar each one was
    // given there.
    Select(BoardGameAvatarArt::IsValidQVAvatar(currentAvatar) ? currentAvatar : BoardGameAvatarType::Magician);
    ShowAnimated({});
}

void BoardGameAvatarDialog::Select(BoardGameAvatarType avatar) {
    if (!BoardGameAvatarArt::IsValidQVAvatar(avatar)) {
        return;
    }
    currentAvatarIndex = avatar;
    for (auto& choice : choices) {
        if (choice) {
            choice->SetGlow(choice->Id() == avatar);
        }
    }
    if (mainAvatar) {
        mainAvatar->SetSprite(BoardGameAvatarArt::DefaultFrame(avatar));
        mainAvatar->SetPreserveAspect(true);
    }
}

void BoardGameAvatarDialog::ConfirmButtonCallback() {
    // Further taps during the closing animation must not report the choice again.
    if (mClosing) {
        return;
    }
    mClosing = true;
    UIHost::PlayButtonClick();
    if (mButtonCallback) {
        mButtonCallback(currentAvatarIndex);
    }
    ShutDownAnimated({});
}

void BoardGameAvatarDialog::Shutdown() {
    if (!mSetUp) {
        return;
    }
    // Cleared first, so a repeated call returns early. The exchange empties the member, and the
    // finish callback is handed on once.
    mSetUp = false;
    auto finish = std::exchange(mFinishCallback, {});
    mButtonCallback = {};
    BoardGameAvatarToggleButton::ResetAll(choices);
    BoardGameDialogFactory::Destroy(*this, std::move(finish), {confirmButton.Get()});
}

} // namespace Talvorin
