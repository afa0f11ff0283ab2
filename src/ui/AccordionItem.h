#pragma once
// The body of an accordion entry: its layout height opens and closes (animated or at once)
// while its inner content slides, and every height step is announced for followers
// (section backgrounds).

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/tween/Tween.h"

namespace Engine {
class CanvasGroup;
class LayoutElement;
class RectTransform;
} // namespace Engine

namespace Talvorin {

class AccordionItem : public Engine::Cloneable<AccordionItem> {
public:
    Engine::Ref<Engine::LayoutElement> layoutElement;
    float layoutHeight = 0.0f;
    Engine::Vector2 layoutSize;
    Engine::Ref<Engine::RectTransform> rectTransform;
    Engine::Ref<Engine::RectTransform> contentTransform;
    Engine::Ref<Engine::CanvasGroup> canvasGroup;

    AccordionItem() = default;
    // Listeners stay with their instance.
    AccordionItem(const AccordionItem& other);

    void Awake() override;
    void VisitReferences(Engine::ReferenceVisitor& visitor) override;

    // The content tween; an inactive handle when instant.
    Engine::Tween Collapse(bool doCollapse, float time);
    Engine::Tween Open(float time) { return Collapse(false, time); }
    Engine::Tween Close(float time) { return Collapse(true, time); }
    Engine::Tween SetHeight(float newHeight, float time);
    Engine::Tween AnimateContent(float ypos, float time);

    float GetHeight() const { return layoutHeight; }
    float GetPreferredHeight() const;
    void LastProcess() { layoutHeight = GetPreferredHeight(); }
    Engine::CanvasGroup* GetCanvasGroup() const;
    Engine::RectTransform* RectTransform() const;
    Engine::RectTransform* ContentTransform() const;

    Engine::Event<>& heightChanged() { return mHeightChanged; }
    void ResetHeightListeners() { mHeightChanged.Clear(); }
    void Reset() { ResetHeightListeners(); }

private:
    void FindParts();
    Engine::Event<> mHeightChanged;
};

} // namespace Talvorin
