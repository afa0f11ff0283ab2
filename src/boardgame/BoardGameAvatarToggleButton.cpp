/*
 * Drives the widgets of one avatar button, skipping those whose reference is not set. Glow and
 * border have no flag of their own: their state is whether their object is active, and the getters
 * read it back from there. The id and the dimmed look are kept in fields, so they hold even
 * without a picture.
 */
#include "boardgame/BoardGameAvatarToggleButton.h"

#include "boardgame/BoardGameAvatarArt.h"
#include "core/app/UITemplateKit.h"
#include "engine/core/GameObject.h"

namespace Talvorin {

void BoardGameAvatarToggleButton::VisitReferences(Engine::ReferenceVisitor& visitor) {
    visitor.Visit(button, avatar, glow, border);
}

void BoardGameAvatarToggleButton::SetAvatar(BoardGameAvatarType id) {
    mId = id;
    if (avatar) {
        avatar->SetSprite(UITemplateKit::LoadSprite(BoardGameAvatarArt::IconPath(id)));
        avatar->SetPreserveAspect(true);
    }
}

void BoardGameAvatarToggleButton::SetGlow(bool on) {
    if (glow) {
        glow->gameObject().SetActive(on);
    }
}

bool BoardGameAvatarToggleButton::Glowing() const { return glow && glow->gameObject().activeSelf(); }

void BoardGameAvatarToggleButton::SetBorder(bool on) {
    if (border) {
        border->gameObject().SetActive(on);
    }
}

bool BoardGameAvatarToggleButton::Bordered() const { return border && border->gameObject().activeSelf(); }

void BoardGameAvatarToggleButton::SetDimmed(bool dimmed) {
    mDimmed = dimmed;
    if (avatar) {
        avatar->SetColor(dimmed ? Engine::Color(0.5f, 0.5f, 0.5f, 1.0f) : Engine::Color::White());
    }
}

void BoardGameAvatarToggleButton::SetSelectable(bool selectable) {
    if (button) {
        button->SetInteractable(selectable);
    }
}

// An empty function just clears the button, which is how Reset drops the tap.
void BoardGameAvatarToggleButton::OnTap(std::function<void()> tap) {
    if (!button) {
        return;
    }
    button->onClick.RemoveAllListeners();
    if (tap) {
        button->onClick.AddListener(std::move(tap));
    }
}

// Leaves the avatar, its id and the button's interactable state as they were; a caller reusing the
// button sets those itself.
void BoardGameAvatarToggleButton::Reset() {
    OnTap({});
    SetGlow(false);
    SetBorder(false);
    SetDimmed(false);
}

} // namespace Talvorin
