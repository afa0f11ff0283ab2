#pragma once
// The story home: the prologue button in the middle of a ring of route buttons, the hint under
// the ring and the tales button. It starts the prologue and the routes' chapters.

#include <vector>

#include "core/app/Characters.h"
#include "engine/core/Ref.h"
#include "ui/UIMenuView.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class TextLabel;
} // namespace Engine

namespace Talvorin {

class CharacterPopup;

class StoryMainView : public Engine::Cloneable<StoryMainView, UIMenuView> {
public:
    static constexpr float kRadius = 200.0f;
    static constexpr float kBigPrologueSize = 430.0f;
    static constexpr float kSmallPrologueSize = 159.8f;
    // The six-entry ring's angles from straight up, counter-clockwise positive.
    static constexpr float kSlotAngles[6] = {60, 0, -60, -120, -180, -240};

    Engine::Ref<Engine::Button> prologueButton;
    Engine::Ref<Engine::Image> prologueProgressFill;
    Engine::Ref<Engine::GameObject> buttonContainer;
    Engine::Ref<Engine::TextLabel> routeInformationText;
    Engine::Ref<Engine::Button> talesButton;
    std::vector<Engine::Ref<Engine::Button>> charButtons;
    // The open route popup over its tap catcher, under the dialog parent; none when closed.
    Engine::Ref<Engine::GameObject> popupRoot;
    Engine::Ref<CharacterPopup> popup;

    void Initialize() override;
    void Shutdown() override;
    void VisitReferences(Engine::ReferenceVisitor& visitor) override;

    void SetStoryMenuState();
    void SetupCharacterBtns(bool locked);
    void onPrologueButtonClick();
    void onRouteButtonClick(Characters character);
    void onTalesButtonClick();
    // The popup of a route: none when the route has no readable slot.
    CharacterPopup* OpenRoutePopup(Characters character);
    void CloseRoutePopup();

private:
    void DestroyCharacterBtns();
};

} // namespace Talvorin
