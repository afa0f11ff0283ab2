#pragma once
// One chapter of the book screen's list: its number and title, a key icon where starting it
// costs a key, a bookmark on the chapter in progress, the highlighted look on the next unread
// chapter, and over a locked chapter a button that says why it is locked.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/TextLayout.h"
#include "ui/ButtonHighlight.h"

namespace Engine {
class Button;
class Image;
class TextLabel;
} // namespace Engine

namespace Talvorin {

class ChapterButton : public Engine::Cloneable<ChapterButton> {
public:
    enum class Mode { None = 0, Key = 1, Bookmark = 2 };

    Engine::Ref<Engine::Image> keyImage;
    Engine::Ref<Engine::Image> bookmarkImage;
    Engine::Ref<Engine::TextLabel> text;
    Engine::Ref<Engine::Button> button;
    Engine::Ref<Engine::Button> tooltipButton;
    ButtonHighlight highlight;

    void VisitReferences(Engine::ReferenceVisitor& visitor) override;

    void SetState(bool locked, bool highlighted, Mode mode, Engine::TextAlignment alignment);
    // Drops the click handlers of both buttons.
    void RemoveHandlers();
};

} // namespace Talvorin
