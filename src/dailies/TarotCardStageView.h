#pragma once
// The card stage as the player sees it: the stage's cards drawn in their draw order (back or
// face, glow, a tap target while their button shows), the screens' decorations, the
// character's particle background and the tap area behind the cards. It owns the stage and
// reflects it each frame; the screens move the cards.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "dailies/TarotReadingTheatre.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class Sprite;
} // namespace Engine

namespace Talvorin {

class TarotCardStageView : public Engine::Cloneable<TarotCardStageView> {
public:
    static constexpr const char* kCardBack = "Assets/Art/Tarot/CardBack.png";

    Engine::Ref<Engine::GameObject> cardLayer;
    Engine::Ref<Engine::Button> tapArea;
    Engine::Ref<Engine::GameObject> shuffleDecoration;
    Engine::Ref<Engine::GameObject> readingDecoration;
    Engine::Ref<Engine::GameObject> interpretationDecoration;
    Engine::Ref<Engine::Image> particleBackground;

    TarotCardStageView() = default;
    // A copy makes its own stage when first asked.
    TarotCardStageView(const TarotCardStageView& other);

    void LateUpdate() override;
    void VisitReferences(Engine::ReferenceVisitor& visitor) override;

    // The stage, laid out from the content's piles (none loaded: a stage without piles).
    TarotReadingTheatre& Theatre();
    void OpenTheatre();
    void CloseTheatre();
    // The stage object hidden; the cards stay in their piles.
    void Hide();
    void BringToFront(TarotShuffleCard* card);
    // Draws the stage as it stands now (the frame's reflection, also for tests).
    void Refresh();

private:
    struct CardObject {
        Engine::Ref<Engine::GameObject> root;
        Engine::Ref<Engine::Image> back;
        Engine::Ref<Engine::Image> front;
        Engine::Ref<Engine::Image> glow;
        Engine::Ref<Engine::Button> button;
        std::string sprite;
    };
    CardObject& ObjectFor(std::size_t index);
    std::shared_ptr<Engine::Sprite> Sprite(const std::string& path);

    std::unique_ptr<TarotReadingTheatre> theatre;
    std::vector<CardObject> objects;
    std::unordered_map<std::string, std::shared_ptr<Engine::Sprite>> sprites;
    int frontOrder = 1 << 24; // above every order the stage or its table hands out
};

} // namespace Talvorin
