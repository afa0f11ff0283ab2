#pragma once
// The tarot screen: a group of five child screens of which one shows (character choice, the
// reading menu, shuffle, reading and interpretation), the background behind them, the card
// stage and the dialogue stage they share, and the reading's complete and exit popups.

#include <functional>
#include <string>

#include "core/app/TarotCharacters.h"

#include "dailies/TarotContent.h"
#include "dailies/TarotSubView.h"
#include "engine/core/Ref.h"
#include "ui/UIMenuGroupWithBack.h"

namespace Engine {
class Image;
}

namespace Tessel {
class DialogController;
}

namespace Talvorin {

class TarotCardStageView;
class TarotSayBox;
class TarotSwiper;

class TarotView : public Engine::Cloneable<TarotView, UIMenuGroupWithBack> {
public:
    Engine::Ref<UIMenuView> interpretationView;
    Engine::Ref<UIMenuView> characterSelectView;
    Engine::Ref<UIMenuView> menuView;
    Engine::Ref<UIMenuView> shuffleView;
    Engine::Ref<UIMenuView> readingView;
    Engine::Ref<Engine::Image> backgroundView;
    Engine::Ref<TarotCardStageView> readingTheatre;
    Engine::Ref<Tessel::DialogController> dialogue;
    Engine::Ref<TarotSayBox> sayBox;
    Engine::Ref<TarotSwiper> swiper;

    // The tarot screen that is open, if any.
    static TarotView* Active();

    void Initialize() override;
    void Shutdown() override;
    bool OnGoBack() override;
    void Awake() override;
    void OnDestroy() override;

    void SetView(TarotSubView view, const std::optional<UIBase_Args>& args = std::nullopt);
    UIMenuView* GetView(TarotSubView view) const;
    void SetBackground(const std::string& spritePath);
    void ResetBackground();
    void ShowReadingCompletePopup();
    void ShowReadingExitWarningPopup();
    // Leaves the tarot screen for the main menu's Story tab (the tutorial's way out).
    static void GoToStoryTab();

    // What every card-stage screen does on opening: dialogue input off, the navigation bar
    // hidden, the story header, the character's background, the card stage open with the
    // screen's decoration, the swiper on page 0 reporting to `onPage`, taps on the stage's tap
    // area to `onTap`, and with `showCharacter` the character on their page. Closing undoes
    // it; the cards stay in their piles.
    void OpenCardScreen(TarotSubView view, TarotCharacters who,
                        std::function<void(bool bStartOfTransition, int sourcePage, int targetPage)> onPage,
                        std::function<void()> onTap, bool showCharacter);
    void CloseCardScreen(bool hideStage);
    // On the character's page: `who` says the session's line of the pool chosen by `pool`,
    // then the swiper goes back to the cards.
    void SayPageLine(TarotCharacters who, TarotTextPool TarotCharacterData::*pool, const std::string& sessionKey);

    void VisitReferences(Engine::ReferenceVisitor& visitor) override;

private:
    bool mGroupInit = false;
};

} // namespace Talvorin
