#pragma once
// The board game's play page: the board with its places and links, the five tokens, the
// round and hearts counters and the power-ups, over one running game. It is the engine's only
// event handler: each event is presented (banners, walks, the roll wheel, encounters, offers)
// and the engine waits until the presentation lets go of its flag. Every tween runs under the
// id "boardgame" so the whole board pauses together.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "boardgame/BoardGameBoardAsset.h"
#include "boardgame/BoardGameEvents.h"
#include "boardgame/BoardGameRandom.h"
#include "boardgame/BoardGameRules.h"
#include "boardgame/IBoardGamePages.h"
#include "core/boardgame/BoardGameCharacter.h"
#include "engine/core/Ref.h"
#include "engine/core/ReferenceVisitor.h"
#include "engine/core/Vector3.h"
#include "engine/tween/Sequence.h"
#include "ui/UIMenuViewWithBack.h"

namespace Engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class TextLabel;
} // namespace Engine

namespace Talvorin {

class BoardGameEncounterContent;
class BoardGameEncounterStage;
class BoardGameEffectEvent;
class BoardGameNode;
class BoardGameNPCsMeetEvent;
class BoardGameNPCsMovedEvent;
class BoardGameOptionSelectedEvent;
class BoardGameOptionsEvent;
class BoardGamePlayer;
class BoardGameSavedPowerUps;
class BoardGameView;
class QVPlayerToken;
class QVSpinnerDialog;
struct BoardGameInstance;
struct BoardGameOptions;

class BoardGamePlayView : public Engine::Cloneable<BoardGamePlayView, UIMenuViewWithBack> {
public:
    static constexpr const char* kTweenId = "boardgame";
    static constexpr const char* kBoardPath = "Assets/Content/BoardGame/SampleBoard.json";
    static constexpr const char* kRulesPath = "Assets/Content/BoardGame/SampleRules.json";
    static constexpr const char* kDaySprite = "Assets/Art/BoardGame/Board_Day.png";
    static constexpr const char* kNightSprite = "Assets/Art/BoardGame/Board_Night.png";
    static constexpr float kNightMusicFade = 2.0f;
    static constexpr const char* kExtraTurnPriceId = "qvextraturn";
    static constexpr float kPlayerStepSeconds = 0.5f;
    static constexpr float kNPCStepSeconds = 0.7f;
    static constexpr float kSummonStepSeconds = 0.991f;
    static constexpr float kSlideSeconds = 0.4f;
    static constexpr float kHeartPunchSeconds = 0.67f;
    // The board's drawing area; node positions are fractions of it.
    static constexpr float kBoardWidth = 1000.0f;
    static constexpr float kBoardHeight = 1380.0f;
    static constexpr float kBoardCentreY = -40.0f;

    struct Content {
        BoardGameBoardAsset board;
        BoardGameRules rules;
    };

    Engine::Ref<Engine::Image> boardImage;
    Engine::Ref<Engine::GameObject> linkLayer;
    Engine::Ref<Engine::GameObject> nodeLayer;
    Engine::Ref<Engine::GameObject> playerGroup;
    Engine::Ref<Engine::TextLabel> hudRoundText;
    std::array<Engine::Ref<Engine::Image>, 3> heartCounterIcons;
    std::array<Engine::Ref<Engine::TextLabel>, 3> heartCounterTexts;
    std::array<Engine::Ref<Engine::Button>, 3> powerupButtons; // move-1, move-2, summon
    std::array<Engine::Ref<Engine::TextLabel>, 3> powerupTexts;
    std::array<Engine::Ref<Engine::GameObject>, 3> powerupGlows;
    Engine::Ref<Engine::CanvasGroup> banner;
    Engine::Ref<Engine::TextLabel> bannerText;
    Engine::Ref<BoardGameEncounterStage> stage;
    Engine::Ref<QVSpinnerDialog> spinner;
    Engine::Ref<Engine::Button> avatarButton;
    Engine::Ref<Engine::Image> avatarIcon;
    // Darkens the board while a summon target is chosen; copies of the targets sit on it.
    Engine::Ref<Engine::CanvasGroup> characterSelectScrim;

    BoardGamePlayView();
    ~BoardGamePlayView() override;
    // A copy is the page as built: its scene parts, never a running game.
    BoardGamePlayView(const BoardGamePlayView& other);

    // Both streams take this seed (the command line's); none draws one.
    static void SetFixedSeed(std::optional<std::uint32_t> seed);
    // Replaces the shipped board and rules (tests, the debug bench).
    void UseContent(Content content) { mContentOverride = std::move(content); }
    // Replaces the shipped encounter texts, places and portraits (tests).
    void UseEncounters(std::shared_ptr<BoardGameEncounterContent> content) { mEncountersOverride = std::move(content); }

    void Initialize() override;
    void Shutdown() override;
    bool OnGoBack() override;
    void Update() override;

    // Builds and starts the game; false (logged, landing page, play given back) when it cannot run.
    bool Setup(const std::vector<BoardGameCharacter>& opponents);

    // Two opponents met: both on the stage, each saying its line; holds the game until the
    // player has tapped through and the stage has cleared.
    void PresentMeeting(BoardGameCharacter npc0, BoardGameCharacter npc1);

    // What tests and the autoplay read.
    BoardGameInstance* Game() const { return mGame.get(); }
    // The presentation's stream, seeded with the game: the opponent roulette draws from it too.
    BoardGameRandom& LookStream() { return mLookStream; }
    QVPlayerToken* GetPlayerToken(BoardGameCharacter character) const;
    // The avatar button: the player's figure changes mid-game, the board paused meanwhile.
    void OnAvatarButton();
    Engine::Button* GetNodeButton(const std::string& id) const;
    // The destinations the human may tap now.
    std::vector<Engine::Button*> TappableNodes() const;
    std::vector<QVPlayerToken*> TappableTokens() const;
    bool OfferingExtraTurn() const { return mOfferingExtraTurn; }
    bool ChoosingCharacter() const { return mChoosingCharacter; }
    bool IsNightLook() const { return mNightLook; }
    Engine::Vector3 PathingLocation(const BoardGamePlayer* player, const BoardGameNode* node) const;
    // The token along the nodes (its own first) over `duration`; a path that stays on its node
    // takes 0.01 s without the walk. The caller extends the returned sequence.
    Engine::Sequence MoveTokenOnPath(QVPlayerToken& token, const std::vector<BoardGameNode*>& nodes, float duration);

    void VisitReferences(Engine::ReferenceVisitor& visitor) override;

private:
    void ShowAvatarButton();
    struct NodeVisual {
        Engine::GameObject* object = nullptr;
        Engine::Button* button = nullptr;
        Engine::Image* icon = nullptr;
        Engine::GameObject* highlight = nullptr;
        Engine::Vector3 position;
    };

    BoardGameView* Container() const;
    bool LoadContent(Content& content) const;
    void BuildBoard();
    void ClearBoard();
    void GiveBackPlay(const std::string& why);
    void HandleGameEvents(const BoardGameEvents& event);
    // A callback for later: nothing once the game it was made for has gone.
    std::function<void()> Guard(std::function<void()> f);
    void EndAnimationWait();

    void Announce(const std::string& key, float fromY, std::function<void()> onDone);
    void UpdateRoundsText(int round);
    void UpdateHeartContainers();
    void UpdatePowerupText();
    void ResetPowerupPanel();
    void UpdatePlayerOptionEffects(const BoardGameOptionsEvent& event);
    void ResetMapNodes();

    void HandleOptionsEvent(const BoardGameOptionsEvent& event);
    void ShowRollWheel(const BoardGameOptionsEvent& event);
    void SetupPlayerMoveOption(const BoardGameOptionsEvent& event);
    void SetupPlayerSelectCharacterOption(const BoardGameOptionsEvent& event);
    void SetupCharacterSelect(const BoardGameOptionsEvent& event);
    void ConfirmCharacterSelect(const BoardGameOptions* option);
    // `fade`: the scrim fades out before it hides, else it hides at once.
    void ResetCharacterSelectUI(bool fade = true);
    void SetupPlayerSelectNightEffectOption(const BoardGameOptionsEvent& event);
    void HandleOptionSelected(const BoardGameOptionSelectedEvent& event);
    void HandleNPCsMoved(const BoardGameNPCsMovedEvent& event);
    void HandleNPCsMeet(const BoardGameNPCsMeetEvent& event);
    void HandleEffect(const BoardGameEffectEvent& event);
    void HandleGiveHeartEncounter(const BoardGameEffectEvent& event, BoardGameCharacter giver, std::int32_t hearts);
    void ShowTurnPurchaseDialog();
    void SwitchToNight();

    void CleanDirtySlots(Engine::Sequence& parent, bool append);
    void SetEndFacing(QVPlayerToken& token);
    std::string PlaceName(int place) const;
    std::string CharacterName(BoardGameCharacter character) const;
    // Encounter texts, places and portraits, read at the game's start.
    BoardGameEncounterContent& Encounters();

    bool mStarted = false;
    std::optional<Content> mContentOverride;
    Content mContent;
    BoardGameRandom mGameStream;
    BoardGameRandom mLookStream;
    std::unique_ptr<BoardGameSavedPowerUps> mStock;
    std::unique_ptr<BoardGameInstance> mGame;
    std::vector<NodeVisual> mNodes;
    std::map<BoardGameCharacter, QVPlayerToken*> mTokens;
    std::vector<BoardGameCharacter> mHeartCounterCharacters;
    std::array<int, 3> mShownHearts{};
    int mGeneration = 0;
    bool mNightLook = false;
    bool mOfferingExtraTurn = false;
    bool mGiveUp = false; // no game could start: back to the landing page
    int mNightTextIndex = 0;
    int mCourtier = 0; // who the familiar calls when it finds nobody, for this game
    bool mChoosingCharacter = false;
    std::shared_ptr<BoardGameEncounterContent> mEncounters;
    std::shared_ptr<BoardGameEncounterContent> mEncountersOverride;
    std::optional<IBoardGamePages::GameResult> mFinished;
};

} // namespace Talvorin
