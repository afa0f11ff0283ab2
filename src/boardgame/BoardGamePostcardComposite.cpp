/*
 * Shows one postcard slot as either locked or filled, with Composite switching every part on each
 * call so that a slot can be reused in both directions.
 */
#include "boardgame/BoardGamePostcardComposite.h"

#include "boardgame/BoardGameAvatarArt.h"
#include "core/app/UITemplateKit.h"

namespace Talvorin {

void BoardGamePostcardComposite::VisitReferences(Engine::ReferenceVisitor& visitor) {
    visitor.Visit(bg, NewBadge, BorderLock, character, maskGroup);
}

void BoardGamePostcardComposite::Composite(const Postcard* postcard, const std::string& background, bool showNewBadge) {
    if (!postcard) {
        mPostcard.reset();
        // Every reference is tested before use, so a slot may lack some of its parts.
        for (auto* image : {bg.Get(), character.Get()}) {
            if (image) {
                image->gameObject().SetActive(false);
            }
        }
        if (BorderLock) {
            BorderLock->SetActive(true);
        }
        ShowNewBadge(false);
        return;
    }
    // Keeps a copy, so the caller's postcard need not outlive this call.
    mPostcard = *postcard;
    if (bg) {
        bg->gameObject().SetActive(true);
        bg->SetSprite(UITemplateKit::LoadSprite(background));
    }
    if (character) {
        character->gameObject().SetActive(true);
        character->SetSprite(UITemplateKit::LoadSprite(BoardGameAvatarArt::IconPath(postcard->character)));
        character->SetPreserveAspect(true);
    }
    if (BorderLock) {
        BorderLock->SetActive(false);
    }
    ShowNewBadge(showNewBadge);
}

void BoardGamePostcardComposite::ShowNewBadge(bool show) {
    if (NewBadge) {
        NewBadge->SetActive(show);
    }
}

} // namespace Talvorin
