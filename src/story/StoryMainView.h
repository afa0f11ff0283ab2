#pragma once
// The story home: the prologue button in the middle of a ring of route buttons, the hint under
// the ring and the tales button. It starts the prologue and the routes' chapters.

#include <memory>
#include <vector>

#include "core/app/Characters.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/core/Task.h"
#include "engine/tween/Sequence.h"
#include "ui/UIMenuView.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class Sprite;
class TextLabel;
} // namespace Engine

namespace Talvorin {

class CharacterPopup;
class CharacterRouteButton;
class IVideoAdButton;
class TalesButton;

class StoryMainView : public Engine::Cloneable<StoryMainView, UIMenuView> {
public:
    static constexpr float kRadius = 200.0f;
    static constexpr float kBigPrologueSize = 430.0f;
    static constexpr float kSmallPrologueSize = 159.8f;
    static constexpr float TransitionDuration = 1.0f;
    // The six-entry ring's angles from straight up, counter-clockwise positive.
    static constexpr float kSlotAngles[6] = {60, 0, -60, -120, -180, -240};

    // The character whose route the player last went into from here: None on the ring, Max
    // while a tale from the tales list is played.
    static Characters lastCharacter;
    // The start-of-menu sequence runs, one at a time for the whole run.
    static bool processingStoryMenuSetup;

    // The big prologue button until the prologue is finished, the small one from then on.
    Engine::Ref<Engine::Button> prologueButton;
    Engine::Ref<Engine::Button> afterPrologueButton;
    Engine::Ref<Engine::Image> prologueProgressFill;
    Engine::Ref<Engine::GameObject> buttonContainer;
    Engine::Ref<Engine::TextLabel> routeInformationText;
    Engine::Ref<TalesButton> talesButton;
    // The main buttons of the route buttons now in the ring.
    std::vector<Engine::Ref<Engine::Button>> charButtons;
    // The full-screen tap catcher placed behind a route popup (an inactive template).
    Engine::Ref<Engine::GameObject> overlayPrefab;
    Engine::Ref<Engine::Button> rewardVideoAdBtn;
    Engine::Ref<Engine::Button> crossPromoButton;
    std::shared_ptr<Engine::Sprite> crossPromoSprite;
    // The ad button's controller; none until the start-of-menu wiring made it.
    std::shared_ptr<IVideoAdButton> _videoAdButton;
    // The open route popup, carried by the copy of its route button; none when closed.
    Engine::Ref<CharacterPopup> popup;

    void Initialize() override;
    void Shutdown() override;
    void VisitReferences(Engine::ReferenceVisitor& visitor) override;

    void SetStoryMenuState();
    // The buttons' wiring and the start-of-menu sequence.
    void PostTutorialMenuSetup();
    static Engine::Task<void> StartOfMenuSequence();
    void SetupCharacterBtns(bool locked);
    void onPrologueButtonClick();
    // Starts the prologue, or asks first when it was finished before (a replay).
    void StoryStart();
    void OpenStory();
    CharacterPopup* ShowCharacterButtonPopup(Characters character, CharacterRouteButton& routeButton);
    void onTalesButtonClick();
    void onCrossPromoButtonClick();
    Engine::Task<void> RefreshVideoAdButton();
    // A fault is only logged.
    void RefreshVideoAdButtonSync();
    // The popup of a route as its ring button opens it: none when the route has no button in
    // the ring, no popup position or no readable slot.
    CharacterPopup* OpenRoutePopup(Characters character);
    CharacterRouteButton* RouteButton(Characters character) const;
    void CloseRoutePopup();

private:
    void DestroyCharacterBtns();
    void PlayEndOfPrologueTransition();
    void RunTutorials();
    static void ResetOldPrologueSave();

    Engine::Sequence mTransition;
    int mTransitionToken = -1;
    // Shared so the screen stays copyable.
    std::shared_ptr<Engine::Subscription> mAdRefresh;
};

} // namespace Talvorin
