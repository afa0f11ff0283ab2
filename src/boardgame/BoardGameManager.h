#pragma once
// The rules engine of one game. It owns no screen and no global state: the players, map,
// rules, randomness, log and handler are given to it. Its routines are tasks stepped by Step();
// when every event is answered at once, Start() plays the whole game in one call.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "boardgame/BoardGameAvailableEffect.h"
#include "boardgame/BoardGameEvents.h"
#include "boardgame/BoardGameMap.h"
#include "boardgame/BoardGameOptions.h"
#include "boardgame/BoardGamePlayer.h"
#include "boardgame/BoardGameRules.h"
#include "boardgame/BoardGameTask.h"

namespace Talvorin {

class BoardGameEffects;
class BoardGameMoveEffect;
class BoardGameRandom;
class IBoardGameLog;

class BoardGameManager {
public:
    using Characters = BoardGameCharacter;
    using EventContext = BoardGameEvents::EventContext;
    using EventHandler = std::function<void(const BoardGameEvents&)>;
    using MoveOptionGenerator = std::function<BoardGameOptionList(BoardGamePlayer*, std::int32_t)>;

    BoardGameManager();
    ~BoardGameManager();
    BoardGameManager(const BoardGameManager&) = delete;
    BoardGameManager& operator=(const BoardGameManager&) = delete;

    // Set-up.
    void DataFromEditor(BoardGameMap* gameMap, const BoardGameRules* gameRules, std::vector<BoardGamePlayer*> order,
                        std::vector<Characters> selected);
    void Setup(EventHandler handler, BoardGameRandom* random, IBoardGameLog* log = nullptr);
    void SetTutorialMoveOptionGenerator(MoveOptionGenerator generator) {
        customMoveOptionGenerator = std::move(generator);
    }
    void SetBumpEffects(std::unique_ptr<BoardGameEffects> day, std::unique_ptr<BoardGameEffects> night,
                        std::unique_ptr<BoardGameEffects> sivvel);
    // Runs the main loop until its first wait; false when nothing could start.
    bool Start();
    // Once a frame: resumes the game when the screen has let go of both flags.
    void Step();
    void Stop();
    bool IsRunning() const { return mRoot.IsValid() && !mRoot.IsDone(); }

    // Protocol with the screen.
    // Only an option of the pending decision itself is taken; anything else is refused, logged.
    bool SetDecisionOption(const BoardGameOptions* option);
    void ResetDecisionOption() { decisionOption = nullptr; }
    const BoardGameOptions* GetDecisionOption() const { return decisionOption; }
    void StartInputWait() { waitingOnInput = true; }
    void StartAnimationWait(int /*id*/ = 0) { waitingOnAnimation = true; }
    void EndAnimationWait(int /*id*/ = 0) { waitingOnAnimation = false; }
    bool WaitingForInput() const { return waitingOnInput; }
    bool WaitingForAnimation() const { return waitingOnAnimation; }
    void SetNextOptionEffects(BoardGameAvailableEffect* availableEffect);
    void CancelCurrentActiveOption();
    int GetNumAvailableOptionEffects() const { return static_cast<int>(availableOptionEffects.size()); }
    BoardGameAvailableEffect* GetNthAvailableOptionEffect(int n);
    bool IsAvailableOptionEffectActive(int n) const;
    BoardGameAvailableEffect* GetActiveOptionEffect();
    BoardGameAvailableEffect* GetOptionEffect(const BoardGameEffects* effect);
    BoardGameAvailableEffect* GetOptionEffect(const BoardGamePlayer::PowerUp* powerUp);
    int GetNumOptionEffectSwitches() const { return switchedOptionEffectsCount; }
    BoardGameAvailableEffect* GetNextOptionEffect();
    void AddRounds(int n) { totalRounds += n; }

    // Queries.
    bool GameOver() const { return gameOver; }
    int GetRound() const { return currentRound; }
    int GetTotalRounds() const { return totalRounds; }
    const BoardGameRules* GetRules() const { return rules; }
    BoardGameMap* GetMap() const { return map; }
    const std::vector<BoardGamePlayer*>& GetTurnOrder() const { return turnOrder; }
    BoardGamePlayer* GetHuman() const { return turnOrder.empty() ? nullptr : turnOrder.back(); }
    BoardGamePlayer* GetPlayer(Characters character) const;
    Characters MapRoleToCharacter(BoardGameRole role) const;
    std::int32_t GetPlayerHearts(Characters character) const;
    const BoardGamePlayer::HeartContainer* GetWinningDate() const;
    bool IsEndGame() const;
    bool IsNight() const;
    int GetNumSelectedNPCs() const { return static_cast<int>(selectedNPCs.size()); }
    const std::vector<Characters>& GetSelectedNPCs() const { return selectedNPCs; }
    Characters GetNthSelectedNPC(int n) const;
    Characters GetRandomSelectedNPC();
    BoardGameRandom& Random() { return *mRandom; }
    IBoardGameLog& Log() const { return *mLog; }

    // Used by the effects.
    struct EventAwaiter {
        BoardGameManager* engine;
        bool await_ready() const noexcept { return !engine->MustWait(); }
        void await_suspend(std::coroutine_handle<> h) noexcept { engine->mWaiting = h; }
        void await_resume() const noexcept {}
    };
    // Hands the event to the screen; awaiting it waits while the screen holds a flag.
    [[nodiscard]] EventAwaiter SendEvent(const BoardGameEvents& event);
    // Offers `options` to `target` and, for a computer character, answers with its decision maker.
    struct DecisionAwaiter {
        BoardGameManager* engine;
        BoardGamePlayer* target;
        const BoardGameOptionList* options;
        bool await_ready() {
            if (engine->MustWait()) {
                return false;
            }
            engine->AnswerForComputer(target, *options);
            return true;
        }
        void await_suspend(std::coroutine_handle<> h) noexcept { engine->mWaiting = h; }
        void await_resume() { engine->AnswerForComputer(target, *options); }
    };
    [[nodiscard]] DecisionAwaiter Decide(BoardGamePlayer* source, BoardGamePlayer* target,
                                         const BoardGameOptionList& options, EventContext context, bool flags);
    BoardGameTask ProcessBumps(BoardGamePlayer* player, BoardGameNode* node);
    void CheckEndGame();
    void SetPlayerLocation(BoardGamePlayer* player, BoardGameNode* node, const BoardGamePath& path);
    BoardGameOptionList GetMoveOptionList(BoardGamePlayer* player, std::int32_t forcedRoll);
    // The decision of the latest Decide was missing (nobody answered).
    bool DecisionMissing() const { return mDecisionMissing; }

    // Path search, exposed for the screen's hints and the benchmarks.
    BoardGameOptionList GetAllMoveOptions(BoardGameNode* location, int maxDepth) const;
    BoardGameOptionList GetAllSivvelMoveOptions(BoardGameNode* location) const;
    static std::string PrintPath(const BoardGamePath& path);

private:
    BoardGameTask MainLoop();
    BoardGameTask MoveNPCs();
    BoardGameTask ProcessNPCsMove();
    BoardGameTask DoTurn(BoardGamePlayer* player, std::int32_t forcedRoll, bool processBump);
    BoardGameTask DoBump(BoardGamePlayer* npc, BoardGamePlayer* human);
    void SwitchToNightPlaces();
    void ClearAvailableOptionEffects();
    void SetActiveOptionEffect(BoardGameAvailableEffect* availableEffect, bool active);
    int GetPlayerMaxMove(const BoardGamePlayer* player) const;
    int GetPlayerMaxDestinationPopulation(const BoardGamePlayer* player) const;
    bool ShouldDoHumanMoveCheck(const BoardGamePlayer* player) const;
    bool IsHumanAtEndOfPath(const BoardGamePath& path) const;
    static int CountPlayersAtEndOfPath(const BoardGamePath& path);
    void KeepValidForDistance(BoardGameOptionList& options, const BoardGamePlayer* player, int distance) const;
    static void KeepValidForDestinationPopulation(BoardGameOptionList& options, int maxPopulation);
    void DLS(BoardGameNode* node, int depth, BoardGamePath& path, BoardGameOptionList& options) const;
    // The same search into one flat buffer, so a roll that keeps few paths builds only those.
    void FlatDLS(BoardGameNode* node, int depth);
    // The normal roll over a given candidate list (a scripted generator's).
    BoardGameOptionList RollAmong(BoardGameOptionList candidates, BoardGamePlayer* player, int maxMove);
    void KeepFlat(BoardGameOptionList& out, std::size_t length, bool avoidHuman) const;
    bool MustWait() const { return (waitingOnInput || waitingOnAnimation) && !gameOver; }
    void AnswerForComputer(BoardGamePlayer* target, const BoardGameOptionList& options);

    std::vector<BoardGamePlayer*> turnOrder;
    BoardGameMap* map = nullptr;
    const BoardGameRules* rules = nullptr;
    bool waitingOnInput = false;
    bool waitingOnAnimation = false;
    EventHandler eventHandler;
    bool gameOver = false;
    const BoardGameOptions* decisionOption = nullptr;
    int currentRound = 0;
    int totalRounds = 0;
    std::set<std::pair<Characters, Characters>> bumpPairsSeen;
    std::vector<std::unique_ptr<BoardGameAvailableEffect>> availableOptionEffects;
    int switchedOptionEffectsCount = 0;
    BoardGameAvailableEffect* defaultAvailableEffect = nullptr;
    BoardGameAvailableEffect* nextAvailableEffect = nullptr;
    MoveOptionGenerator customMoveOptionGenerator;
    std::vector<Characters> selectedNPCs;

    std::unique_ptr<BoardGameEffects> bumpEffect;
    std::unique_ptr<BoardGameEffects> bumpEffectNight;
    std::unique_ptr<BoardGameEffects> bumpEffectSivvel;

    BoardGameRandom* mRandom = nullptr;
    IBoardGameLog* mLog = nullptr;
    const BoardGameOptionList* mPendingOptions = nullptr;
    bool mDecisionMissing = false;
    std::coroutine_handle<> mWaiting;
    struct PathSpan {
        std::uint32_t begin;
        std::uint32_t size;
        bool crowded; // its end is at the mover's population limit
    };
    BoardGamePath mScratchPath;
    std::vector<BoardGameNode*> mScratchNodes;
    std::vector<PathSpan> mScratchSpans;
    std::vector<int> mScratchRolls;
    BoardGameTask mRoot;
};

} // namespace Talvorin
