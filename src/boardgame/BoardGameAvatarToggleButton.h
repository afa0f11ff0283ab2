#pragma once
// One selectable figure of the avatar and opponent dialogs: the figure's picture, a glow while
// chosen, a border for the roulette's pick, and a grey look for the ones left out.

#include <functional>

#include "core/boardgame/BoardGameAvatarType.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/ReferenceVisitor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace Talvorin {

class BoardGameAvatarToggleButton : public Engine::Cloneable<BoardGameAvatarToggleButton> {
public:
    Engine::Ref<Engine::Button> button;
    Engine::Ref<Engine::Image> avatar;
    Engine::Ref<Engine::Image> glow;
    Engine::Ref<Engine::Image> border;

    BoardGameAvatarType Id() const { return mId; }
    void SetAvatar(BoardGameAvatarType id);
    void SetGlow(bool on);
    bool Glowing() const;
    void SetBorder(bool on);
    bool Bordered() const;
    void SetDimmed(bool dimmed);
    bool Dimmed() const { return mDimmed; }
    void SetSelectable(bool selectable);
    // Replaces the tap listeners.
    void OnTap(std::function<void()> tap);
    void Reset();
    template <class List>
    static void ResetAll(List& buttons) {
        for (auto& button : buttons) {
            if (button) {
                button->Reset();
            }
        }
    }

    void VisitReferences(Engine::ReferenceVisitor& visitor) override;

private:
    BoardGameAvatarType mId = BoardGameAvatarType::None;
    bool mDimmed = false;
};

} // namespace Talvorin
