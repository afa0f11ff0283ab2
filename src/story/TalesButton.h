#pragma once
// The story home's way into the tales: highlighted while a tale is unread, drawn with its lock
// (and not pressable) until the tales open.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "ui/ButtonHighlight.h"

namespace Engine {
class Button;
class Sprite;
} // namespace Engine

namespace Talvorin {

class TalesButton : public Engine::Cloneable<TalesButton> {
public:
    ButtonHighlight talesHighlight;
    Engine::Ref<Engine::Button> mainButton;
    std::shared_ptr<Engine::Sprite> lockedImage;

    void EnableHighlight(bool highlight, bool locked);
    Engine::Button* MainButton() const { return mainButton.Get(); }

    void VisitReferences(Engine::ReferenceVisitor& visitor) override;
};

} // namespace Talvorin
