#pragma once
// The daily wheel screen: the current wheel's eight slices, the free-spin button while a free
// spin is due, otherwise the buy button with its price and the countdown to the next free
// spin. A spin grants at once, turns the wheel, dims the screen and shows the prize.

#include <cstdint>
#include <optional>
#include <vector>

#include "dailies/DailyFortuneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "ui/ModalDialog.h"
#include "ui/UIMenuViewWithBack.h"

namespace Talvorin {

class WheelView : public Engine::Cloneable<WheelView, UIMenuViewWithBack> {
public:
    static constexpr int kSliceCount = 8;
    static constexpr float kSliceDegrees = 45.0f;
    static constexpr float kSpinDuration = 4.0f;
    static constexpr float kOverlayFadeDuration = 0.3f;
    static constexpr float kRewardPopupDelay = 0.4f;
    static constexpr int kExtraRevolutions = 4;
    // Set when a special scene starts from the trinket grid: the next entry opens the grid.
    static inline bool gotoTrinkets = false;

    Engine::Ref<Engine::Button> spinButton;
    Engine::Ref<Engine::Button> payButton;
    Engine::Ref<Engine::Button> infoButton;
    Engine::Ref<Engine::Button> trinketsButton;
    Engine::Ref<UIMenuView> trinketView;
    Engine::Ref<Engine::CanvasGroup> buttons;
    Engine::Ref<Engine::TextLabel> timerLabel;
    Engine::Ref<Engine::TextLabel> timerText;
    Engine::Ref<Engine::TextLabel> payButtonText;
    Engine::Ref<Engine::GameObject> titleText;
    Engine::Ref<Engine::Image> overlay;
    Engine::Ref<Engine::RectTransform> pie;

    void Initialize() override;
    void Shutdown() override;
    void Update() override;
    bool OnGoBack() override;

    void UpdateIntroInfo();
    void FreeSpin();
    void BuySpin();
    void Spin(bool free);
    // The prize odds in a dialog.
    void ShowOdds();
    // The one-time trinket notices: the sell notice once every scene is seen, else the buy
    // notice once enough trinkets are held.
    void UserNotifications();

    bool IsSpinning() const { return spinning; }
    const DailyFortuneManager::Wheel& CurrentWheel() const { return currentWheel; }

    void VisitReferences(Engine::ReferenceVisitor& visitor) override;

private:
    void BuildSlices();
    void ShowTrinkets();
    void EndSpin();
    void ReleaseInput();
    void RestoreMusic();

    DailyFortuneManager::Wheel currentWheel;
    RewardItem reward;
    std::optional<std::int32_t> spinPrice;
    std::vector<Engine::Ref<Engine::GameObject>> icons;
    bool shouldUpdateTime = false;
    bool spinning = false;
    // The music's mute state before the spin, put back when the spin ends or is killed.
    bool bMusicMuteState = false;
    bool mSequenceDone = false;
    int inputToken = 0;
    Engine::Sequence mSequence;
    // The notice still open: a rebuild (after a spin, at the free spin) never stacks a second.
    Engine::Ref<ModalDialog> mNotice;
};

} // namespace Talvorin
