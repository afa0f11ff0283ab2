#pragma once
// The coin price button under a book the player does not own: full colour while the book can
// be bought, greyed and disabled until the player's progress gets to it.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Button;
class Image;
class TextLabel;
} // namespace Engine

namespace Talvorin {

class BuyBookButton : public Engine::Cloneable<BuyBookButton> {
public:
    static constexpr float kGrayScaleEffect = 0.75f;
    static constexpr const char* kEffectAmount = "_EffectAmount";

    Engine::Ref<Engine::Button> btn;
    Engine::Ref<Engine::Image> BtnImage;
    Engine::Ref<Engine::Image> CoinImage;
    Engine::Ref<Engine::TextLabel> priceText;

    void VisitReferences(Engine::ReferenceVisitor& visitor) override;

    // Both images get a material of their own, in full colour.
    void Setup();
    void EnableButton(bool on);

private:
    void SetEffectAmount(float amount);
};

} // namespace Talvorin
