/*
 * Declares the view container and a typed front for its fading switch. The template only wraps the
 * callback; the switch itself is compiled once, in the private function that works on UIMenuView
 * pointers.
 */
#pragma once
// A container of views that shows exactly one child at a time, switched at once or behind
// a fade to black.

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "ui/FadeTransition.h"
#include "ui/UIMenuView.h"

namespace Talvorin {

class UIMenuGroup : public Engine::Cloneable<UIMenuGroup, UIMenuView> {
public:
    static constexpr float kFadeTime = 0.25f;

    // Initialize makes this group the parent of each entry and skips null ones. SetActiveView does
    // not require its view to be listed here, but sets no parent either.
    std::vector<Engine::Ref<UIMenuView>> childViews;
    Engine::Ref<UIMenuView> activeChild;
    Engine::Ref<FadeTransition> fade;

    void Initialize() override;
    void Shutdown() override;
    virtual UIMenuView* GetDefaultView() { return nullptr; }

    void SetActiveView(UIMenuView* view, const std::optional<UIBase_Args>& args);
    template <class T>
    void SetActiveViewWithFade(T* view, std::function<void(T*)> onDidInitializeView,
                               const std::optional<UIBase_Args>& args) {
        SetActiveViewWithFadeInternal(
            view,
            [onDidInitializeView = std::move(onDidInitializeView)](UIMenuView* v) {
                // The cast back is valid because the pointer began as the T* given to this call.
                if (onDidInitializeView)
                    onDidInitializeView(static_cast<T*>(v));
            },
            args);
    }
    bool AreActiveChildViews() const;

    void VisitReferences(Engine::ReferenceVisitor& visitor) override;

private:
    void SetActiveViewWithFadeInternal(UIMenuView* view, std::function<void(UIMenuView*)> onDidInitializeView,
                                       std::optional<UIBase_Args> args);
};

} // namespace Talvorin
