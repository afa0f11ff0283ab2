#pragma once
// The two pages of the card-stage screens: the cards (page 0) and the character (page 1). The
// page button (or a swipe) moves between them while swiping is allowed; an animated change
// reports its start and its end, an instant one reports nothing unless asked.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"

namespace Engine {
class Button;
class CanvasGroup;
class GameObject;
class RectTransform;
} // namespace Engine

namespace Tessel {
class Stage;
}

namespace Talvorin {

class TarotSwiper : public Engine::Cloneable<TarotSwiper> {
public:
    static constexpr float kPageMove = 0.3f;
    using Transition = std::function<void(bool bStartOfTransition, int sourcePage, int targetPage)>;

    Engine::Ref<Engine::CanvasGroup> cardsPage;
    Engine::Ref<Tessel::Stage> characterPage;
    Engine::Ref<Engine::Button> pageButton;
    Engine::Ref<Engine::GameObject> indicator;
    Engine::Ref<Engine::RectTransform> marker;
    Engine::Ref<Engine::GameObject> activeDot0;
    Engine::Ref<Engine::GameObject> activeDot1;

    void Awake() override;
    void OnDisable() override;
    void VisitReferences(Engine::ReferenceVisitor& visitor) override;

    int Page() const { return page; }
    bool IsMoving() const { return moving; }
    void SetSwipeEnabled(bool on);
    bool SwipeEnabled() const { return swipeEnabled; }
    void GoToPage(int target, bool animated, bool withEvent);
    void ShowIndicator(bool shown, int activePage = 0);
    // The marker between the two dots: 0 under page 0's, 1 under page 1's.
    void MoveMarker(float position, float duration);
    void SetOnTransition(Transition handler) { onTransition = std::move(handler); }

private:
    void ShowPage(int target, float duration);
    void Notify(bool start, int source, int target) const;

    Transition onTransition;
    int page = 0;
    bool moving = false;
    bool swipeEnabled = false;
    Engine::Sequence mMove;
};

} // namespace Talvorin
