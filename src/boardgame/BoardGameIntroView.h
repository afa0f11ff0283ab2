#pragma once
// The board game's landing page: the day's remaining plays as a row of hearts, Start (spends
// a play, or offers a full set of plays for coins when none is left), and the ways to the
// rewards and the gallery.

#include <cstdint>
#include <optional>

#include "boardgame/BoardGameAvatarDialog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/ReferenceVisitor.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Button.h"
#include "ui/UIMenuViewWithBack.h"

namespace Talvorin {

class BoardGameView;

class BoardGameIntroView : public Engine::Cloneable<BoardGameIntroView, UIMenuViewWithBack> {
public:
    static constexpr const char* kExtraPlaysPriceId = "qvextraplays";
    static constexpr const char* kExtraPlaysItemId = "boardgame extra lives";
    static constexpr const char* kPlayContentId = "AmorvanePlay";
    static constexpr float kSpendPunchSeconds = 0.5f;
    static constexpr float kSpendFadeSeconds = 0.3f;
    static constexpr float kRefillPunchSeconds = 0.3f;
    static constexpr float kRefillPause = 0.25f;

    Engine::Ref<Engine::GameObject> heartHolder;
    Engine::Ref<Engine::Button> StartGameBtn;
    Engine::Ref<Engine::Button> RewardViewBtn;
    Engine::Ref<Engine::Button> GalleryBtn;
    float kTokenPunchAnimSize = 0.3f;

    void Initialize() override;
    void Shutdown() override;
    bool OnGoBack() override;

    void DisplayGameLives();
    void ClearHeartCointainers();
    void EnableInteractable(bool enable);
    void StartGame();
    // Spends a play once its heart has punched and faded, then opens the play page.
    void PlayGame();
    // True while a heart animation holds the page (its input blocked).
    bool Animating() const { return mHeartAnimation.IsActive(); }
    // The hearts shown filled, left to right.
    int FilledHearts() const;

    void VisitReferences(Engine::ReferenceVisitor& visitor) override;

private:
    BoardGameView* Container() const;
    // A player without a name or pronouns is asked for them before playing.
    void AskForNameIfMissing();
    // A player without a token figure chooses one (saved) before playing.
    void CheckAvatarValid();
    void OfferExtraPlays();
    void BuyExtraPlays(std::int32_t price);
    // Fills every heart in turn, then spends a play.
    void RefillHearts();
    void SpendPlay();
    void BlockInput();
    void UnblockInput();

    bool mStarted = false;
    int mInputBlock = -1;
    Engine::Sequence mHeartAnimation;
    Engine::Ref<BoardGameAvatarDialog> mAvatarDialog;
};

} // namespace Talvorin
