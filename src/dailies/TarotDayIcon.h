#pragma once
// One of days 1 to 6 on the check-in popup: the day, its coins while open, the checkmark once
// checked, and the check animation of the day just checked in (under its own input block).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"

namespace Engine {
class CanvasGroup;
class Image;
class TextLabel;
} // namespace Engine

namespace Talvorin {

class TarotDayIcon : public Engine::Cloneable<TarotDayIcon> {
public:
    Engine::Ref<Engine::TextLabel> dayText;
    Engine::Ref<Engine::Image> glowImage;
    Engine::Ref<Engine::CanvasGroup> checkedGroup;
    Engine::Ref<Engine::CanvasGroup> uncheckedGroup;
    Engine::Ref<Engine::TextLabel> coinText;

    void Update() override;
    void OnDisable() override;
    void VisitReferences(Engine::ReferenceVisitor& visitor) override;

    void SetRedeemed(int dayIndex, int coins, bool isRedeemed, bool wasJustRedeemed);
    Engine::Sequence DoRedeemedEffect();

private:
    Engine::Sequence mEffect;
    int inputToken = 0;
    bool holdsBlock = false;
};

} // namespace Talvorin
