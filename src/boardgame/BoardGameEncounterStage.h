#pragma once
// The board game's small stage for an encounter: the place fades in behind the character, who
// slides in from the right and says a line; the result dialog goes over it, and the exit slides
// the character out and fades the place away. A missing part skips its step, and `onDone`
// always comes, so the game never waits on a scene that cannot play.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/ReferenceVisitor.h"
#include "engine/tween/Sequence.h"
#include "ui/ImageGroup.h"

namespace Engine {
class Button;
class CanvasGroup;
class Image;
class Sprite;
class TextLabel;
} // namespace Engine

namespace Talvorin {

class BoardGameEncounterStage : public Engine::Cloneable<BoardGameEncounterStage> {
public:
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kSlideSeconds = 0.3f;
    static constexpr float kOffscreenX = 900.0f;
    static constexpr float kPairX = 250.0f; // where each of two characters stands

    Engine::Ref<Engine::CanvasGroup> group;
    Engine::Ref<Engine::Image> background;
    using Layers = ImageGroup::SpriteList; // a portrait's pictures, bottom to top

    Engine::Ref<ImageGroup> portrait;
    Engine::Ref<ImageGroup> portraitLeft; // the second character of a meeting
    Engine::Ref<Engine::Button> continueButton;
    Engine::Ref<Engine::TextLabel> nameLabel;
    Engine::Ref<Engine::TextLabel> lineLabel;

    void Enter(std::shared_ptr<Engine::Sprite> place, Layers character, const std::string& name,
               const std::string& line, std::function<void()> onShown);
    // Changes who speaks and what, without a new entrance (the gamble's win line).
    void Say(Layers character, const std::string& line);
    // Two characters: the left one comes in from the left facing right, the right one from the
    // right; `leftInFront` decides who stands over whom.
    void Meet(std::shared_ptr<Engine::Sprite> place, Layers left, Layers right, bool leftInFront,
              std::function<void()> onShown);
    // A line that waits for the player's tap; a stage without its tap target goes on at once.
    void Speak(const std::string& name, const std::string& line, std::function<void()> onTapped);
    bool WaitingForTap() const;
    void Exit(std::function<void()> onDone);
    bool Showing() const;
    void Stop();

    void VisitReferences(Engine::ReferenceVisitor& visitor) override;

private:
    void Show(std::shared_ptr<Engine::Sprite> place, const std::string& name, const std::string& line);
    void Run(Engine::Sequence sequence, std::function<void()> onDone);
    Engine::Sequence mRunning;
};

} // namespace Talvorin
