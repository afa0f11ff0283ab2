#pragma once
// The main menu's Dailies tab: a view group whose home is the hub; the hub's buttons open the
// features' views in it.

#include "dailies/DailiesMainView.h"
#include "engine/core/Ref.h"
#include "ui/MainMenuTabs.h"
#include "ui/UIMenuGroup.h"

namespace Talvorin {

class DailiesView : public Engine::Cloneable<DailiesView, UIMenuGroup> {
public:
    static constexpr const char* kTemplatePath = MainMenuTabs::kDailiesTabTemplate;

    Engine::Ref<DailiesMainView> homeView;
    Engine::Ref<UIMenuView> wheelView;
    Engine::Ref<UIMenuView> tarotView;

    void Awake() override;
    void OnDestroy() override;
    void Initialize() override;
    void Shutdown() override;
    UIMenuView* GetDefaultView() override { return homeView.Get(); }
    void ShowView(UIMenuView* view);
    void GoHome() { ShowView(homeView.Get()); }

    void VisitReferences(Engine::ReferenceVisitor& visitor) override;

private:
    bool mGroupInit = false;
    std::vector<std::pair<Engine::Ref<DailiesButton>, Engine::UIEvent<bool>::Token>> mTokens;
};

} // namespace Talvorin
