#pragma once
// The trinket collection: one button per catalogue trinket (a silhouette until first held,
// then its count), one per special scene (locked, the target with its requirement, unlocked),
// the line under the scenes, and the exchange of surplus trinkets once every scene is seen.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGradient.h"
#include "engine/ui/TextLabel.h"
#include "ui/UIAssetPaths.h"
#include "ui/UIMenuViewWithBack.h"

namespace Engine {
class Sprite;
class Transform;
} // namespace Engine

namespace Talvorin {

class SpecialSceneButton;
struct SpecialSceneUnlockData;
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
    // The badge's look when the count reaches the next scene's requirement, and otherwise.
    std::string badgeMeetsRequirement = UIAssetPaths::kAlertDot;
    std::string badgeNormal = UIAssetPaths::kTabButton;
    Engine::Color meetsRequirementColor = Engine::Color::White();
    Engine::TextGradient meetsRequirementGradient =
        Engine::TextGradient::Vertical(Engine::Color(1.0f, 0.97f, 0.75f), Engine::Color(1.0f, 0.62f, 0.2f));
    Engine::Color normalCountColor = Engine::Color(0.3f, 0.2f, 0.15f);

    float sequenceStartDelay = 0.25f;
    float unlockTextFadeOutDuration = 0.5f;
    float trinketShakeDelay = 0.2f;
    float trinketShakeDuration = 0.3f;
    float trinketShakeStrength = 20;
    int fireworkCountMin = 20;
    int fireworkCountMax = 35; // exclusive
    float buttonRevealDuration = 3;
    float buttonShakeStrength = 10;
    float glowFadeInDuration = 1;
    // The coin picture of the sell notice and the exchange's result.
    std::shared_ptr<Engine::Sprite> coinButtonImage;

    void Initialize() override;
    void Shutdown() override;
    bool OnGoBack() override;
    // Lays the trinkets and scenes out anew from the record (also after an unlock or exchange).
    void DisplaySceneButtons();
    // Three quarters of the longest badge animation of the last display.
    float GetAnimDelay() const { return mAnimDelay; }
    // True while an unlock, an exchange or the buy notice's wait holds the input.
    bool IsSequenceRunning() const { return mHold && mHold->token >= 0; }

    void VisitReferences(Engine::ReferenceVisitor& visitor) override;

private:
    void Clear();
    void ExchangeCoins();
    // The badge animation's length in seconds, 0 without one.
    float ShowBadge(Engine::GameObject& button, std::int32_t count, std::int32_t targetCount,
                    const TrinketUIState& state);
    void RefreshCount(std::size_t catalogueIndex);
    void OpenTrinket(std::size_t catalogueIndex);

    // Blocks the input (and mutes the music) until EndSequence, which may run more than once
    // (completion and kill) and undoes them only once.
    void BeginSequence(bool muteMusic = true);
    void EndSequence();
    void AppendShakes(Engine::Sequence& sequence, const std::vector<std::size_t>& catalogueIndices);
    void DoUnlockSequence(SpecialSceneButton& sceneButton, const SpecialSceneUnlockData& entry, const std::string& line,
                          const std::vector<std::size_t>& shaken, float addDelay);
    void ExchangeSequence(const std::vector<std::size_t>& catalogueIndices, std::function<void()> tweenCb);
    void ShowBuyNotice(float delay);
    void ShowSellNotice();

    std::vector<Engine::Ref<Engine::GameObject>> mMade;
    std::vector<Engine::Ref<Engine::GameObject>> mButtons;
    std::vector<Engine::Ref<Engine::TextLabel>> mCounts;
    // Each trinket button's fireworks holder, lifted out while its fireworks play.
    struct Fireworks {
        Engine::Ref<Engine::Transform> holder;
        Engine::Ref<Engine::GameObject> button;
    };
    std::vector<Fireworks> mFireworks;
    // Puts every lifted holder back under its button (one whose button is gone goes too).
    static void ReturnFireworks(const std::vector<Fireworks>& fireworks);
    float mAnimDelay = 0;
    Engine::Sequence mSequence;
    // Shared with the sequence's kill, which also runs when the screen is gone.
    struct SequenceHold {
        int token = -1;
        bool musicMuteState = false;
        bool restoreMusic = false;
        void Release();
    };
    std::shared_ptr<SequenceHold> mHold;
};

} // namespace Talvorin
