/*
 * Runs the board game's shell from creation to destruction: Open instantiates the template and
 * initializes it, SetView changes the page, and Close shuts down and destroys the object. The
 * mStarted flag pairs Initialize with Shutdown, so repeating either one does nothing. A back step
 * is offered to the play page first, then leads to the landing page, and from there closes the
 * shell.
 */
#include "boardgame/BoardGameView.h"

#include "boardgame/BoardGameSound.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "foundation/Logger.h"
#include "foundation/Seam.h"
#include "ui/UIHost.h"

namespace Talvorin {

namespace {

class NoBoardGamePages final : public IBoardGamePages {
public:
    bool ChooseOpponents(BoardGameView&, std::function<void(std::vector<BoardGameCharacter>)>) override {
        return false;
    }
    bool ShowResults(BoardGameView&, const GameResult&) override { return false; }
};

} // namespace

Seam<IBoardGamePages>& BoardGameView::Pages() {
    static auto& seam = Seam<IBoardGamePages>::Create<NoBoardGamePages>("Talvorin.BoardGameView.Pages");
    return seam;
}

void BoardGameView::VisitReferences(Engine::ReferenceVisitor& visitor) {
    UIMenuGroupWithBack::VisitReferences(visitor);
    visitor.Visit(introView, gameView, rewardView, galleryView, backButton);
}

// The walk starts at the parent, so a shell sitting on the object itself is not found.
BoardGameView* BoardGameView::Above(const Engine::GameObject& object) {
    for (auto* parent = object.parent(); parent; parent = parent->parent()) {
        if (auto* view = parent->GetComponent<BoardGameView>()) {
            return view;
        }
    }
    return nullptr;
}

BoardGameView* BoardGameView::Open() {
    auto* object = Engine::Templates::Instantiate(kTemplatePath, UIHost::Get()->DialogParent());
    auto* view = object ? object->GetComponent<BoardGameView>() : nullptr;
    if (!view) {
        Logger::LogError(std::string("BoardGameView: no template ") + kTemplatePath);
        // The template may exist yet lack the component; the instance is then destroyed so that it
        // does not stay behind in the dialog layer.
        if (object) {
            Engine::Object::Destroy(object);
        }
        return nullptr;
    }
    object->SetAsLastSibling();
    object->SetActive(true);
    view->Initialize();
    return view;
}

void BoardGameView::Initialize() {
    if (mStarted) {
        return;
    }
    mStarted = true;
    UIMenuGroupWithBack::Initialize();
    if (backButton) {
        backButton->onClick.AddListener([this] {
            UIHost::PlayButtonClick();
            Back();
        });
    }
    // The group has already started its default page, the landing page; starting it again
    // would play its music twice.
    if (!activeChild) {
        SetView(BoardGameSubView::Intro);
    }
}

void BoardGameView::Shutdown() {
    if (!mStarted) {
        return;
    }
    // Cleared before the work, so a second call returns above without changing the music again.
    mStarted = false;
    BoardGameSound::BackToMenuMusic();
    if (backButton) {
        backButton->onClick.RemoveAllListeners();
    }
    UIMenuGroupWithBack::Shutdown();
}

bool BoardGameView::OnGoBack() {
    // The play page asks before a game is left.
    if (activeChild && activeChild.Get() == gameView.Get()) {
        // A play page without back handling fails the cast, and the step goes on to the landing
        // page below.
        if (auto* page = dynamic_cast<UIMenuViewWithBack*>(gameView.Get())) {
            return page->Back();
        }
    }
    // Without a landing page there is nowhere to step back to, so the shell closes instead.
    if (activeChild && activeChild.Get() != introView.Get() && introView) {
        SetView(BoardGameSubView::Intro);
        return true;
    }
    Close();
    return true;
}

UIMenuView* BoardGameView::GetView(BoardGameSubView subView) const {
    switch (subView) {
    case BoardGameSubView::Intro: return introView.Get();
    case BoardGameSubView::Game: return gameView.Get();
    case BoardGameSubView::Reward: return rewardView.Get();
    case BoardGameSubView::Gallery: return galleryView.Get();
    }
    return nullptr;
}

bool BoardGameView::SetView(BoardGameSubView subView) {
    auto* page = GetView(subView);
    if (!page) {
        Logger::LogWarning("BoardGameView: page " + std::to_string(static_cast<int>(subView)) +
                           " is not in this build");
        return false;
    }
    SetActiveView(page, std::nullopt);
    return true;
}

void BoardGameView::Close() {
    // Has to come before Destroy: the music change and the listener removal need the shell and its
    // button still in place.
    Shutdown();
    Engine::Object::Destroy(&gameObject());
}

} // namespace Talvorin
