#pragma once
// Chooses the game's three opponents among six characters. A free roulette picks them by
// default; for the price of "qvselectnpc" the player picks by hand instead (no price, no such
// offer). Confirm is usable once three are chosen and hands over their board characters.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <vector>

#include "boardgame/BoardGameAvatarToggleButton.h"
#include "core/boardgame/BoardGameCharacter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/ReferenceVisitor.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "ui/IAndroidBackButtonHandler.h"
#include "ui/UIBaseAnimated.h"

namespace Talvorin {

struct CoinPurchaseData;

class BoardGameOpponentDialog : public Engine::Cloneable<BoardGameOpponentDialog, UIBaseAnimated>,
                                public IAndroidBackButtonHandler {
public:
    static constexpr const char* kTemplatePath = "Assets/Prefabs/BoardGame/SelectCharacterDialog.prefab";
    static constexpr const char* kSelectNPCPriceId = "qvselectnpc";
    static constexpr const char* kSelectNPCItemId = "QVSelectNPC";
    static constexpr float kRouletteSeconds = 4.0f;
    static constexpr float kPickOthersPause = 0.4f;
    static constexpr float kHighlightDelay = 0.5f;

    enum class RouletteState { None = 0, Roulette = 1, PickOthers = 2, HighlightPicked = 3 };
    using Chosen = std::function<void(const std::vector<BoardGameCharacter>&)>;

    Engine::Ref<Engine::Button> confirmButton;
    Engine::Ref<Engine::Button> paidButton;
    Engine::Ref<Engine::TextLabel> paidButtonText;
    Engine::Ref<Engine::GameObject> textGroup;
    std::array<Engine::Ref<BoardGameAvatarToggleButton>, 6> choices;
    // [min, maxExclusive); the engine's shared generator unless a caller injects its own.
    std::function<int(int, int)> randomRange;
    // The roulette's pacing; `Curve` unless a caller injects its own.
    std::function<float(float)> curve;

    // A new dialog under the dialog layer with the application's price table; none (logged)
    // when its template is missing.
    static BoardGameOpponentDialog* Show(Chosen onChosen, std::function<void()> onFinish = {});

    void Setup(Chosen onChosen, std::function<void()> onFinish, const CoinPurchaseData* priceTable);
    // The roulette's pacing: how far the next pick lies, read at the roulette's progress t in [0, 1].
    static float Curve(float t);

    void StartSequence();
    void PickOtherCharacters();
    void BloopDeBleep();
    int GetRandomNextPick(const std::set<int>& excluded);
    void SetNewPick(int index, bool clearOthers);
    void CheckConfirmButton();
    void PaidButtonCallback();
    void SelectCharacter();
    void ToggleManualPick(int index);
    void ConfirmButtonCallback();

    RouletteState State() const { return rouletteState; }
    const std::set<int>& Selected() const { return selectedCharacters; }
    std::optional<std::int32_t> Price() const { return mPrice; }

    void Update() override;
    Engine::Button* GetBackButton() override;
    std::string GetTweenId() override { return "boardgame"; }
    void Shutdown() override;
    void VisitReferences(Engine::ReferenceVisitor& visitor) override;

private:
    void SetAllDimmedExcept(const std::set<int>& keep);
    void SetAllDimmedValuesTo(bool dimmed);

    Chosen mButtonCallback;
    std::function<void()> mFinishCallback;
    std::set<int> selectedCharacters;
    std::optional<std::int32_t> mPrice;
    RouletteState rouletteState = RouletteState::None;
    bool mSetUp = false;
    bool mClosing = false;
    bool mPaused = false;
    bool mWaitingForShow = false;
    float mClock = 0.0f;
    float mThreshold = 0.0f;
    int mStillNeeded = 0;
};

} // namespace Talvorin
