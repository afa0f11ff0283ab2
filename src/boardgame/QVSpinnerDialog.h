#pragma once
// The wheel of a chance event. The outcome is decided before it turns; the wheel only lands on
// it. The first tap spins, the tap after the result closes it. Input is blocked while it turns,
// and the block is let go however the spin ends (a page closed mid-spin included).

#include <functional>
#include <string>
#include <vector>

#include "core/boardgame/BoardGameCharacter.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/ReferenceVisitor.h"
#include "engine/tween/Sequence.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class TextLabel;
} // namespace Engine

namespace Talvorin {

class QVSpinnerDialog : public Engine::Cloneable<QVSpinnerDialog> {
public:
    enum class SpinState { None = 0, Started = 1, BeforeShowOverlay = 2, AfterShowOverlay = 3 };
    static constexpr int kExtraRevolutions = 3;
    static constexpr float kSpinSeconds = 2.5f;

    enum class WheelType { None = -1, Sivvel = 0, Night = 1, Roll = 2, Postcard = 3 };
    static constexpr int kSivvelSlices = 4;

    Engine::Ref<Engine::TextLabel> titleLabel;
    Engine::Ref<Engine::TextLabel> bottomLabel;
    Engine::Ref<Engine::GameObject> spinner;
    Engine::Ref<Engine::Button> tapButton;
    Engine::Ref<Engine::TextLabel> tapLabel; // reads "app.ok"
    // One label per slice, turning with the wheel.
    std::vector<Engine::Ref<Engine::TextLabel>> sliceLabels;
    // The familiar's wheel: the three opponents, then the courtier it calls when it finds none.
    Engine::Ref<Engine::GameObject> sivvelWheelPanel;
    Engine::Ref<Engine::GameObject> sivvelSpinner;
    std::vector<Engine::Ref<Engine::Image>> sivvelWheelSlices;
    std::string sivvelQuennickSprite;
    std::string sivvelBrathwenSprite;
    std::string sivvelPellisSprite;
    std::string sivvelDraxineSprite;

    // The six-slice wheel (the roll's, the gamble's); `target` is the slice to land on.
    // `slices` names the six slices (none: the roll's 1, 2, 3 twice round).
    void Open(const std::string& title, const std::string& bottomText, int target,
              std::function<void(QVSpinnerDialog&, SpinState)> onState, std::function<void()> onClosed,
              std::vector<std::string> slices = {});
    // The familiar's wheel, landing on `character` among the opponents, else on the courtier
    // (Quennick 0, Brathwen 1, Pellis 2, Draxine 3); it rests first on slice `restingSlice`.
    void OpenSivvelWheel(const std::string& title, const std::string& bottomText, BoardGameCharacter character,
                         const std::vector<BoardGameCharacter>& opponents, int courtierIndex, int restingSlice,
                         std::function<void(QVSpinnerDialog&, SpinState)> onState, std::function<void()> onClosed);
    // None for an index outside 0..3.
    const std::string* GetCourtier(int index) const;
    WheelType Type() const { return mWheelType; }
    int GetSliceCount() const;
    Engine::GameObject* GetSpinner() const;
    void Tap();
    void Close();
    void SetBottomText(const std::string& text);
    void EnableTap(bool enabled);
    SpinState State() const { return mState; }
    int Target() const { return mTarget; }
    bool IsOpen() const;
    // The angle a spin from `current` turns by to rest in the middle of slice `target`.
    static float SpinDegrees(int sliceCount, int target, float current);
    // A roll of 1 to 3 lands on slice roll - 1 or roll + 2, by `upper`.
    static int RollSlice(int roll, bool upper) { return upper ? roll + 2 : roll - 1; }
    // The gamble's wheel: even slices lose, odd ones win; the middle pair comes up twice as often.
    static int NightSlice(bool lost, bool first, bool second) {
        return (lost ? 0 : 1) + (first ? 2 : 0) + (second ? 2 : 0);
    }

    void OnDestroy() override;
    void VisitReferences(Engine::ReferenceVisitor& visitor) override;

private:
    void Present(const std::string& title, const std::string& bottomText, int target,
                 std::function<void(QVSpinnerDialog&, SpinState)> onState, std::function<void()> onClosed);
    void SetState(SpinState state);
    void Spin();
    void Unblock();

    int mTarget = -1;
    WheelType mWheelType = WheelType::None;
    SpinState mState = SpinState::None;
    int mBlock = -1;
    Engine::Sequence mSpin;
    std::function<void(QVSpinnerDialog&, SpinState)> mOnState;
    std::function<void()> mOnClosed;
};

} // namespace Talvorin
