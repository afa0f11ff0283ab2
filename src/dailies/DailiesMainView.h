#pragma once
// The dailies hub: a column of big buttons (tarot, wheel, board game and the community
// entries), ordered and filtered by the configuration read at each set-up, each with a dot
// while something waits there.

#include <map>
#include <memory>
#include <vector>

#include "dailies/DailiesButton.h"
#include "dailies/IDailiesMenuConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "ui/UIMenuView.h"

namespace Talvorin {

class DailiesMainView : public Engine::Cloneable<DailiesMainView, UIMenuView> {
public:
    Engine::Ref<DailiesButton> tarotButton;
    Engine::Ref<DailiesButton> wheelOfFortuneButton;
    Engine::Ref<DailiesButton> amorvaneButton;
    Engine::Ref<Engine::GameObject> buttonContainer;
    // The community buttons' templates, made by the live side's button maker.
    Engine::Ref<Engine::GameObject> communityGameButtonPrefab;
    Engine::Ref<Engine::GameObject> streamButtonPrefab;

    void Initialize() override;
    void Shutdown() override;

    void Setup();
    void InitializeButtons();
    void RefreshCommunityButtons();
    void UpdateButtonLayout();
    void ReorderButtons();
    void HideDisabledButtons();
    void DestroyTemporaryButtons();

    const std::vector<Engine::Ref<Engine::GameObject>>& Group(DailiesButtonTypes type) { return _buttonGroups[type]; }

    void VisitReferences(Engine::ReferenceVisitor& visitor) override;

private:
    std::shared_ptr<const IDailiesMenuConfig> Config() const;
    void BuildButton(const ICommunityItem& item);
    Engine::GameObject* GetPrefab(const ICommunityItem& item) const;

    std::map<DailiesButtonTypes, std::vector<Engine::Ref<Engine::GameObject>>> _buttonGroups;
};

} // namespace Talvorin
