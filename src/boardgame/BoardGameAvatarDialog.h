#pragma once
// Chooses the player's own token figure among the eight player avatars. Opened with the saved
// avatar (None or a character's avatar starts on Magician); confirm, or the back key, hands the
// chosen avatar over and closes.

#include <array>
#include <functional>

#include "boardgame/BoardGameAvatarToggleButton.h"
#include "core/boardgame/BoardGameAvatarType.h"
#include "engine/core/Ref.h"
#include "engine/core/ReferenceVisitor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "ui/IAndroidBackButtonHandler.h"
#include "ui/UIBaseAnimated.h"

namespace Talvorin {

class BoardGameAvatarDialog : public Engine::Cloneable<BoardGameAvatarDialog, UIBaseAnimated>,
                              public IAndroidBackButtonHandler {
public:
    static constexpr const char* kTemplatePath = "Assets/Prefabs/BoardGame/ChangeAvatarDialog.prefab";

    Engine::Ref<Engine::Button> confirmButton;
    Engine::Ref<Engine::Image> mainAvatar;
    std::array<Engine::Ref<BoardGameAvatarToggleButton>, 8> choices;

    // A new dialog under the dialog layer; none (logged) when its template is missing.
    static BoardGameAvatarDialog* Show(BoardGameAvatarType currentAvatar,
                                       std::function<void(BoardGameAvatarType)> onChosen,
                                       std::function<void()> onFinish = {});
    // The avatar dialog on the saved avatar; a confirmed choice is saved (with an upload request)
    // when `updateSaveData`, then handed to `onAvatarUpdated`.
    static BoardGameAvatarDialog* UpdateAvatar(std::function<void(BoardGameAvatarType)> onAvatarUpdated,
                                               bool updateSaveData);

    void Setup(BoardGameAvatarType currentAvatar, std::function<void(BoardGameAvatarType)> onChosen,
               std::function<void()> onFinish);
    void Select(BoardGameAvatarType avatar);
    void ConfirmButtonCallback();
    BoardGameAvatarType CurrentAvatar() const { return currentAvatarIndex; }

    Engine::Button* GetBackButton() override { return confirmButton.Get(); }
    std::string GetTweenId() override { return "boardgame"; }
    void Shutdown() override;
    void VisitReferences(Engine::ReferenceVisitor& visitor) override;

private:
    std::function<void(BoardGameAvatarType)> mButtonCallback;
    std::function<void()> mFinishCallback;
    BoardGameAvatarType currentAvatarIndex = BoardGameAvatarType::None;
    bool mSetUp = false;
    bool mClosing = false;
};

} // namespace Talvorin
