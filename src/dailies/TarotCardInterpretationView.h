#pragma once
// The interpretation screen: the card's title, its layout position, its orientation and its
// reading text over the card lying in the interpretation pile; a tap carries the card back to
// the reading screen.

#include "core/app/TarotCharacters.h"
#include "engine/core/Ref.h"
#include "ui/UIMenuViewWithBack.h"

namespace Engine {
class CanvasGroup;
class Image;
class TextLabel;
} // namespace Engine

namespace Tessel {
class DialogController;
}

namespace Talvorin {

class TarotView;

class TarotCardInterpretationView : public Engine::Cloneable<TarotCardInterpretationView, UIMenuViewWithBack> {
public:
    enum class InterpState : std::int32_t { None = 0, New = 1, Review = 2 };

    static inline TarotCharacters characterToShow = TarotCharacters::Kesh;
    static inline InterpState state = InterpState::None;
    static inline int sessionCardIndex = -1;

    // The interpretation panel.
    Engine::Ref<Engine::TextLabel> cardTitle;
    Engine::Ref<Engine::TextLabel> cardReading;
    Engine::Ref<Engine::Image> cardImage;
    Engine::Ref<Engine::TextLabel> cardLayoutName;
    Engine::Ref<Engine::TextLabel> cardLayoutLabel;
    Engine::Ref<Engine::TextLabel> cardOrientation;
    Engine::Ref<Engine::CanvasGroup> fader;

    void Initialize() override;
    void Shutdown() override;
    bool OnGoBack() override;
    void VisitReferences(Engine::ReferenceVisitor& visitor) override;

    void HandleDialogClicker();
    void HandlePageTransition(bool bStartOfTransition, int sourcePage, int targetPage);
    void GameOver();

private:
    TarotView* Group() const;

    Tessel::DialogController* dc = nullptr;
    int inputToken = 0;
    bool holdsBlock = false;
};

} // namespace Talvorin
