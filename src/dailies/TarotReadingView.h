#pragma once
// The reading screen: the drawn cards lie in the reading's layout and are offered one at a
// time, in layout order; the offered card turns over and flies to the interpretation. Once
// all are read the tarot screen asks to finish or review; in review any card opens again.

#include <vector>

#include "core/app/TarotCharacters.h"
#include "dailies/TarotCardLayout.h"
#include "ui/UIMenuViewWithBack.h"

namespace Tessel {
class DialogController;
}

namespace Talvorin {

class TarotShuffleCard;
class TarotView;

class TarotReadingView : public Engine::Cloneable<TarotReadingView, UIMenuViewWithBack> {
public:
    enum class ReadingState : std::int32_t { None = 0, New = 1, InProgress = 2, Review = 3 };

    static inline CardLayout cardLayout = CardLayout::None;
    static inline ReadingState readingState = ReadingState::None;
    static inline std::vector<int> revealedCards;
    static inline TarotCharacters characterToShow = TarotCharacters::Kesh;

    void Initialize() override;
    void Shutdown() override;
    bool OnGoBack() override;

    void SayInstructionalText();
    void HideCardButtons();
    void HandleDialogClicker();
    void HandePageTransition(bool bStartOfTransition, int sourcePage, int targetPage);
    const std::vector<TarotShuffleCard*>& LayoutCards() const { return layoutCards; }

private:
    TarotView* Group() const;
    void Reveal(int index);
    void OpenInReview(int index);
    void SendToInterpretation(int index, bool block);

    Tessel::DialogController* dc = nullptr;
    std::vector<TarotShuffleCard*> layoutCards;
    int inputToken = 0;
    bool holdsBlock = false;
};

} // namespace Talvorin
