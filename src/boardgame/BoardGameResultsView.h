#pragma once
// The end of a game: the result with the hearts won of each opponent, then, for a loss, the
// loss message and the landing page; for a win, the postcard wheel, which lands on the postcard
// already drawn and saved, and the postcard (or, with every candidate owned, coins) before the
// rewards page. Opened over the board game by the play page when its game is over.

#include <cstdint>
#include <optional>
#include <vector>

#include "boardgame/BoardGameResultsSummary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/ReferenceVisitor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "save/PostcardData.h"
#include "ui/IAndroidBackButtonHandler.h"
#include "ui/UIBaseAnimated.h"

namespace Talvorin {

class BoardGameRandom;
class BoardGameView;

class BoardGameResultsView : public Engine::Cloneable<BoardGameResultsView, UIBaseAnimated>,
                             public IAndroidBackButtonHandler {
public:
    static constexpr const char* kTemplatePath = "Assets/Prefabs/BoardGame/BoardGameResultsView.prefab";
    static constexpr const char* kCoinRewardId = "PostcardNotAvailableCoins";
    static constexpr float kSpinSeconds = 2.5f;
    static constexpr float kAfterSpinSeconds = 0.8f;
    static constexpr int kExtraRevolutions = 3;

    enum class Step { Summary, Wheel, Spinning, AfterSpin, Award, Done };

    Engine::Ref<Engine::GameObject> summaryPanel;
    Engine::Ref<Engine::TextLabel> titleLabel;
    Engine::Ref<Engine::TextLabel> messageLabel;
    Engine::Ref<Engine::Image> winnerImage;
    Engine::Ref<Engine::GameObject> heartsHolder;
    Engine::Ref<Engine::Button> continueButton;
    Engine::Ref<Engine::GameObject> wheelPanel;
    Engine::Ref<Engine::GameObject> wheel;
    Engine::Ref<Engine::TextLabel> bottomLabel;
    Engine::Ref<Engine::Button> tapButton;

    // The one way in from the play page: the postcard is drawn from the game's stream and saved
    // at once, so a player who leaves now keeps it. None (logged) without its template.
    static BoardGameResultsView* Show(BoardGameView* container, const BoardGameResultsSummary& summary,
                                      BoardGameRandom& gameStream);

    void Setup(BoardGameView* container, const BoardGameResultsSummary& summary, BoardGameRandom& gameStream);
    void Continue();
    void TapWheel();

    Step CurrentStep() const { return mStep; }
    const std::vector<PostcardData>& Candidates() const { return mCandidates; }
    const std::optional<PostcardData>& Drawn() const { return mDrawn; }
    int Target() const { return mTarget; }
    float WheelAngle() const { return mAngle; }
    // The resting angle of the wheel's `index` slice under the pointer, whole turns aside.
    static float SliceAngle(int index, int count);

    void Update() override;
    Engine::Button* GetBackButton() override;
    std::string GetTweenId() override { return "boardgame"; }
    void Shutdown() override;
    void VisitReferences(Engine::ReferenceVisitor& visitor) override;

private:
    void BuildHearts();
    void BuildWheel();
    void EndSpin();
    void Award();
    void AwardPostcard();
    void AwardCoins();
    void Leave(int subView);
    void SetWheelAngle(float degrees);
    void ReleaseBlock();

    Engine::Ref<BoardGameView> mContainer;
    BoardGameResultsSummary mSummary;
    std::vector<PostcardData> mCandidates;
    std::vector<bool> mOwned;
    std::optional<PostcardData> mDrawn;
    int mTarget = 0;
    Step mStep = Step::Summary;
    float mClock = 0.0f;
    float mAngle = 0.0f;
    float mSpinFrom = 0.0f;
    float mSpinTo = 0.0f;
    bool mSetUp = false;
    bool mHadContainer = false;
    bool mBlocked = false;
    int mBlockToken = 0;
};

} // namespace Talvorin
