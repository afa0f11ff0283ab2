#pragma once
// What the player sees of the tarot screens' say dialog: the speaker's name and the typed line,
// faded with the dialog. A tap on the box moves the line on only while dialog input is on; the
// tarot screens otherwise advance lines through their own tap areas.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Button;
class CanvasGroup;
class GameObject;
class TextLabel;
} // namespace Engine

namespace Tessel {
class SayDialog;
}

namespace Talvorin {

class TarotSayBox : public Engine::Cloneable<TarotSayBox> {
public:
    Engine::Ref<Tessel::SayDialog> dialog;
    Engine::Ref<Engine::CanvasGroup> group;
    Engine::Ref<Engine::TextLabel> nameLabel;
    Engine::Ref<Engine::TextLabel> storyLabel;
    Engine::Ref<Engine::Button> tapButton;
    Engine::Ref<Engine::GameObject> continueMark;

    void Awake() override;
    void LateUpdate() override;
    void VisitReferences(Engine::ReferenceVisitor& visitor) override;

    void SetInputEnabled(bool on);
    bool InputEnabled() const { return inputEnabled; }
    // The continue mark breathes while a line waits for its tap.
    void PlayContinueAnimation(bool on) { continuePulse = on; }

private:
    bool inputEnabled = false;
    bool continuePulse = false;
    float pulseTime = 0.0f;
};

} // namespace Talvorin
