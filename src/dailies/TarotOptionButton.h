#pragma once
// A reading button of the tarot menu: the reading's name and either its price with the coin
// icon or the number of free readings held (highlighted).

#include <functional>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Button;
class CanvasGroup;
class GameObject;
class TextLabel;
} // namespace Engine

namespace Talvorin {

class TarotOptionButton : public Engine::Cloneable<TarotOptionButton> {
public:
    Engine::Ref<Engine::Button> button;
    Engine::Ref<Engine::TextLabel> buttonText;
    Engine::Ref<Engine::TextLabel> costText;
    Engine::Ref<Engine::GameObject> costIcon;
    Engine::Ref<Engine::TextLabel> amountText;
    Engine::Ref<Engine::GameObject> amountGroup;
    Engine::Ref<Engine::GameObject> highlight;
    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    Engine::Color disabledTextColor{0.6f, 0.6f, 0.6f, 1.0f};

    void VisitReferences(Engine::ReferenceVisitor& visitor) override;

    void Setup(const std::string& text, bool hasCost, int value);
    void AddListener(std::function<void()> action);
    void RemoveAllListeners();
    void SetInteractable(bool on);
    bool Interactable() const;
};

} // namespace Talvorin
