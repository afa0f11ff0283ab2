#pragma once
// The trinket collection: one button per catalogue trinket (a silhouette until first held,
// then its count), one per special scene (locked, the target with its requirement, unlocked),
// the line under the scenes, and the exchange of surplus trinkets once every scene is seen.

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "ui/UIMenuViewWithBack.h"

namespace Talvorin {

class TrinketGridView : public Engine::Cloneable<TrinketGridView, UIMenuViewWithBack> {
public:
    Engine::Ref<Engine::GameObject> grid;
    Engine::Ref<Engine::GameObject> sceneList;
    Engine::Ref<Engine::TextLabel> specialText;
    Engine::Ref<Engine::GameObject> ExchangeBtnBox;
    Engine::Ref<Engine::Button> exchangeBtn;
    Engine::Ref<UIMenuView> wheelView;

    void Initialize() override;
    void Shutdown() override;
    bool OnGoBack() override;
    // Lays the trinkets and scenes out anew from the record (also after an unlock or exchange).
    void DisplaySceneButtons();

    void VisitReferences(Engine::ReferenceVisitor& visitor) override;

private:
    void Clear();
    void ExchangeCoins();

    std::vector<Engine::Ref<Engine::GameObject>> mMade;
};

} // namespace Talvorin
