#pragma once
// The board game's shell: holds the board game's pages and switches between them. Opened over
// the main menu from the dailies hub; back from the landing page closes it.

#include <optional>

#include "boardgame/IBoardGamePages.h"
#include "engine/core/Ref.h"
#include "engine/core/ReferenceVisitor.h"
#include "engine/ui/Button.h"
#include "ui/IAndroidBackButtonHandler.h"
#include "ui/UIMenuGroupWithBack.h"

namespace Talvorin {

template <class Interface>
class Seam;
class BoardGameIntroView;

class BoardGameView : public Engine::Cloneable<BoardGameView, UIMenuGroupWithBack>, public IAndroidBackButtonHandler {
public:
    static constexpr const char* kTemplatePath = "Assets/Prefabs/BoardGame/BoardGameView.prefab";

    enum class BoardGameSubView { Intro = 0, Game = 1, Reward = 2, Gallery = 3 };

    Engine::Ref<UIMenuView> introView;
    Engine::Ref<UIMenuView> gameView;
    Engine::Ref<UIMenuView> rewardView;
    Engine::Ref<UIMenuView> galleryView;
    // The shell lies over the header, so it brings its own back button; the device's back key
    // presses it.
    Engine::Ref<Engine::Button> backButton;

    // How the latest game of this board game ended (none before the first).
    std::optional<IBoardGamePages::GameResult> lastResult;

    // The pages before and after a play; the null form offers no choice and no results page.
    static Seam<IBoardGamePages>& Pages();

    // The shell holding `object`, if any.
    static BoardGameView* Above(const Engine::GameObject& object);

    // A new board game over the current screen (the dialog layer); none when it cannot be made.
    static BoardGameView* Open();

    void Initialize() override;
    void Shutdown() override;
    bool OnGoBack() override;
    UIMenuView* GetDefaultView() override { return introView.Get(); }
    Engine::Button* GetBackButton() override { return backButton.Get(); }

    // None for a page this build does not have.
    UIMenuView* GetView(BoardGameSubView subView) const;
    // False when the page is missing; the current page stays.
    bool SetView(BoardGameSubView subView);
    // Leaves the board game: stops it and destroys the shell.
    void Close();

    void VisitReferences(Engine::ReferenceVisitor& visitor) override;

private:
    bool mStarted = false;
};

} // namespace Talvorin
