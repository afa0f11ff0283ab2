#pragma once
// The Bio tab: the character's portrait, name and description. A tap on the portrait plays a
// reaction, the swapped portrait for one second, during which the portrait takes no taps.

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "ui/UIMenuViewWithBack.h"

#include <functional>

namespace Engine {
class Button;
class Image;
class TextLabel;
} // namespace Engine

namespace Talvorin {

class BioView : public Engine::Cloneable<BioView, UIMenuViewWithBack> {
public:
    static constexpr float kReactionTime = 1.0f;

    Engine::Ref<Engine::Image> characterImage;
    Engine::Ref<Engine::Button> characterTapped;
    Engine::Ref<Engine::TextLabel> characterName;
    Engine::Ref<Engine::TextLabel> characterDescription;

    void Initialize() override;
    void Shutdown() override;
    bool Back() override;
    void OnPortraitTapped();
    static Engine::Routine WaitAction(float seconds, std::function<void()> action);
    void VisitReferences(Engine::ReferenceVisitor& visitor) override;

private:
    void ShowPortrait(bool swapped);
};

} // namespace Talvorin
