#pragma once
// Runs the one route popup there can be: a full-screen tap catcher under the dialog parent, and
// above it a lifeless copy of the tapped route button that carries the popup.

#include <functional>

#include "core/app/Characters.h"
#include "engine/core/Ref.h"

namespace Engine {
class Button;
class GameObject;
class RectTransform;
} // namespace Engine

namespace Talvorin {

class CharacterPopup;
class CharacterRouteButton;

class CharacterPopupManager {
public:
    static Engine::Ref<Engine::Button> tapperButton;
    static Engine::Ref<Engine::RectTransform> rtClone;

    // The popup shown; none when the character has no popup position (nothing stays open).
    static CharacterPopup* RunCharacterPopup(Characters c, CharacterRouteButton& btn, const Engine::GameObject* overlay,
                                             std::function<void(CharacterPopup*)> onDismiss);
    // None for a missing object.
    static Engine::RectTransform* CloneCharacterRouteButton(const Engine::GameObject* routeButton,
                                                            Engine::GameObject& parent);
    static void CleanupCharacterPopup();
};

} // namespace Talvorin
