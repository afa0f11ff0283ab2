#pragma once
// Draws one postcard: the place's picture with the character in front, a "new" badge, and a
// lock over a postcard the player does not have.

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/ReferenceVisitor.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "save/PostcardData.h"

namespace Talvorin {

class BoardGamePostcardComposite : public Engine::Cloneable<BoardGamePostcardComposite> {
public:
    Engine::Ref<Engine::Image> bg;
    Engine::Ref<Engine::GameObject> NewBadge;
    Engine::Ref<Engine::GameObject> BorderLock;
    Engine::Ref<Engine::Image> character;
    Engine::Ref<Engine::CanvasGroup> maskGroup;

    // With a postcard: its place picture at `background` and its character; with none, the lock.
    void Composite(const Postcard* postcard, const std::string& background, bool showNewBadge);
    void ShowNewBadge(bool show);
    const std::optional<Postcard>& GetPostcard() const { return mPostcard; }
    bool Locked() const { return BorderLock && BorderLock->activeSelf(); }

    void VisitReferences(Engine::ReferenceVisitor& visitor) override;

private:
    std::optional<Postcard> mPostcard;
};

} // namespace Talvorin
