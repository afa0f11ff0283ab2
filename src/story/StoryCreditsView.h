#pragma once
// The end credits of a route: a timed sequence of fades and scrolls over a star background;
// a tap after the opening skips them. When they end the completion action runs once.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace Engine {
class Button;
class GameObject;
class Graphic;
class RectTransform;
} // namespace Engine

namespace Talvorin {

class StoryCreditsView : public Engine::Cloneable<StoryCreditsView> {
public:
    static constexpr const char* kCreditsMusic = "Assets/Audio/Music/StoryTheme.wav";

    Engine::Ref<Engine::Graphic> starBG;
    Engine::Ref<Engine::Graphic> fadeBG;
    Engine::Ref<Engine::Graphic> beginText;
    Engine::Ref<Engine::Graphic> endText;
    Engine::Ref<Engine::Graphic> creditsText;
    Engine::Ref<Engine::RectTransform> textMask;
    Engine::Ref<Engine::GameObject> mainCanvas;
    Engine::Ref<Engine::Button> tap;

    // The one credits view of the run, made on first use.
    static StoryCreditsView& Instance();
    // Lays out the credits' canvas with this view on it.
    static StoryCreditsView& Build(Engine::GameObject& root);

    void Begin(std::function<void()> onDone);
    void Terminate();
    void Reset();
    bool IsRunning() const { return mRoutine.IsValid(); }

    void VisitReferences(Engine::ReferenceVisitor& visitor) override;

private:
    Engine::Routine CheckEndGame();
    Engine::Routine Fade(Engine::Graphic& graphic, float to, float seconds);
    Engine::Routine ScrollTo(Engine::Graphic& graphic, float y, float seconds);

    std::function<void()> mOnDone;
    Engine::RoutineHandle mRoutine;
};

} // namespace Talvorin
