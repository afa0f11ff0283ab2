#pragma once
// The trinket collection: one button per catalogue trinket (a silhouette until first held,
// then its count), one per special scene (locked, the target with its requirement, unlocked),
// the line under the scenes, and the exchange of surplus trinkets once every scene is seen.

#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "ui/UIMenuViewWithBack.h"

namespace Talvorin {

struct TrinketUIState;

class TrinketGridView : public Engine::Cloneable<TrinketGridView, UIMenuViewWithBack> {
public:
    Engine::Ref<Engine::GameObject> grid;
    Engine::Ref<Engine::GameObject> sceneList;
    Engine::Ref<Engine::TextLabel> specialText;
    Engine::Ref<Engine::GameObject> ExchangeBtnBox;
    Engine::Ref<Engine::Button> exchangeBtn;
    Engine::Ref<UIMenuView> wheelView;

    // A badge's punches, one after another: its count's when a trinket was just added, its
    // glow's when that grant met the next scene's requirement.
    struct PulseData {
        float size = 0;
        float duration = 0;
    };
    std::vector<PulseData> countPulseData = {{0.4f, 0.3f}, {0.2f, 0.25f}};
    std::vector<PulseData> glowPulseData = {{0.5f, 0.4f}, {0.3f, 0.3f}};
    static constexpr float kBadgeDelay = 0.25f;

    void Initialize() override;
    void Shutdown() override;
    bool OnGoBack() override;
    // Lays the trinkets and scenes out anew from the record (also after an unlock or exchange).
    void DisplaySceneButtons();

    void VisitReferences(Engine::ReferenceVisitor& visitor) override;

private:
    void Clear();
    void ExchangeCoins();
    void ShowBadge(Engine::GameObject& button, std::int32_t count, const TrinketUIState& state);

    std::vector<Engine::Ref<Engine::GameObject>> mMade;
};

} // namespace Talvorin
