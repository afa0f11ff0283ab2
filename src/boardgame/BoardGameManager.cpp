/*
 * Runs the board game as one long coroutine that pauses at events and decisions and goes on when
 * Step finds nothing left to wait for. Each round moves the computer players, settles their bumps,
 * then gives the last player in turnOrder a turn. A turn is a loop over selectable effects, with
 * the plain move as the fallback, and the move's choices come from a search of the map's paths.
 * Events go out through a single handler, and a decision is answered by pointing at one of the
 * offered options. DataFromEditor, Setup and Start have to be called in that order, and gameOver
 * is the shared flag that winds the loops down.
 */
#include "boardgame/BoardGameManager.h"

#include <algorithm>
#include <exception>

#include "boardgame/BoardGameAboutToLoseEvent.h"
#include "boardgame/BoardGameDecisionMaker.h"
#include "boardgame/BoardGameEffects.h"
#include "boardgame/BoardGameGameOverEvent.h"
#include "boardgame/BoardGameMoveEffect.h"
#include "boardgame/BoardGameNPCsMeetEvent.h"
#include "boardgame/BoardGameNPCsMovedEvent.h"
#include "boardgame/BoardGameNightStartEvent.h"
#include "boardgame/BoardGameOptionsEvent.h"
#include "boardgame/BoardGameRandom.h"
#include "boardgame/BoardGameRoundStartEvent.h"
#include "boardgame/BoardGameStartGameEvent.h"
#include "boardgame/BoardGameTutorialEvent.h"
#include "boardgame/IBoardGameLog.h"

namespace Talvorin {

BoardGameManager::BoardGameManager() : mLog(&IBoardGameLog::Default()) {}

BoardGameManager::~BoardGameManager() {
    // The routine's frames point at the effects below; free them first.
    mRoot = BoardGameTask();
}

// The map, rules and players are borrowed and must outlive the game. Setup reads the rules for its
// round count, so this comes first. The human belongs at the end of the order, since the move
// loops treat all but the last entry as computers.
void BoardGameManager::DataFromEditor(BoardGameMap* gameMap, const BoardGameRules* gameRules,
                                      std::vector<BoardGamePlayer*> order, std::vector<Characters> selected) {
    map = gameMap;
    rules = gameRules;
    turnOrder = std::move(order);
    selectedNPCs = std::move(selected);
}

void BoardGameManager::Setup(EventHandler handler, BoardGameRandom* random, IBoardGameLog* log) {
    eventHandler = std::move(handler);
    mRandom = random;
    // Falling back to the default log keeps mLog non-null, so the code below uses it without a
    // check.
    mLog = log ? log : &IBoardGameLog::Default();
    waitingOnInput = false;
    waitingOnAnimation = false;
    gameOver = false;
    decisionOption = nullptr;
    currentRound = 0;
    totalRounds = rules ? rules->rounds : 0;
}

// Takes ownership of the effects. A null one means that kind of bump has no effect. Replacing one
// while its HandleEffect is suspended would free the object the routine is running on.
void BoardGameManager::SetBumpEffects(std::unique_ptr<BoardGameEffects> day, std::unique_ptr<BoardGameEffects> night,
                                      std::unique_ptr<BoardGameEffects> sivvel) {
    bumpEffect = std::move(day);
    bumpEffectNight = std::move(night);
    bumpEffectSivvel = std::move(sivvel);
}

bool BoardGameManager::Start() {
    // MainLoop and the turn code use these without checks, and the computer count is the order's
    // size minus one, which would wrap round for an empty list.
    if (!rules || !map || !mRandom || turnOrder.empty()) {
        mLog->Error("BoardGameManager::Start() - the game is not set up");
        return false;
    }
    mRoot = MainLoop();
    // A handle left from an earlier game would point into a routine that has been replaced.
    mWaiting = {};
    try {
        mRoot.Begin();
    } catch (const std::exception& e) {
        mLog->Error(std::string("BoardGameManager - the game stopped: ") + e.what());
        // An exception ends the game through the same flag as a win, but without a game over
        // event. Start still returns true in that case, so callers should look at gameOver too.
        gameOver = true;
    }
    return true;
}

// Meant to be called repeatedly: it does nothing while a wait is still on, and otherwise runs the
// game up to its next pause.
void BoardGameManager::Step() {
    if (!mWaiting || MustWait()) {
        return;
    }
    try {
        // The handle is taken out of mWaiting before resuming, because the resumed code may store
        // its next one there. Clearing it afterwards would lose that handle and the game would
        // stand still.
        mRoot.Resume(std::exchange(mWaiting, {}));
    } catch (const std::exception& e) {
        mLog->Error(std::string("BoardGameManager - the game stopped: ") + e.what());
        gameOver = true;
    }
}

void BoardGameManager::Stop() {
    // The handle points into the frames that the next line frees, so it goes first.
    mWaiting = {};
    mRoot = BoardGameTask();
}

bool BoardGameManager::SetDecisionOption(const BoardGameOptions* option) {
    // The option is checked by address, not by content: it has to point into the pending list
    // itself. With three options, data() to data() + 2 pass, while data() + 3, a copy or a pointer
    // from an earlier list is refused.
    const bool pending = option && mPendingOptions && !mPendingOptions->empty() && option >= mPendingOptions->data() &&
                         option < mPendingOptions->data() + mPendingOptions->size();
    if (!pending) {
        mLog->Error("SetDecisionOption() - the option is not one of the pending decision's options");
        return false;
    }
    decisionOption = option;
    // Clearing the pending list closes the decision, so a second answer is refused.
    mPendingOptions = nullptr;
    waitingOnInput = false;
    return true;
}

void BoardGameManager::AnswerForComputer(BoardGamePlayer* target, const BoardGameOptionList& options) {
    // The computer is asked only if this list is still pending. If the handler has already
    // answered, mPendingOptions is null and that answer stands.
    if (target && target->ai && mPendingOptions == &options) {
        SetDecisionOption(target->ai->MakeDecision(options, target, *mRandom));
    }
    mPendingOptions = nullptr;
    // DoTurn reads this flag to end the turn when no option was chosen.
    mDecisionMissing = decisionOption == nullptr;
    if (mDecisionMissing) {
        mLog->Error("BoardGameManager - a decision ended without an option");
    }
}

BoardGameManager::EventAwaiter BoardGameManager::SendEvent(const BoardGameEvents& event) {
    if (eventHandler) {
        // The handler runs at once, before the caller awaits. Many events are temporaries that die
        // when the await ends, so a handler must not keep the event's address.
        eventHandler(event);
    }
    return EventAwaiter{this};
}

BoardGameManager::DecisionAwaiter BoardGameManager::Decide(BoardGamePlayer* source, BoardGamePlayer* target,
                                                           const BoardGameOptionList& options, EventContext context,
                                                           bool flags) {
    // The old answer is dropped and the new list made pending before the handler runs, so that it
    // can answer straight away. The list is held by address and must live until the decision is
    // over.
    ResetDecisionOption();
    mPendingOptions = &options;
    BoardGameOptionsEvent event(source, target, &options, this, context, flags);
    if (eventHandler) {
        eventHandler(event);
    }
    return DecisionAwaiter{this, target, &options};
}

// Only records the wish and cancels the running effect. DoTurn makes the switch on its next pass,
// provided the cancelled effect did not report success.
void BoardGameManager::SetNextOptionEffects(BoardGameAvailableEffect* availableEffect) {
    nextAvailableEffect = availableEffect;
    CancelCurrentActiveOption();
}

void BoardGameManager::CancelCurrentActiveOption() {
    if (BoardGameAvailableEffect* active = GetActiveOptionEffect()) {
        active->CancelEffect(*this);
    }
}

BoardGameAvailableEffect* BoardGameManager::GetNthAvailableOptionEffect(int n) {
    return n >= 0 && n < GetNumAvailableOptionEffects() ? availableOptionEffects[static_cast<std::size_t>(n)].get()
                                                        : nullptr;
}

bool BoardGameManager::IsAvailableOptionEffectActive(int n) const {
    return n >= 0 && n < GetNumAvailableOptionEffects() &&
           availableOptionEffects[static_cast<std::size_t>(n)]->isActive;
}

BoardGameAvailableEffect* BoardGameManager::GetActiveOptionEffect() {
    for (auto& e : availableOptionEffects) {
        if (e->isActive) {
            return e.get();
        }
    }
    return nullptr;
}

BoardGameAvailableEffect* BoardGameManager::GetOptionEffect(const BoardGameEffects* effect) {
    for (auto& e : availableOptionEffects) {
        if (e->GetEffect() == effect) {
            return e.get();
        }
    }
    return nullptr;
}

BoardGameAvailableEffect* BoardGameManager::GetOptionEffect(const BoardGamePlayer::PowerUp* powerUp) {
    for (auto& e : availableOptionEffects) {
        if (e->powerup == powerUp) {
            return e.get();
        }
    }
    return nullptr;
}

BoardGameAvailableEffect* BoardGameManager::GetNextOptionEffect() {
    // With nothing requested, the turn goes back to the plain move that DoTurn registered.
    return nextAvailableEffect ? nextAvailableEffect : defaultAvailableEffect;
}

BoardGamePlayer* BoardGameManager::GetPlayer(Characters character) const {
    for (BoardGamePlayer* p : turnOrder) {
        if (p->id == character) {
            return p;
        }
    }
    return nullptr;
}

BoardGameManager::Characters BoardGameManager::MapRoleToCharacter(BoardGameRole role) const {
    for (BoardGamePlayer* p : turnOrder) {
        if (p->role == role) {
            return p->id;
        }
    }
    return Characters::None;
}

std::int32_t BoardGameManager::GetPlayerHearts(Characters character) const {
    BoardGamePlayer* human = GetHuman();
    return human ? human->GetHearts(character) : 0;
}

// Returns null when there is no human or no rules.
const BoardGamePlayer::HeartContainer* BoardGameManager::GetWinningDate() const {
    BoardGamePlayer* human = GetHuman();
    return human && rules ? human->GetWinningContainer(rules->winHearts) : nullptr;
}

// Only answers the question; CheckEndGame is what sets gameOver and reports the winner.
bool BoardGameManager::IsEndGame() const {
    return std::any_of(turnOrder.begin(), turnOrder.end(), [this](const BoardGamePlayer* p) {
        const auto* best = p->GetHighestContainer();
        return best && best->amount >= rules->winHearts;
    });
}

bool BoardGameManager::IsNight() const {
    // Rounds count from zero, and a negative start round means night never falls. With a start
    // round of 5, rounds 0 to 4 are day and round 5 is the first night.
    return rules && rules->nightStartRound >= 0 && currentRound >= rules->nightStartRound;
}

BoardGameManager::Characters BoardGameManager::GetNthSelectedNPC(int n) const {
    if (n < 0 || n >= GetNumSelectedNPCs()) {
        mLog->Error("GetNthSelectedNPC() - Requested selected NPC:" + std::to_string(n) + " but only have " +
                    std::to_string(GetNumSelectedNPCs()) + " NPCs.");
        return Characters::None;
    }
    return selectedNPCs[static_cast<std::size_t>(n)];
}

BoardGameManager::Characters BoardGameManager::GetRandomSelectedNPC() {
    if (selectedNPCs.empty()) {
        return Characters::None;
    }
    // This relies on Range leaving out its upper bound, since that bound is one past the last
    // index.
    return selectedNPCs[static_cast<std::size_t>(mRandom->Range(0, GetNumSelectedNPCs()))];
}

// ---- main loop ----

BoardGameTask BoardGameManager::MainLoop() {
    // The order within a round matters: the night squares are in place before the night event, and
    // the computers have all moved before their bumps are handled. The human moves last and has
    // bumps processed as part of the turn.
    co_await SendEvent(BoardGameStartGameEvent());
    for (int round = 0; round < totalRounds; ++round) {
        if (gameOver) {
            co_return;
        }
        // Emptied each round, so two computer players can have their meeting reported again in a
        // later round.
        bumpPairsSeen.clear();
        currentRound = round;
        co_await SendEvent(BoardGameRoundStartEvent(round));
        if (round == rules->nightStartRound) {
            SwitchToNightPlaces();
            co_await SendEvent(BoardGameNightStartEvent(round));
        }
        co_await MoveNPCs();
        co_await ProcessNPCsMove();
        if (!gameOver) {
            co_await DoTurn(GetHuman(), -1, true);
        }
        if (!gameOver && round == totalRounds - 1) {
            co_await SendEvent(BoardGameAboutToLoseEvent());
        }
    }
    // When CheckEndGame ended the game it has already sent the event with the winner, so a second
    // one is not sent. The null below means the rounds ran out with nobody winning.
    if (gameOver) {
        co_return;
    }
    gameOver = true;
    co_await SendEvent(BoardGameGameOverEvent(nullptr));
}

// Overwrites the day places for good, as no copy is kept. Squares without a night place stay as
// they are.
void BoardGameManager::SwitchToNightPlaces() {
    for (const auto& node : map->Nodes()) {
        if (node->nightPlace != BoardGameNodePlace::None) {
            node->place = node->nightPlace;
        }
    }
}

// Computer players walk with bumps turned off and their paths are gathered into a single event.
// ProcessNPCsMove deals with the bumps afterwards, when the squares are settled.
BoardGameTask BoardGameManager::MoveNPCs() {
    BoardGameNPCsMovedEvent moved;
    const std::size_t computers = turnOrder.size() - 1;
    for (std::size_t i = 0; i < computers; ++i) {
        BoardGamePlayer* player = turnOrder[i];
        co_await DoTurn(player, -1, false);
        if (!player->lastPath.empty()) {
            // The event holds the address of the path, not a copy, so the paths must stay
            // untouched until it has been handled. A player that stayed put is left out.
            moved.AddData(player, &player->lastPath);
        }
    }
    co_await SendEvent(moved);
}

BoardGameTask BoardGameManager::ProcessNPCsMove() {
    const std::size_t computers = turnOrder.size() - 1;
    for (std::size_t i = 0; i < computers && !gameOver; ++i) {
        BoardGamePlayer* player = turnOrder[i];
        // The location is read at this point, not when the player moved, since an earlier bump may
        // have moved the token.
        co_await ProcessBumps(player, player->location);
    }
}

// Offers the move and the player's power-ups as selectable effects and runs them until one
// succeeds or the turn has to end in place.
BoardGameTask BoardGameManager::DoTurn(BoardGamePlayer* player, std::int32_t forcedRoll, bool processBump) {
    ClearAvailableOptionEffects();
    ResetDecisionOption();
    // A turn that ends in place must not leave last turn's walk behind.
    player->lastPath.clear();

    // The move lives in this routine's frame while the list below holds its address, so the list
    // is emptied before the routine returns.
    BoardGameMoveEffect move(forcedRoll, processBump);
    move.GenerateMoveOptions(player, *this);
    availableOptionEffects.push_back(std::make_unique<BoardGameAvailableEffect>(nullptr, &move, EventContext::MOVE));
    defaultAvailableEffect = availableOptionEffects.back().get();
    for (auto& powerUp : player->powerups) {
        if (powerUp->effect) {
            powerUp->effect->Reset();
        }
        availableOptionEffects.push_back(
            std::make_unique<BoardGameAvailableEffect>(powerUp.get(), nullptr, EventContext::POWERUP));
    }

    while (true) {
        BoardGameAvailableEffect* next = GetNextOptionEffect();
        // Activating the effect also clears the request, so if it fails the next pass falls back
        // to the move unless something new has been asked for.
        SetActiveOptionEffect(next, true);
        BoardGameEffects* effect = next->GetEffect();
        // Reset on each pass, so that a decision missed in an earlier effect does not end the turn
        // here.
        mDecisionMissing = false;
        co_await effect->HandleEffect(player, player, *this, next->context);
        if (effect->GetStatus() == BoardGameEffects::EffectStatus::Success) {
            break;
        }
        // A boxed-in mover, or a decision nobody answered, ends the turn in place instead of
        // asking again for ever.
        const bool ownMove = next == defaultAvailableEffect;
        // The lack of a path counts only against the move itself. A power-up that fails or is
        // cancelled goes round again, and the move then gets its chance.
        if (gameOver || mDecisionMissing || (ownMove && !move.HasMoveOption())) {
            break;
        }
    }
    ClearAvailableOptionEffects();
    ResetDecisionOption();
}

void BoardGameManager::ClearAvailableOptionEffects() {
    availableOptionEffects.clear();
    switchedOptionEffectsCount = 0;
    defaultAvailableEffect = nullptr;
    nextAvailableEffect = nullptr;
}

void BoardGameManager::SetActiveOptionEffect(BoardGameAvailableEffect* availableEffect, bool active) {
    // An effect that is already active is left alone: it is not updated again and the switch count
    // does not rise.
    if (!availableEffect || availableEffect->isActive == active) {
        return;
    }
    if (!active) {
        availableEffect->isActive = false;
        return;
    }
    // At most one effect is active at a time, which GetActiveOptionEffect relies on when it
    // returns the first it finds.
    for (auto& e : availableOptionEffects) {
        e->isActive = false;
    }
    availableEffect->isActive = true;
    availableEffect->UpdateEffect(defaultAvailableEffect, *this);
    nextAvailableEffect = nullptr;
    ++switchedOptionEffectsCount;
}

// ---- moves ----

int BoardGameManager::GetPlayerMaxMove(const BoardGamePlayer* player) const {
    if (!player->ai) {
        return rules->maxMovePlayer;
    }
    // -1 stands for no distance limit. GetMoveOptionList sends this character down its own branch
    // before any roll is drawn, so the value is never used as a range.
    return player->id == Characters::Sivvel ? -1 : rules->maxMoveNPC;
}

int BoardGameManager::GetPlayerMaxDestinationPopulation(const BoardGamePlayer* player) const {
    // -1 means there is no crowding limit, which is the case for players without an ai.
    return player->ai ? rules->maxSquarePopulationNPC : -1;
}

// Tells whether a computer player must not end its move on the human. That holds for all of them
// in round 0, and later for one whose hearts with the human are at most one short of winning: with
// winHearts at 5, from 4 hearts on.
bool BoardGameManager::ShouldDoHumanMoveCheck(const BoardGamePlayer* player) const {
    BoardGamePlayer* human = GetHuman();
    if (player == human) {
        return false;
    }
    if (currentRound == 0) {
        return true;
    }
    return human && human->GetHearts(player->id) >= rules->winHearts - 1;
}

bool BoardGameManager::IsHumanAtEndOfPath(const BoardGamePath& path) const {
    BoardGamePlayer* human = GetHuman();
    return !path.empty() && human && path.back()->IsPlayerHere(human);
}

int BoardGameManager::CountPlayersAtEndOfPath(const BoardGamePath& path) {
    return path.empty() ? 0 : path.back()->NumPlayers();
}

void BoardGameManager::KeepValidForDistance(BoardGameOptionList& options, const BoardGamePlayer* player,
                                            int distance) const {
    const bool avoidHuman = ShouldDoHumanMoveCheck(player);
    std::erase_if(options, [&](const BoardGameOptions& o) {
        // A path includes its starting square, so a distance of 3 needs 4 nodes. A negative
        // distance accepts any length but still applies the human check.
        const bool rightLength = distance < 0 || o.path.size() == static_cast<std::size_t>(distance) + 1;
        return !rightLength || (avoidHuman && IsHumanAtEndOfPath(o.path));
    });
}

void BoardGameManager::KeepValidForDestinationPopulation(BoardGameOptionList& options, int maxPopulation) {
    if (maxPopulation < 0) {
        return;
    }
    // The count is taken before the move, so a limit of 2 allows a square with one token and
    // refuses one with two.
    std::erase_if(options, [&](const BoardGameOptions& o) { return CountPlayersAtEndOfPath(o.path) >= maxPopulation; });
}

// Returns the paths the player may choose from. Without a forced roll they share one randomly
// drawn distance, except for the familiar, whose targets are not rolled for. An empty list means
// no legal move.
BoardGameOptionList BoardGameManager::GetMoveOptionList(BoardGamePlayer* player, std::int32_t forcedRoll) {
    int maxMove = GetPlayerMaxMove(player);
    const int maxPopulation = GetPlayerMaxDestinationPopulation(player);
    const bool familiar = player->ai && player->id == Characters::Sivvel;

    if (customMoveOptionGenerator || familiar) {
        BoardGameOptionList candidates = customMoveOptionGenerator ? customMoveOptionGenerator(player, forcedRoll)
                                                                   : GetAllSivvelMoveOptions(player->location);
        // A forced roll fixes the distance and skips the crowding limit; the human check still
        // applies.
        if (forcedRoll >= 1) {
            KeepValidForDistance(candidates, player, forcedRoll);
            return candidates;
        }
        KeepValidForDestinationPopulation(candidates, maxPopulation);
        if (familiar) {
            KeepValidForDistance(candidates, player, -1);
            return candidates;
        }
        return RollAmong(std::move(candidates), player, maxMove);
    }

    // Every simple path up to the longest distance, depth first, before any filter or draw.
    maxMove = std::max(maxMove, forcedRoll);
    // These lists are members shared by all calls, so they are emptied first; leftover spans would
    // offer paths from another player's search.
    mScratchNodes.clear();
    mScratchSpans.clear();
    if (player->location) {
        mScratchPath.clear();
        mScratchPath.push_back(player->location);
        FlatDLS(player->location, maxMove);
    }
    const bool avoidHuman = ShouldDoHumanMoveCheck(player);
    BoardGameOptionList result;
    if (forcedRoll >= 1) {
        KeepFlat(result, static_cast<std::size_t>(forcedRoll) + 1, avoidHuman);
        return result;
    }
    if (maxPopulation >= 0) {
        for (PathSpan& span : mScratchSpans) {
            // Marked once for all distances, since the crowd on a square does not depend on the
            // roll. The index is that of the path's last node.
            span.crowded = mScratchNodes[span.begin + span.size - 1]->NumPlayers() >= maxPopulation;
        }
    }
    // The distances not tried yet, drawn among uniformly.
    std::vector<int>& rolls = mScratchRolls;
    rolls.clear();
    for (int d = 1; d <= maxMove; ++d) {
        rolls.push_back(d);
    }
    // Each failed distance is struck out before drawing again, so the loop ends. With a maximum of
    // 3, drawing index 1 from 1, 2, 3 tries distance 2; if nothing fits, the next draw is between
    // 1 and 3.
    while (!rolls.empty()) {
        const int index = mRandom->Range(0, static_cast<int>(rolls.size()));
        const int d = rolls[static_cast<std::size_t>(index)];
        KeepFlat(result, static_cast<std::size_t>(d) + 1, avoidHuman);
        if (!result.empty()) {
            return result;
        }
        mLog->Warning("No valid options found. Re-rolling...");
        rolls.erase(rolls.begin() + index);
    }
    mLog->Warning("No valid roll values found for distance: " + std::to_string(maxMove));
    return {};
}

BoardGameOptionList BoardGameManager::RollAmong(BoardGameOptionList candidates, BoardGamePlayer* player, int maxMove) {
    std::vector<int> rolls;
    for (int d = 1; d <= maxMove; ++d) {
        rolls.push_back(d);
    }
    while (!rolls.empty()) {
        const int index = mRandom->Range(0, static_cast<int>(rolls.size()));
        // The filter erases in place, so it works on a copy and the next roll still sees the full
        // list.
        BoardGameOptionList valid = candidates;
        KeepValidForDistance(valid, player, rolls[static_cast<std::size_t>(index)]);
        if (!valid.empty()) {
            return valid;
        }
        mLog->Warning("No valid options found. Re-rolling...");
        rolls.erase(rolls.begin() + index);
    }
    mLog->Warning("No valid roll values found for distance: " + std::to_string(maxMove));
    return {};
}

// Appends each path to one shared node list and notes where it starts and how long it is. On a
// line A, B, C from A with depth 2, the nodes become A B A B C, with spans at 0 of size 2 and at 2
// of size 3. The start alone is not a move and is skipped.
void BoardGameManager::FlatDLS(BoardGameNode* node, int depth) {
    if (mScratchPath.size() > 1) {
        mScratchSpans.push_back(
            {static_cast<std::uint32_t>(mScratchNodes.size()), static_cast<std::uint32_t>(mScratchPath.size()), false});
        mScratchNodes.insert(mScratchNodes.end(), mScratchPath.begin(), mScratchPath.end());
    }
    if (depth <= 0) {
        return;
    }
    for (BoardGameNode* next : node->neighbors) {
        // A square already on the path is not entered again, which stops the search from going in
        // circles.
        if (std::find(mScratchPath.begin(), mScratchPath.end(), next) != mScratchPath.end()) {
            continue;
        }
        mScratchPath.push_back(next);
        FlatDLS(next, depth - 1);
        // Taking the node off again restores the path for the next neighbour.
        mScratchPath.pop_back();
    }
}

void BoardGameManager::KeepFlat(BoardGameOptionList& out, std::size_t length, bool avoidHuman) const {
    // A null human switches the human test off in the filter below.
    BoardGamePlayer* human = avoidHuman ? GetHuman() : nullptr;
    auto keeps = [&](const PathSpan& span) {
        return span.size == length && !span.crowded &&
               !(human && mScratchNodes[span.begin + span.size - 1]->IsPlayerHere(human));
    };
    // Counting first lets the list be reserved once, so it does not have to grow while the paths
    // are copied in.
    std::size_t count = 0;
    for (const PathSpan& span : mScratchSpans) {
        count += keeps(span) ? 1 : 0;
    }
    out.reserve(count);
    for (const PathSpan& span : mScratchSpans) {
        if (keeps(span)) {
            BoardGameOptions& option = out.emplace_back();
            option.path.assign(mScratchNodes.begin() + span.begin, mScratchNodes.begin() + span.begin + span.size);
        }
    }
}

// Lists every simple path of up to maxDepth steps, with no roll, crowding or human check. A null
// location or a depth of zero or less gives an empty list.
BoardGameOptionList BoardGameManager::GetAllMoveOptions(BoardGameNode* location, int maxDepth) const {
    BoardGameOptionList result;
    if (!location) {
        return result;
    }
    BoardGamePath path{location};
    path.reserve(static_cast<std::size_t>(std::max(maxDepth, 0)) + 1);
    DLS(location, maxDepth, path, result);
    return result;
}

void BoardGameManager::DLS(BoardGameNode* node, int depth, BoardGamePath& path, BoardGameOptionList& options) const {
    if (path.size() > 1) {
        BoardGameOptions option;
        option.optionType = BoardGameOptions::OptionType::Move;
        // The path is copied because the search goes on changing it after this.
        option.path = path;
        options.push_back(std::move(option));
    }
    if (depth <= 0) {
        return;
    }
    for (BoardGameNode* next : node->neighbors) {
        if (std::find(path.begin(), path.end(), next) != path.end()) {
            continue;
        }
        path.push_back(next);
        DLS(next, depth - 1, path, options);
        path.pop_back();
    }
}

// Each option is a jump of two nodes, start and target, whether or not the squares are neighbours.
// Portals come before crossroads in the list.
BoardGameOptionList BoardGameManager::GetAllSivvelMoveOptions(BoardGameNode* location) const {
    BoardGameOptionList result;
    for (auto type : {BoardGameNode::NodeType::SivvelPortal, BoardGameNode::NodeType::Crossroad}) {
        for (const auto& node : map->Nodes()) {
            if (node->type == type) {
                BoardGameOptions option;
                option.path = {location, node.get()};
                result.push_back(std::move(option));
            }
        }
    }
    return result;
}

std::string BoardGameManager::PrintPath(const BoardGamePath& path) {
    std::string text;
    for (const BoardGameNode* n : path) {
        text += n->id + " ";
    }
    return text;
}

// Records the walk and moves the token from its old square to the new one. With a null node it
// leaves the old square, joins none and a warning is logged.
void BoardGameManager::SetPlayerLocation(BoardGamePlayer* player, BoardGameNode* node, const BoardGamePath& path) {
    player->lastPath = path;
    if (player->location) {
        player->location->RemovePlayer(player);
    }
    if (node) {
        node->AddPlayer(player);
    } else {
        mLog->Warning("Location not found");
    }
}

// ---- bumps ----

BoardGameTask BoardGameManager::ProcessBumps(BoardGamePlayer* player, BoardGameNode* node) {
    if (!player || !node) {
        co_return;
    }
    // Bumps move tokens (a summon), so walk the occupants as they were on arrival.
    const std::vector<BoardGamePlayer*> occupants = node->players;
    BoardGamePlayer* human = nullptr;
    for (BoardGamePlayer* p : occupants) {
        if (p->id == Characters::Player) {
            human = p;
            break;
        }
    }
    if (!human) {
        // Both players of a pair come through here in the same round, and the insert succeeds only
        // for the first, so the meeting is reported once. Three or more computers on a square
        // report nothing.
        if (occupants.size() == 2 && bumpPairsSeen.insert({occupants[0]->id, occupants[1]->id}).second) {
            co_await SendEvent(
                BoardGameNPCsMeetEvent(occupants[0], occupants[1], BoardGameNPCsMeetEvent::MeetType::NPCLandsOnNPC));
        }
        co_return;
    }
    if (occupants.size() <= 1) {
        co_return;
    }
    // Only the arriving computer bumps the human here; others on the square get their own call
    // from ProcessNPCsMove.
    if (player != human) {
        co_await SendEvent(BoardGameNPCsMeetEvent(player, human, BoardGameNPCsMeetEvent::MeetType::NPCLandsOnPlayer));
        co_await DoBump(player, human);
        co_return;
    }
    // The human is passed as both parties because there may be several computers on the square.
    co_await SendEvent(BoardGameNPCsMeetEvent(human, human, BoardGameNPCsMeetEvent::MeetType::PlayerLandsOnNPCs));
    for (BoardGamePlayer* occupant : occupants) {
        // A bump can end the game, and the remaining ones are then dropped.
        if (gameOver) {
            break;
        }
        if (occupant != human) {
            co_await DoBump(occupant, human);
        }
    }
}

BoardGameTask BoardGameManager::DoBump(BoardGamePlayer* npc, BoardGamePlayer* human) {
    // This character is tested first, so its own effect applies by day and by night.
    if (npc->id == Characters::Sivvel) {
        co_await SendEvent(BoardGameTutorialEvent(BoardGameTutorialEvent::QVTutorialEvent::LandedOnSivvel));
        if (bumpEffectSivvel) {
            co_await bumpEffectSivvel->HandleEffect(npc, human, *this, EventContext::SIVVEL_BUMP);
        }
    } else if (IsNight()) {
        if (bumpEffectNight) {
            co_await bumpEffectNight->HandleEffect(npc, human, *this, EventContext::NIGHT_BUMP);
        }
    } else if (bumpEffect) {
        co_await bumpEffect->HandleEffect(npc, human, *this, EventContext::DAY_BUMP);
    }
}

// The first player in turn order with enough hearts is reported, even if others have reached the
// mark too. The flag is set before the handler runs, so the handler already sees the game as over.
// This is a plain call, not a coroutine, so the event is not awaited.
void BoardGameManager::CheckEndGame() {
    for (BoardGamePlayer* p : turnOrder) {
        if (p->GetHighestHearts() >= rules->winHearts) {
            gameOver = true;
            if (eventHandler) {
                eventHandler(BoardGameGameOverEvent(p));
            }
            return;
        }
    }
}

} // namespace Talvorin
