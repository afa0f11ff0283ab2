/*
 * Runs the postcard dialog from creation to teardown. Show makes the view from its template and
 * hands everything to Setup, which wires the buttons, updates the saved record, fills in picture
 * and text and starts the opening animation. Each face is a button of its own, and a flip swaps
 * which of the two is active. mSetUp spans the dialog's life, set in Setup and cleared in
 * Shutdown, while mClosing shuts out further taps once a dismissal has begun.
 */
#include "boardgame/BoardGamePostcardView.h"

#include <utility>

#include "boardgame/BoardGameDialogFactory.h"
#include "boardgame/BoardGamePageText.h"
#include "boardgame/BoardGamePlayerNameText.h"
#include "save/AppSaveFileManager.h"
#include "ui/UIHost.h"

namespace Talvorin {

void BoardGamePostcardView::VisitReferences(Engine::ReferenceVisitor& visitor) {
    UIBaseAnimated::VisitReferences(visitor);
    visitor.Visit(PostcardDismissBtn, front, PostcardBackDismissBtn, DismissBtn, FlipBtn, PostcardMessage, CardTitle);
}

BoardGamePostcardView* BoardGamePostcardView::Show(const Postcard& postcard, const std::string& title,
                                                   const std::string& background, std::function<void()> onDismiss) {
    auto* view = BoardGameDialogFactory::Make<BoardGamePostcardView>(kTemplatePath);
    if (view) {
        // When no view could be made, onDismiss is dropped uncalled, and the null return is all
        // the caller gets to know of it.
        view->Setup(postcard, title, background, std::move(onDismiss));
    }
    return view;
}

void BoardGamePostcardView::Setup(const Postcard& postcard, const std::string& title, const std::string& background,
                                  std::function<void()> dismissed) {
    if (mSetUp) {
        return;
    }
    mSetUp = true;
    mbInit = true;
    onDismiss = std::move(dismissed);
    // A tap on either face turns the card just as FlipBtn does; of the buttons wired here,
    // DismissBtn alone closes the dialog.
    for (auto* button : {PostcardDismissBtn.Get(), PostcardBackDismissBtn.Get(), FlipBtn.Get()}) {
        if (button) {
            button->onClick.RemoveAllListeners();
            button->onClick.AddListener([this] { FlipCard(); });
        }
    }
    if (DismissBtn) {
        DismissBtn->onClick.RemoveAllListeners();
        DismissBtn->onClick.AddListener([this] { DismissPostcard(); });
    }
    auto* app = UIHost::Get()->AppSaveFileMan();
    if (app) {
        if (auto* saved = app->GetPostcard(postcard)) {
            saved->mbNew = PostcardData::PostCardState::None;
        }
    }
    if (CardTitle) {
        CardTitle->SetText(title);
    }
    if (front) {
        // The badge stays off even for a postcard that was new until a moment ago, since opening
        // it counts as seeing it.
        front->Composite(&postcard, background, false);
    }
    if (PostcardMessage) {
        PostcardMessage->SetText(BoardGamePlayerNameText::Fill(BoardGamePageText::BoardGame(postcard.messageLocKey),
                                                               app ? app->PlayerName() : std::string()));
    }
    ShowPostcardFront();
    ShowAnimated({});
}

void BoardGamePostcardView::ShowFace(bool showFront) {
    if (PostcardDismissBtn) {
        PostcardDismissBtn->gameObject().SetActive(showFront);
    }
    if (PostcardBackDismissBtn) {
        PostcardBackDismissBtn->gameObject().SetActive(!showFront);
    }
}

void BoardGamePostcardView::ShowPostcardFront() {
    mbShowFront = true;
    ShowFace(true);
}

void BoardGamePostcardView::FlipCard() {
    // Once dismissal has begun, a tap neither turns the card nor plays the sound.
    if (mClosing) {
        return;
    }
    mbShowFront = !mbShowFront;
    UIHost::Get()->PlaySFX("fastShuffle");
    ShowFace(mbShowFront);
}

void BoardGamePostcardView::DismissPostcard() {
    if (mClosing) {
        return;
    }
    mClosing = true;
    UIHost::PlayButtonClick();
    ShutDownAnimated({});
}

void BoardGamePostcardView::Shutdown() {
    if (!mSetUp) {
        return;
    }
    // Cleared before Destroy, so a repeated or nested call returns at the check above.
    mSetUp = false;
    // The exchange empties the member as the callback is handed over, so this view cannot pass it
    // on twice.
    BoardGameDialogFactory::Destroy(
        *this, std::exchange(onDismiss, {}),
        {PostcardDismissBtn.Get(), PostcardBackDismissBtn.Get(), FlipBtn.Get(), DismissBtn.Get()});
}

} // namespace Talvorin
