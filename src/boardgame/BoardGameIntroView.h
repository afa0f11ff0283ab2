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
#include "engine/ui/Button.h"
#include "ui/UIMenuViewWithBack.h"

namespace Talvorin {

class BoardGameView;

class BoardGameIntroView : public Engine::Cloneable<BoardGameIntroView, UIMenuViewWithBack> {
public:
    static constexpr const char* kExtraPlaysPriceId = "qvextraplays";
    static constexpr const char* kExtraPlaysItemId = "boardgame extra lives";

    Engine::Ref<Engine::GameObject> heartHolder;
    Engine::Ref<Engine::Button> StartGameBtn;
    Engine::Ref<Engine::Button> RewardViewBtn;
    Engine::Ref<Engine::Button> GalleryBtn;

    void Initialize() override;
    void Shutdown() override;
    bool OnGoBack() override;

    void DisplayGameLives();
    void ClearHeartCointainers();
    void EnableInteractable(bool enable);
    void StartGame();
    void PlayGame();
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

    bool mStarted = false;
    Engine::Ref<BoardGameAvatarDialog> mAvatarDialog;
};

} // namespace Talvorin
