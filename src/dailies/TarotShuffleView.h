#pragma once
// The first screen of a reading: the character introduces it, the player shuffles, cuts,
// picks a pile and then the cards; the picked backs fly into the reading's layout. The cards
// themselves are drawn when the screen opens. Swiping to the character brings a line.

#include <memory>
#include <vector>

#include "core/app/TarotCharacters.h"
#include "dailies/TarotCardLayout.h"
#include "dailies/TarotCardSession.h"
#include "dailies/TarotShuffleTable.h"
#include "ui/UIMenuViewWithBack.h"

namespace Tessel {
class DialogController;
}

namespace Talvorin {

class TarotView;

class TarotShuffleView : public Engine::Cloneable<TarotShuffleView, UIMenuViewWithBack> {
public:
    using ShuffleState = TarotShuffleTable::ShuffleState;

    static inline CardLayout cardLayout = CardLayout::None;
    static inline TarotCharacters characterToShow = TarotCharacters::Kesh;
    static TarotCardSession& cardSession();

    TarotShuffleView() = default;
    TarotShuffleView(const TarotShuffleView& other) : Cloneable(other) {}
    ~TarotShuffleView() override;

    void Initialize() override;
    void Shutdown() override;
    bool OnGoBack() override;

    ShuffleState State() const;
    TarotShuffleTable* Table() const { return table.get(); }
    std::string GetSwipeText() const;
    void HandlePageTransition(bool bStartOfTransition, int sourcePage, int targetPage);

private:
    TarotView* Group() const;
    void Entered(ShuffleState state);
    void SayInstruction(Instruction_Lines line);
    void SayRemaining(int remaining);
    void Block(bool block);
    void PrepareSession();
    void GameOver();

    Tessel::DialogController* dc = nullptr;
    std::unique_ptr<TarotShuffleTable> table;
    // The table that ended the reading is let go once its own call has returned.
    std::unique_ptr<TarotShuffleTable> retired;
    bool inTableCall = false;
    std::vector<int> blockTokens;
    int tapToken = -1;
};

} // namespace Talvorin
