#pragma once
// The tarot character choice: Kesh, Vilme and Corvan as cards with their free-reading badges.
// A first visit runs the tutorial (after the name dialog when the name or pronouns are
// missing); once the tutorial reading is done, the day's check-in popup opens first.

#include <memory>

#include "core/app/TarotCharacters.h"
#include "engine/core/Ref.h"
#include "ui/UIMenuViewWithBack.h"

namespace Engine {
class Button;
class CanvasGroup;
class GameObject;
class TextLabel;
} // namespace Engine

namespace Talvorin {

class TarotCheckInView;
class TarotFTUEScript;
class TarotSayBox;
class TarotView;

class TarotCharacterCardSelectView : public Engine::Cloneable<TarotCharacterCardSelectView, UIMenuViewWithBack> {
public:
    Engine::Ref<Engine::Button> keshButton, vilmeButton, corvanButton;
    Engine::Ref<Engine::GameObject> keshGlow, vilmeGlow, corvanGlow;
    Engine::Ref<TarotCheckInView> checkInView;
    Engine::Ref<Engine::TextLabel> instructionalText;
    Engine::Ref<Engine::GameObject> keshBadge, vilmeBadge, corvanBadge;
    Engine::Ref<Engine::GameObject> keshBadgeGlow, vilmeBadgeGlow, corvanBadgeGlow;
    Engine::Ref<Engine::TextLabel> keshBadgeText, vilmeBadgeText, corvanBadgeText;
    // Dims the cards behind the tutorial.
    Engine::Ref<Engine::CanvasGroup> fadeOverlay;
    Engine::Ref<TarotSayBox> sayBox;

    TarotCharacterCardSelectView();
    TarotCharacterCardSelectView(const TarotCharacterCardSelectView& other);
    ~TarotCharacterCardSelectView() override;

    void Initialize() override;
    void Shutdown() override;
    bool OnGoBack() override;
    void OnDestroy() override;

    void UpdateCardGlowsAndBadges();
    void StartFTUE();
    void SetupNormalCharacterSelection();
    bool CheckForJustGotFreeReading();
    void AddCardListeners();
    void RemoveCardListeners();
    void PopupClose();

    Engine::Button* GetCharacterButton(TarotCharacters character) const;
    Engine::GameObject* GetCharacterBadge(TarotCharacters character) const;
    Engine::GameObject* GetCharacterBadgeGlow(TarotCharacters character) const;
    bool IsCheckInPopupActive() const { return isCheckInPopupActive; }
    bool IsFTUERunning() const { return ftueRunning; }

    void VisitReferences(Engine::ReferenceVisitor& visitor) override;

private:
    TarotView* Group() const;
    void EndFTUE();
    Engine::GameObject* GetCharacterGlow(TarotCharacters character) const;
    Engine::TextLabel* GetCharacterBadgeText(TarotCharacters character) const;

    bool isCheckInPopupActive = false;
    bool ftueRunning = false;
    std::unique_ptr<TarotFTUEScript> ftueScript;
    // The name dialog may close after this screen has.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

} // namespace Talvorin
