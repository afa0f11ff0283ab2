/*
 * Connects the hub's buttons to the views of this group and drops those connections on
 * destruction. The views are read at click time, so they may be assigned after Awake, but homeView
 * and its buttons must be set before it.
 */
#include "dailies/DailiesView.h"

#include "dailies/DailiesServices.h"
#include "dailies/WheelView.h"
#include "engine/core/ReferenceVisitor.h"

namespace Talvorin {

void DailiesView::VisitReferences(Engine::ReferenceVisitor& visitor) {
    UIMenuGroup::VisitReferences(visitor);
    visitor.Visit(homeView, wheelView, tarotView);
}

void DailiesView::Awake() {
    if (!homeView) {
        return;
    }
    auto connect = [this](const Engine::Ref<DailiesButton>& button, std::function<void()> open) {
        if (button) {
            // The button is kept beside its token because OnDestroy needs both to remove the
            // listener.
            mTokens.emplace_back(button, button->onClick.AddListener([open = std::move(open)](bool) { open(); }));
        }
    };
    connect(homeView->tarotButton, [this] { ShowView(tarotView.Get()); });
    connect(homeView->wheelOfFortuneButton, [this] {
        auto* wheel = dynamic_cast<WheelView*>(wheelView.Get());
        if (wheel && WheelView::gotoTrinkets && wheel->trinketView) {
            // The flag is used up by this click, so the next one opens the wheel again.
            WheelView::gotoTrinkets = false;
            ShowView(wheel->trinketView.Get());
            return;
        }
        ShowView(wheelView.Get());
    });
    connect(homeView->amorvaneButton, [] {
        if (const auto& entry = DailiesServices::Amorvane()) {
            entry();
        }
    });
}

void DailiesView::OnDestroy() {
    for (auto& [button, token] : mTokens) {
        if (button) {
            button->onClick.RemoveListener(token);
        }
    }
    mTokens.clear();
}

void DailiesView::Initialize() {
    // Makes repeated calls harmless: the base set-up runs once until a Shutdown clears the flag.
    if (mGroupInit) {
        return;
    }
    mGroupInit = true;
    UIMenuGroup::Initialize();
}

void DailiesView::Shutdown() {
    if (!mGroupInit) {
        return;
    }
    mGroupInit = false;
    UIMenuGroup::Shutdown();
}

void DailiesView::ShowView(UIMenuView* view) { SetActiveViewWithFade<UIMenuView>(view, {}, std::nullopt); }

} // namespace Talvorin
