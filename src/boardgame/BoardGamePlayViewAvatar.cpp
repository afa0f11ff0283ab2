/*
 * Lets the player change figure through a button that shows the current one. A tap pauses the
 * board's tweens and opens the avatar dialog, whose callback resumes them, updates the token and
 * the session, and then sets the button up again.
 */
#include "boardgame/BoardGameAvatarArt.h"
#include "boardgame/BoardGameAvatarDialog.h"
#include "boardgame/BoardGameInstance.h"
#include "boardgame/BoardGamePlayView.h"
#include "boardgame/BoardGameSound.h"
#include "boardgame/QVAnimationSet.h"
#include "boardgame/QVPlayerToken.h"
#include "boardgame/QVSessionData.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "foundation/Logger.h"

namespace Talvorin {

void BoardGamePlayView::ShowAvatarButton() {
    if (avatarIcon) {
        avatarIcon->SetSprite(
            BoardGameAvatarArt::DefaultFrame(BoardGameAvatarArt::TokenAvatar(BoardGameCharacter::Player)));
    }
    if (avatarButton) {
        // Setup runs again after each accepted choice; without this, listeners would pile up and
        // one tap would open several dialogs.
        avatarButton->onClick.RemoveAllListeners();
        // Not `Guard`: the button works before the game is dealt too.
        Engine::Ref<BoardGamePlayView> self = this;
        avatarButton->onClick.AddListener([self] {
            if (self && self->mStarted) {
                self->OnAvatarButton();
            }
        });
    }
}

void BoardGamePlayView::OnAvatarButton() {
    Engine::Tweens::Pause(kTweenId);
    BoardGameSound::Effect(BoardGameSound::Data().buttonClip);
    Engine::Ref<BoardGamePlayView> self = this;
    // A choice that returns under another generation is dropped, so a dialog opened in one game
    // cannot change the next one's token.
    const int generation = mGeneration;
    auto onChosen = [self, generation](BoardGameAvatarType avatar) {
        // Resuming comes before the checks, so the early return cannot leave the tweens paused.
        Engine::Tweens::Play(kTweenId);
        if (!self || !self->mStarted || self->mGeneration != generation) {
            return;
        }
        // A missing token is only logged; the session and button still update.
        auto* token = self->GetPlayerToken(BoardGameCharacter::Player);
        if (!token) {
            Logger::LogError("Unabled to get player instance for setting avatar");
        } else {
            token->UpdateAvatar(BoardGameAvatarArt::TokenAnimations(BoardGameCharacter::Player));
            token->SetAnimation(QVPlayerToken::ClipType::Idle);
        }
        QVSessionData::Current().UpdateAvatar(avatar);
        self->ShowAvatarButton();
    };
    if (!BoardGameAvatarDialog::UpdateAvatar(std::move(onChosen), true)) {
        // No dialog (its template is missing, already logged): the board must not stay paused.
        Engine::Tweens::Play(kTweenId);
    }
}

} // namespace Talvorin
