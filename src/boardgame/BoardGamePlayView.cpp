/*
 * Runs one play of the board game: it loads the board and rules, waits for the opponents, builds
 * the game with its nodes and tokens, and steps the engine from Update. The engine reports through
 * HandleGameEvents, whose handlers open an animation wait, show something and close the wait from
 * a callback. The human's answers go back through SetDecisionOption. Callbacks can outlast the
 * game they were made for, so they are checked against mGeneration, which Setup and Shutdown
 * raise. The end of a game is left in mFinished for a later Update.
 */
#include "boardgame/BoardGamePlayView.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "backend/RichTextEscape.h"
#include "boardgame/BoardGameArt.h"
#include "boardgame/BoardGameAssetReader.h"
#include "boardgame/BoardGameAvatarArt.h"
#include "boardgame/BoardGameEffectEvent.h"
#include "boardgame/BoardGameEffects.h"
#include "boardgame/BoardGameEncounterContent.h"
#include "boardgame/BoardGameEncounterStage.h"
#include "boardgame/BoardGameFirstTimeTips.h"
#include "boardgame/BoardGameGameOverEvent.h"
#include "boardgame/BoardGameGiveHeartToPlayerEffect.h"
#include "boardgame/BoardGameGiveRandomHeartToPlayerEffect.h"
#include "boardgame/BoardGameGiveWeightedHeartToPlayerEffect.h"
#include "boardgame/BoardGameInstance.h"
#include "boardgame/BoardGameNPCsMeetEvent.h"
#include "boardgame/BoardGameNPCsMovedEvent.h"
#include "boardgame/BoardGameOptionSelectedEvent.h"
#include "boardgame/BoardGameOptionsEvent.h"
#include "boardgame/BoardGamePowerUpOffer.h"
#include "boardgame/BoardGameRoundStartEvent.h"
#include "boardgame/BoardGameSavedPowerUps.h"
#include "boardgame/BoardGameSetup.h"
#include "boardgame/BoardGameSound.h"
#include "boardgame/BoardGameSummonNPCEffect.h"
#include "boardgame/BoardGameTutorialEvent.h"
#include "boardgame/BoardGameView.h"
#include "boardgame/OnceCallback.h"
#include "boardgame/QVEncounterDialog.h"
#include "boardgame/QVPlayerToken.h"
#include "boardgame/QVSessionData.h"
#include "boardgame/QVSpinnerDialog.h"
#include "core/app/UITemplateKit.h"
#include "core/bundles/AssetBundleMan.h"
#include "core/bundles/TextAsset.h"
#include "core/localization/LocalizationManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "foundation/Logger.h"
#include "save/AppSaveFileManager.h"
#include "save/SaveServices.h"
#include "ui/CoinPurchaseData.h"
#include "ui/ModalBuilder.h"
#include "ui/PurchaseFlow.h"
#include "ui/UIHost.h"

namespace Talvorin {

namespace {

using EventType = BoardGameEvents::EventType;
using EventContext = BoardGameEvents::EventContext;
using EffectType = BoardGameEffects::EffectType;
using OptionType = BoardGameOptions::OptionType;
using Tip = BoardGameFirstTimeTips::FTUEPopup;

// Kept inside a function so that the value is constructed on first use, whatever the order in
// which static objects are initialized.
std::optional<std::uint32_t>& FixedSeed() {
    static std::optional<std::uint32_t> seed;
    return seed;
}
// Clears the fixed seed on a reset, so that a seed set for one run does not carry over into the
// next.
const Engine::ResetRegistration kReset{"Talvorin.BoardGamePlayView", [] { FixedSeed().reset(); }};

constexpr const char* kNodeSprite = "Assets/Art/BoardGame/Node.png";
constexpr const char* kPortalSprite = "Assets/Art/BoardGame/NodePortal.png";
constexpr const char* kCrossroadSprite = "Assets/Art/BoardGame/NodeCrossroad.png";
constexpr const char* kNightNodeSprite = "Assets/Art/BoardGame/NodeNight.png";
constexpr const char* kHighlightSprite = "Assets/Art/BoardGame/NodeHighlight.png";
constexpr const char* kLinkSprite = "Assets/Art/BoardGame/Link.png";
constexpr const char* kMarkerSprite = "Assets/Art/BoardGame/HoverMarker.png";
constexpr float kNodeSize = 110.0f;
constexpr float kTokenWidth = 92.0f;
constexpr float kTokenHeight = 138.0f;

std::string Text(std::string_view key) {
    auto* loc = LocalizationManager::Instance();
    return loc ? loc->GetText(key, DataBase::BoardGame) : std::string(key);
}

// One pass over the format: "{i}" takes args[i], a text that came in is never read again for
// placeholders, and one without an argument stays as written.
std::string Fill(std::string_view format, const std::vector<std::string>& args) {
    // With the arguments "3" and "{0}", the format "{0} of {1}" gives "3 of {0}": inserted text
    // goes straight to the output and is not scanned. An index is a single digit, so "{10}" is
    // copied as written and at most ten arguments can be reached.
    std::string out;
    for (std::size_t at = 0; at < format.size();) {
        if (format[at] == '{' && at + 2 < format.size() && format[at + 2] == '}' && format[at + 1] >= '0' &&
            format[at + 1] <= '9' && static_cast<std::size_t>(format[at + 1] - '0') < args.size()) {
            out += args[static_cast<std::size_t>(format[at + 1] - '0')];
            at += 3;
        } else {
            out += format[at++];
        }
    }
    return out;
}

// The name is put into rich text, so it is escaped to keep markup in it from taking effect.
// Without a save manager it is empty.
std::string PlayerName() {
    auto* app = UIHost::Get()->AppSaveFileMan();
    return RichTextEscape::Escape(app ? app->PlayerName() : std::string());
}

using BoardGameArt::TokenSprite;

// Hearts and the giver of a heart effect; none for any other effect.
std::optional<std::pair<std::int32_t, BoardGameCharacter>> HeartsOf(const BoardGameEffects* effect) {
    if (!effect) {
        return std::nullopt;
    }
    // The type tag picks the static_cast, which checks nothing at run time: an effect with one of
    // these tags must be of the class named beside it. A new kind of heart effect needs a case
    // here, or HandleEffect shows nothing for it.
    switch (effect->type) {
    case EffectType::GiveHeartToPlayer: {
        auto* e = static_cast<const BoardGameGiveHeartToPlayerEffect*>(effect);
        return std::make_pair(e->Amount(), e->Character());
    }
    case EffectType::GiveRandomHeartToPlayer: {
        auto* e = static_cast<const BoardGameGiveRandomHeartToPlayerEffect*>(effect);
        return std::make_pair(e->Amount(), e->Character());
    }
    case EffectType::GiveWeightedHeartToPlayer: {
        auto* e = static_cast<const BoardGameGiveWeightedHeartToPlayerEffect*>(effect);
        return std::make_pair(e->Amount(), e->Character());
    }
    default: return std::nullopt;
    }
}

// Whom the familiar calls when it finds no opponent, by this game's courtier index.
constexpr std::array<const char*, 4> kCourtierNames = {"Quennick", "Brathwen", "Pellis", "Draxine"};

} // namespace

BoardGamePlayView::BoardGamePlayView() = default;
BoardGamePlayView::~BoardGamePlayView() = default;

// Copies the widget references and the content override but not the running state, such as the
// game, the nodes and the tokens. A clone therefore has no play of its own until Initialize and
// Setup have run on it. A new widget reference has to be added to this list as well as to
// VisitReferences.
BoardGamePlayView::BoardGamePlayView(const BoardGamePlayView& other)
    : Engine::Cloneable<BoardGamePlayView, UIMenuViewWithBack>(other), boardImage(other.boardImage),
      linkLayer(other.linkLayer), nodeLayer(other.nodeLayer), playerGroup(other.playerGroup),
      hudRoundText(other.hudRoundText), heartCounterIcons(other.heartCounterIcons),
      heartCounterTexts(other.heartCounterTexts), powerupButtons(other.powerupButtons),
      powerupTexts(other.powerupTexts), powerupGlows(other.powerupGlows), banner(other.banner),
      bannerText(other.bannerText), stage(other.stage), spinner(other.spinner), avatarButton(other.avatarButton),
      avatarIcon(other.avatarIcon), characterSelectScrim(other.characterSelectScrim),
      mContentOverride(other.mContentOverride) {}

void BoardGamePlayView::SetFixedSeed(std::optional<std::uint32_t> seed) { FixedSeed() = seed; }

void BoardGamePlayView::VisitReferences(Engine::ReferenceVisitor& visitor) {
    UIMenuViewWithBack::VisitReferences(visitor);
    visitor.Visit(boardImage, linkLayer, nodeLayer, playerGroup, hudRoundText, banner, bannerText, stage, spinner);
    visitor.Visit(avatarButton, avatarIcon);
    visitor.Visit(characterSelectScrim);
    // One index serves five arrays, so the heart counters and the power-up slots must have at
    // least three entries.
    for (std::size_t i = 0; i < 3; ++i) {
        visitor.Visit(heartCounterIcons[i], heartCounterTexts[i], powerupButtons[i], powerupTexts[i], powerupGlows[i]);
    }
}

BoardGameView* BoardGamePlayView::Container() const { return BoardGameView::Above(gameObject()); }

// Wraps a callback so that it runs only while the view exists, has a game and is still in the
// generation in which Guard was called. A tween made in generation 4 that ends after Shutdown has
// raised the count to 5 does nothing. Work that has to happen regardless, such as hiding the
// banner in Announce, must stay outside the wrapped function.
std::function<void()> BoardGamePlayView::Guard(std::function<void()> f) {
    Engine::Ref<BoardGamePlayView> self = this;
    const int generation = mGeneration;
    return [self, generation, f = std::move(f)] {
        if (self && self->mGame && self->mGeneration == generation) {
            f();
        }
    };
}

void BoardGamePlayView::EndAnimationWait() {
    // May be reached when the game is already gone, and then there is no wait left to end.
    if (mGame) {
        mGame->manager.EndAnimationWait();
    }
}

bool BoardGamePlayView::LoadContent(Content& content) const {
    // An override skips the files altogether. Otherwise the steps share one fault string, and
    // since the readers return an empty one on success, the first problem is the one logged and
    // the later steps are skipped. On failure the content may be half filled, so the caller must
    // not build a game from it.
    if (mContentOverride) {
        content = *mContentOverride;
        return true;
    }
    auto board = AssetBundleMan::LoadAsset<TextAsset>(kBoardPath);
    auto rules = AssetBundleMan::LoadAsset<TextAsset>(kRulesPath);
    std::string fault = !board ? std::string("no ") + kBoardPath : !rules ? std::string("no ") + kRulesPath : "";
    if (fault.empty()) {
        fault = BoardGameAssetReader::ReadBoardText(board->text, content.board);
    }
    if (fault.empty()) {
        fault = BoardGameAssetReader::ReadRulesText(rules->text, content.rules);
    }
    if (!fault.empty()) {
        Logger::LogError("BoardGamePlayView: the board cannot be read: " + fault);
        return false;
    }
    return true;
}

void BoardGamePlayView::Initialize() {
    // A second call during a running play does nothing; Shutdown clears mStarted and so allows a
    // new start.
    if (mStarted) {
        return;
    }
    mStarted = true;
    UIMenuViewWithBack::Initialize();
    mFinished.reset();
    mNightLook = false;
    if (boardImage) {
        boardImage->SetSprite(UITemplateKit::LoadSprite(kDaySprite));
    }
    BoardGameSound::Music(BoardGameData::Audio::Day);
    if (stage) {
        stage->Stop();
    }
    if (spinner) {
        spinner->gameObject().SetActive(false);
    }
    if (banner) {
        banner->gameObject().SetActive(false);
    }
    ShowAvatarButton();
    mContent = {};
    mEncounters = mEncountersOverride ? mEncountersOverride
                                      : std::make_shared<BoardGameEncounterContent>(BoardGameEncounterContent::Load());
    if (!LoadContent(mContent)) {
        GiveBackPlay("the board game's content is missing");
        return;
    }
    const std::uint32_t seed = FixedSeed().value_or(std::random_device{}());
    // Both streams start from the same seed but advance separately. Wheel positions and text
    // choices draw from the look stream, so adding or removing a visual roll does not shift the
    // rolls of the game itself, and a fixed seed repeats both.
    mGameStream.Seed(seed);
    mLookStream.Seed(seed);
    auto* container = Container();
    Engine::Ref<BoardGamePlayView> self = this;
    const int generation = mGeneration;
    // Guard does not fit here, because it asks for a game and there is none yet. The checks are
    // made by hand with the game required to be absent: an answer that comes after Shutdown is
    // ignored, and so is a second answer once Setup has built a game.
    auto onChosen = [self, generation](std::vector<BoardGameCharacter> opponents) {
        if (self && self->mStarted && self->mGeneration == generation && !self->mGame) {
            self->Setup(opponents);
        }
    };
    // Without the opponent roulette (no pages installed) three distinct opponents are drawn on
    // the presentation's stream.
    if (!container || !BoardGameView::Pages()->ChooseOpponents(*container, onChosen)) {
        std::vector<BoardGameCharacter> pool = {BoardGameCharacter::Kesh,   BoardGameCharacter::Corvan,
                                                BoardGameCharacter::Vilme,  BoardGameCharacter::Tharro,
                                                BoardGameCharacter::Sabrel, BoardGameCharacter::Dravo};
        // Shuffling the six and keeping the first three cannot repeat a character, which three
        // separate draws could do.
        mLookStream.Shuffle(pool);
        pool.resize(3);
        Setup(pool);
    }
}

// Ends a play that could not begin: it logs the reason, adds one play back to the save data and
// asks for a save. It does not switch the page itself, as it can run in the middle of Initialize
// or Setup. An empty result together with mGiveUp makes the next Update return to the intro page,
// without going through the results.
void BoardGamePlayView::GiveBackPlay(const std::string& why) {
    Logger::LogError("BoardGamePlayView: no game: " + why);
    if (auto* app = UIHost::Get()->AppSaveFileMan()) {
        app->GetBoardGameSaveData().AddNumPlays(1, app->Tuning().NumBoardGamePlays);
        SaveServices::RequestSaveAppData(false);
    }
    mFinished = IBoardGamePages::GameResult{};
    mGiveUp = true;
}

// Builds the game from the loaded content and brings the page in line with it before the engine
// starts. The event handler, the tokens, the heart counters and the power-up panel are in place
// before Start, so that an event sent from within Start finds them ready. Returns false after
// giving the play back, either because no game could be built or because it did not start.
bool BoardGamePlayView::Setup(const std::vector<BoardGameCharacter>& opponents) {
    auto* app = UIHost::Get()->AppSaveFileMan();
    if (app) {
        mStock = std::make_unique<BoardGameSavedPowerUps>(*app, QVSessionData::Current());
    }
    // The saved stock is passed as a plain pointer, so mStock has to outlive the game; Shutdown
    // releases them in that order. Without a save manager no stock is made here.
    auto built = BoardGameSetup::Build(mContent.board, mContent.rules, opponents, mGameStream, mStock.get());
    if (!built.game) {
        GiveBackPlay(built.error);
        return false;
    }
    // From here on, callbacks made for the opponent choice or for an earlier game are out of date
    // and are dropped.
    ++mGeneration;
    // Drawn once for the game, as an index from 0 to 3, so that the familiar's wheel and the text
    // for a lost heart use the same courtier.
    mCourtier = mLookStream.Range(0, static_cast<int>(kCourtierNames.size()));
    mGame = std::move(built.game);
    BuildBoard();
    mGame->manager.Setup([this](const BoardGameEvents& event) { HandleGameEvents(event); }, &mGameStream);
    mHeartCounterCharacters.clear();
    mShownHearts = {};
    // The counters follow the turn order without the human and Sivvel. The position in this list
    // is also the index of the icon, the text and the last shown count, so the list must not be
    // reordered during a game.
    for (auto* player : mGame->manager.GetTurnOrder()) {
        if (player->role != BoardGameRole::Player && player->role != BoardGameRole::Sivvel) {
            mHeartCounterCharacters.push_back(player->id);
        }
    }
    for (std::size_t i = 0; i < heartCounterIcons.size(); ++i) {
        const bool shown = i < mHeartCounterCharacters.size();
        if (heartCounterIcons[i]) {
            heartCounterIcons[i]->gameObject().SetActive(shown);
            if (shown) {
                heartCounterIcons[i]->SetSprite(UITemplateKit::LoadSprite(TokenSprite(mHeartCounterCharacters[i])));
            }
        }
    }
    UpdateHeartContainers();
    UpdateRoundsText(0);
    ResetPowerupPanel();
    UpdatePowerupText();
    if (!mGame->manager.Start()) {
        GiveBackPlay("the game did not start");
        return false;
    }
    return true;
}

// Creates the nodes, the links between them and one token for each player. The index in mNodes
// equals the index in the map and in the authored board, and node ids are read as that same index
// elsewhere, so the three must keep one order. A node is recorded even without a node layer,
// because tokens and paths still need its position.
void BoardGamePlayView::BuildBoard() {
    ClearBoard();
    auto& map = mGame->map;
    const auto& authored = mContent.board.nodes;
    for (std::size_t i = 0; i < map.Nodes().size() && i < authored.size(); ++i) {
        NodeVisual visual;
        // Authored coordinates run from 0 to 1 with y downwards, while the layout has its origin
        // in the middle and y upwards. The point (0.5, 0.5) becomes (0, kBoardCentreY), and (0.75,
        // 0) lies a quarter of the board's width to the right and half its height above that
        // centre.
        visual.position = {(authored[i].x - 0.5f) * kBoardWidth, (0.5f - authored[i].y) * kBoardHeight + kBoardCentreY,
                           0};
        if (nodeLayer) {
            auto* node = UITemplateKit::Node("node" + map.Nodes()[i]->id, nodeLayer.Get(), {kNodeSize, kNodeSize});
            UITemplateKit::Rect(*node).SetAnchoredPosition({visual.position.x, visual.position.y});
            const auto type = authored[i].nodeType;
            const char* sprite = type == BoardGameNode::NodeType::SivvelPortal ? kPortalSprite
                                 : type == BoardGameNode::NodeType::Crossroad  ? kCrossroadSprite
                                                                               : kNodeSprite;
            auto* highlight = UITemplateKit::Node("selectable", node, {kNodeSize * 1.35f, kNodeSize * 1.35f});
            // The highlight is larger than its node, 148.5 against 110 units, and must not catch
            // taps meant for the button.
            UITemplateKit::AddImage(*highlight, kHighlightSprite).SetRaycastTarget(false);
            highlight->SetActive(false);
            visual.button = &UITemplateKit::AddButton(*node, sprite, "", 10);
            // The board stays bright; the highlight marks what can be tapped.
            visual.button->colors.disabledColor = {1, 1, 1, 1};
            // Nodes start out untappable; SetupPlayerMoveOption enables the destinations of a
            // decision and ResetMapNodes disables them again.
            visual.button->SetInteractable(false);
            visual.icon = node->GetComponent<Engine::Image>();
            visual.highlight = highlight;
            visual.object = node;
        }
        mNodes.push_back(visual);
    }
    // Links under the nodes: one bar per pair, drawn once for a two-way link.
    if (linkLayer) {
        for (std::size_t i = 0; i < map.Nodes().size(); ++i) {
            for (auto* neighbour : map.Nodes()[i]->neighbors) {
                // The id has to be a decimal number, as std::stoi throws on other text.
                const auto j = static_cast<std::size_t>(std::stoi(neighbour->id));
                const bool twoWay = std::find(neighbour->neighbors.begin(), neighbour->neighbors.end(),
                                              map.Nodes()[i].get()) != neighbour->neighbors.end();
                // For nodes 2 and 5 linked both ways, the bar is drawn when i is 2 and skipped
                // when i is 5. A link that leads only from 5 to 2 is not two-way, so it is drawn
                // when i is 5.
                if (j >= mNodes.size() || (twoWay && j < i)) {
                    continue;
                }
                const auto a = mNodes[i].position, b = mNodes[j].position;
                // The bar is laid out flat, centred between the nodes and then turned. From (0, 0)
                // to (300, 400) it is 500 long, sits at (150, 200) and is turned by about 53
                // degrees.
                const float length = std::hypot(b.x - a.x, b.y - a.y);
                auto* link = UITemplateKit::Node("link", linkLayer.Get(), {length, 18});
                auto& bar = UITemplateKit::AddImage(*link, kLinkSprite);
                bar.SetType(Engine::ImageType::Sliced);
                bar.SetRaycastTarget(false);
                UITemplateKit::Rect(*link).SetAnchoredPosition({(a.x + b.x) / 2, (a.y + b.y) / 2});
                link->transform().SetLocalEulerAngles({0, 0, std::atan2(b.y - a.y, b.x - a.x) * 180.0f / 3.14159265f});
            }
        }
    }
    if (!playerGroup) {
        return;
    }
    for (auto& player : mGame->players) {
        auto* object = UITemplateKit::Node("token" + Runtime::EnumToString(player->id), playerGroup.Get(),
                                           {kTokenWidth, kTokenHeight});
        auto& token = object->AddComponent<QVPlayerToken>();
        auto* picture = UITemplateKit::Node("mainToken", object, {kTokenWidth, kTokenHeight});
        token.mainToken = &UITemplateKit::AddImage(*picture, TokenSprite(player->id));
        token.mainButton = &object->AddComponent<Engine::Button>();
        auto* marker = UITemplateKit::Node("hoverIcon", object, {60, 60}, {0, kTokenHeight * 0.75f});
        UITemplateKit::AddImage(*marker, kMarkerSprite).SetRaycastTarget(false);
        marker->transform().SetLocalEulerAngles({0, 0, -90});
        token.hoverIcon = marker;
        auto* alert = UITemplateKit::Node("exclamation", object, {80, 80}, {0, kTokenHeight * 0.8f});
        token.exclamationText = &UITemplateKit::AddLabel(*alert, "!", 84);
        token.exclamationText->SetRaycastTarget(false);
        // The token keeps a plain pointer to the player, so the tokens have to be removed before
        // the game is released.
        token.SetupToken(BoardGameAvatarArt::TokenAnimations(player->id), nullptr, player.get());
        token.SetAnimation(QVPlayerToken::ClipType::Idle);
        token.Hover(player->role == BoardGameRole::Player);
        // PathingLocation takes the other players on the node into account, so tokens that begin
        // on the same node are spread out at once.
        if (player->location) {
            const auto at = PathingLocation(player.get(), player->location);
            UITemplateKit::Rect(*object).SetAnchoredPosition({at.x, at.y});
        }
        mTokens[player->id] = &token;
    }
}

// Removes what BuildBoard made and is called at its start too, so a board can be built again over
// an old one. Tokens are shut down before their objects are destroyed. The pulsing highlights are
// tweened under their own objects, not the node's, so they are stopped by ResetMapNodes or by the
// kTweenId kill in Shutdown.
void BoardGamePlayView::ClearBoard() {
    for (auto& [character, token] : mTokens) {
        token->Shutdown();
        Engine::Object::Destroy(&token->gameObject());
    }
    mTokens.clear();
    for (auto& node : mNodes) {
        if (node.object) {
            Engine::Tweens::Kill(node.object);
            Engine::Object::Destroy(node.object);
        }
    }
    mNodes.clear();
    if (linkLayer) {
        for (auto* child : linkLayer->children()) {
            Engine::Object::Destroy(child);
        }
    }
}

// Takes the play down in an order that matters. The generation is raised first, because killing
// tweens and closing the spinner can set off callbacks, and the guarded ones must then do nothing.
// The engine is stopped before the visuals go. The game is released after ClearBoard, since tokens
// point to its players, and the stock after the game that was built with it.
void BoardGamePlayView::Shutdown() {
    if (!mStarted) {
        return;
    }
    mStarted = false;
    ++mGeneration;
    if (mGame) {
        mGame->manager.Stop();
    }
    Engine::Tweens::Kill(kTweenId);
    if (stage) {
        stage->Stop();
    }
    if (spinner && spinner->IsOpen()) {
        spinner->Close();
    }
    if (banner) {
        banner->gameObject().SetActive(false);
    }
    ResetCharacterSelectUI(false);
    ResetPowerupPanel();
    if (avatarButton) {
        avatarButton->onClick.RemoveAllListeners();
    }
    ClearBoard();
    mGame.reset();
    mStock.reset();
    mOfferingExtraTurn = false;
    mGiveUp = false;
    UIMenuViewWithBack::Shutdown();
}

// Asks before leaving, with this page's tweens paused while the question is up. They resume
// whichever button is pressed, and only the red one goes on to the intro page.
bool BoardGamePlayView::OnGoBack() {
    // Leaving early abandons the game; the play was spent when it began.
    Engine::Tweens::Pause(kTweenId);
    Engine::Ref<BoardGamePlayView> self = this;
    ModalBuilder()
        .Title("qv.earlyexit.title", DataBase::BoardGame)
        .Description("qv.earlyexit.desc", DataBase::BoardGame)
        .GreenButton0(ButtonType::Default, "app.cancel")
        .RedButton0("qv.earlyexit.title", DataBase::BoardGame)
        .ModalCallback([self](ModalButton pressed) {
            Engine::Tweens::Play(kTweenId);
            if (self && pressed == ModalButton::RedButton0) {
                if (auto* container = self->Container()) {
                    container->SetView(BoardGameView::BoardGameSubView::Intro);
                }
            }
        });
    return true;
}

void BoardGamePlayView::Update() {
    if (!mStarted) {
        return;
    }
    // The end is acted on here, never inside the engine's own call of the handler.
    if (mFinished) {
        // Copied and cleared before the page changes, so that one result is acted on once even if
        // changing the page shuts this view down.
        auto result = *mFinished;
        mFinished.reset();
        auto* container = Container();
        if (!container) {
            return;
        }
        // A play that was given back has no result worth keeping, so lastResult is left untouched
        // and the results page is skipped.
        if (mGiveUp) {
            container->SetView(BoardGameView::BoardGameSubView::Intro);
            return;
        }
        container->lastResult = result;
        // Without a results page (no pages installed) the game ends on the landing page.
        if (!BoardGameView::Pages()->ShowResults(*container, result)) {
            container->SetView(BoardGameView::BoardGameSubView::Intro);
        }
        return;
    }
    // Reached only while no result is pending, so the engine is not stepped in the update that
    // handles the end of the game.
    if (mGame) {
        mGame->manager.Step();
    }
}

// --- lookups and counters ---

QVPlayerToken* BoardGamePlayView::GetPlayerToken(BoardGameCharacter character) const {
    // A missing token is logged and returned as null, which callers have to check before they open
    // an animation wait that the token's movement would end.
    auto it = mTokens.find(character);
    if (it == mTokens.end()) {
        Logger::LogError("Can't find player token: " + Runtime::EnumToString(character));
        return nullptr;
    }
    return it->second;
}

Engine::Button* BoardGamePlayView::GetNodeButton(const std::string& id) const {
    // With no game the loop does not run, and the call ends in the log line and null. A node that
    // was found can still give null when the board was built without a node layer.
    for (std::size_t i = 0; mGame && i < mGame->map.Nodes().size() && i < mNodes.size(); ++i) {
        if (mGame->map.Nodes()[i]->id == id) {
            return mNodes[i].button;
        }
    }
    Logger::LogError("Can't find editor node: " + id);
    return nullptr;
}

std::vector<Engine::Button*> BoardGamePlayView::TappableNodes() const {
    std::vector<Engine::Button*> out;
    for (const auto& node : mNodes) {
        // The button's own state is the record of what can be tapped, so the result is empty
        // between decisions.
        if (node.button && node.button->interactable()) {
            out.push_back(node.button);
        }
    }
    return out;
}

std::vector<QVPlayerToken*> BoardGamePlayView::TappableTokens() const {
    std::vector<QVPlayerToken*> out;
    for (const auto& [character, token] : mTokens) {
        if (token->mainButton && token->mainButton->interactable()) {
            out.push_back(token);
        }
    }
    return out;
}

Engine::Vector3 BoardGamePlayView::PathingLocation(const BoardGamePlayer* player, const BoardGameNode* node) const {
    // Finds where a token stands on a node, depending on who shares it. A player who is alone, or
    // not on the node, gets the centre raised by 30. Two stand at -38 and 38, three at -52, 0 and
    // 52. Since the answer comes from the engine's present state, a walk to a node ends in the
    // right slot only if the engine has already placed the player there.
    if (!mGame || !node) {
        return {};
    }
    const auto index = static_cast<std::size_t>(std::stoi(node->id));
    const Engine::Vector3 centre = index < mNodes.size() ? mNodes[index].position : Engine::Vector3{};
    const int tier = node->NumPlayers();
    const auto here = std::find(node->players.begin(), node->players.end(), player);
    if (here == node->players.end() || tier <= 1) {
        return {centre.x, centre.y + 30, 0};
    }
    // Slots: the human in the middle, Corvan on the right, the others filling in node order.
    std::vector<float> slots = tier == 2 ? std::vector<float>{-38, 38} : std::vector<float>{-52, 0, 52};
    std::vector<const BoardGamePlayer*> placed(slots.size(), nullptr);
    // Reports whether the slot was free, so the filling loop below can go on to the next one.
    auto take = [&](std::size_t slot, const BoardGamePlayer* p) {
        if (slot < placed.size() && !placed[slot]) {
            placed[slot] = p;
            return true;
        }
        return false;
    };
    // Reserved slots are handed out first so that the filling pass cannot take them. With Corvan,
    // the human and Kesh on a node, the human gets 0, Corvan 52, and Kesh the remaining -52,
    // whatever their order in the list.
    for (auto* p : node->players) {
        if (p->role == BoardGameRole::Player && tier == 3) {
            take(1, p);
        } else if (p->id == BoardGameCharacter::Corvan) {
            take(slots.size() - 1, p);
        }
    }
    for (auto* p : node->players) {
        if (std::find(placed.begin(), placed.end(), p) == placed.end()) {
            for (std::size_t s = 0; s < placed.size(); ++s) {
                if (take(s, p)) {
                    break;
                }
            }
        }
    }
    for (std::size_t s = 0; s < placed.size(); ++s) {
        if (placed[s] == player) {
            // The middle one of three stands 16 lower than its neighbours: 14 above the node's
            // centre against 30.
            return {centre.x + slots[s], centre.y + 30 + (s == 1 && tier == 3 ? -16.0f : 0.0f), 0};
        }
    }
    // There are at most three slots, so with four players on a node the one left over ends up
    // here, at the centre.
    Logger::LogError("GetFirstEmptySlot() - NO EMPTY SLOTS FOUND - NodeID:" + node->id);
    return {centre.x, centre.y + 30, 0};
}

// The name goes into rich text and is escaped for that reason. It is empty while no encounter
// content is loaded.
std::string BoardGamePlayView::PlaceName(int place) const {
    if (!mEncounters) {
        return {};
    }
    return RichTextEscape::Escape(mEncounters->places.GetPlaceName(static_cast<BoardGameNodePlace>(place)));
}

BoardGameEncounterContent& BoardGamePlayView::Encounters() {
    // Loads the content on first need if Initialize has not done so. It is held by a shared
    // pointer, so a callback can keep it alive while pointing at its lines.
    if (!mEncounters) {
        mEncounters = std::make_shared<BoardGameEncounterContent>(BoardGameEncounterContent::Load());
    }
    return *mEncounters;
}

std::string BoardGamePlayView::CharacterName(BoardGameCharacter character) const {
    // The name shown is the enum's own spelling and does not go through localization.
    return Runtime::EnumToString(character);
}

void BoardGamePlayView::UpdateRoundsText(int round) {
    if (hudRoundText && mGame) {
        // Rounds count from 0 in the engine and from 1 on screen: round 0 of 12 fills the text
        // with 1 and 12.
        hudRoundText->SetText(
            Fill(Text("qv.turncounter"), {std::to_string(round + 1), std::to_string(mGame->manager.GetTotalRounds())}));
    }
}

// Shows how many hearts the human holds from each opponent in the counters. mShownHearts keeps the
// last value shown, which is how a gain is told from a loss: going from 2 to 3 punches the icon,
// while dropping from 3 to 1 only changes the text, and a later 2 then counts as a gain again.
void BoardGamePlayView::UpdateHeartContainers() {
    auto* human = mGame ? mGame->Human() : nullptr;
    for (std::size_t i = 0; i < heartCounterTexts.size(); ++i) {
        if (!heartCounterTexts[i]) {
            continue;
        }
        const bool shown = human && i < mHeartCounterCharacters.size();
        heartCounterTexts[i]->gameObject().SetActive(shown);
        if (!shown) {
            continue;
        }
        const int hearts = human->GetHearts(mHeartCounterCharacters[i]);
        heartCounterTexts[i]->SetText(std::to_string(hearts) + "/" + std::to_string(mContent.rules.winHearts));
        // A gain punches the counter; a loss just shows.
        if (hearts > mShownHearts[i] && heartCounterIcons[i]) {
            auto& icon = heartCounterIcons[i]->gameObject();
            // A punch that is cut short leaves the icon at some scale in between. Killing it and
            // restoring the scale to 1 keeps quick gains from building on that.
            Engine::Tweens::Kill(&icon);
            icon.transform().SetLocalScale({1, 1, 1});
            Engine::DOPunchScale(icon.transform(), {1, 1, 1}, kHeartPunchSeconds, 1, 1.0f)
                .SetId(kTweenId)
                .SetTarget(&icon);
        }
        mShownHearts[i] = hearts;
    }
}

void BoardGamePlayView::UpdatePowerupText() {
    auto* human = mGame ? mGame->Human() : nullptr;
    // Button i stands for the human's power-up i; buttons beyond the list are hidden. A count of 0
    // is shown as a plus sign, since a tap then offers to buy one.
    for (std::size_t i = 0; i < powerupTexts.size(); ++i) {
        const bool shown = human && i < human->powerups.size();
        if (powerupButtons[i]) {
            powerupButtons[i]->gameObject().SetActive(shown);
        }
        if (shown && powerupTexts[i]) {
            const auto count = human->powerups[i]->Count();
            powerupTexts[i]->SetText(count <= 0 ? "+" : std::to_string(count));
        }
    }
}

void BoardGamePlayView::ResetPowerupPanel() {
    // Counts down without taking the unsigned index below zero: with three buttons it visits 2, 1
    // and 0. Afterwards the panel is dark and untappable until UpdatePlayerOptionEffects fills it
    // again.
    for (std::size_t i = powerupButtons.size(); i-- > 0;) {
        if (powerupButtons[i]) {
            powerupButtons[i]->onClick.RemoveAllListeners();
            powerupButtons[i]->SetInteractable(false);
        }
        if (powerupGlows[i]) {
            powerupGlows[i]->SetActive(false);
        }
    }
}

// Connects the power-ups usable in this decision with their buttons. Two indices are at work: n is
// the engine's number for the available effect, and i the position of its power-up in the human's
// list, which is also the button. If only the third power-up can be used, n is 0 and i is 2.
void BoardGamePlayView::UpdatePlayerOptionEffects(const BoardGameOptionsEvent& event) {
    auto& engine = mGame->manager;
    if (engine.GetNumAvailableOptionEffects() == 0) {
        ResetPowerupPanel();
        return;
    }
    auto* human = mGame->Human();
    for (int n = 0; n < engine.GetNumAvailableOptionEffects(); ++n) {
        auto* available = engine.GetNthAvailableOptionEffect(n);
        if (!available || !available->powerup) {
            continue;
        }
        std::size_t i = 0;
        while (i < human->powerups.size() && human->powerups[i].get() != available->powerup) {
            ++i;
        }
        if (i >= powerupButtons.size() || !powerupButtons[i]) {
            Logger::LogError("Powerup button not found!!");
            continue;
        }
        if (powerupGlows[i]) {
            powerupGlows[i]->SetActive(available->isActive);
        }
        auto& button = *powerupButtons[i];
        button.SetInteractable(true);
        // A decision can be set up several times, so the old listener has to go first, or one tap
        // would run both.
        button.onClick.RemoveAllListeners();
        auto* powerUp = available->powerup;
        // The listener holds n and the power-up of this decision only; ResetPowerupPanel removes
        // it once a move has been chosen.
        button.onClick.AddListener(Guard([this, powerUp, n] {
            BoardGameSound::Effect(BoardGameSound::Data().buttonClip);
            auto& manager = mGame->manager;
            if (powerUp->Count() <= 0) {
                // A bought power-up is not selected: the player taps it again to use it.
                if (!BoardGamePowerUpOffer::ShowPowerupPurchaseDialog(
                        *powerUp, QVSessionData::Current(),
                        [self = Engine::Ref<BoardGamePlayView>(this)](std::int32_t) {
                            if (self) {
                                self->UpdatePowerupText();
                            }
                        })) {
                    Logger::LogWarning("BoardGamePlayView: no " + Runtime::EnumToString(powerUp->data->type) +
                                       " left to use, and none to buy");
                }
                return;
            }
            // The listeners on the map point at options of the current decision, so they are
            // removed before the engine is given other effects. Tapping the active power-up passes
            // null and switches it off; tapping another passes its own effect.
            ResetMapNodes();
            ResetCharacterSelectUI();
            const bool wasActive = manager.IsAvailableOptionEffectActive(n);
            manager.SetNextOptionEffects(wasActive ? nullptr : manager.GetOptionEffect(powerUp));
        }));
    }
    (void)event;
}

// Leaves no node tappable. Killing the tween matters because the pulse repeats without end and
// would otherwise go on under the hidden highlight.
void BoardGamePlayView::ResetMapNodes() {
    for (auto& node : mNodes) {
        if (node.highlight) {
            Engine::Tweens::Kill(node.highlight);
            node.highlight->SetActive(false);
        }
        if (node.button) {
            node.button->SetInteractable(false);
            node.button->onClick.RemoveAllListeners();
        }
    }
}

void BoardGamePlayView::Announce(const std::string& key, float fromY, std::function<void()> onDone) {
    // Both completing and being killed lead to the same callback, which is why it goes through
    // OnceCallback. Without a banner it runs at once, because callers pass the end of an animation
    // wait here and the engine would otherwise stay held.
    auto finish = OnceCallback(std::move(onDone));
    if (!banner || !bannerText) {
        finish();
        return;
    }
    auto& object = banner->gameObject();
    object.SetActive(true);
    object.SetAsLastSibling();
    bannerText->SetText(Text(key));
    banner->alpha = 0.0f;
    auto& rect = UITemplateKit::Rect(object);
    rect.SetAnchoredPosition({0, fromY});
    // The banner slides and fades in for 0.3 seconds, stays for 1.0 and fades out in 0.4, which
    // makes 1.7 seconds in all.
    auto sequence = Engine::Tweens::Sequence();
    sequence.Insert(0, Engine::DOFade(*banner, 1.0f, 0.3f));
    sequence.Insert(0, Engine::DOAnchorPosY(rect, 0.0f, 0.3f).SetEase(Engine::Ease::OutBack));
    sequence.AppendInterval(1.0f);
    sequence.Append(Engine::DOFade(*banner, 0.0f, 0.4f));
    Engine::Ref<Engine::GameObject> self = &object;
    sequence.SetId(kTweenId).SetTarget(&object);
    sequence.OnComplete([self, finish] {
        if (self) {
            self->SetActive(false);
        }
        finish();
    });
    sequence.OnKill(finish);
}

// --- the engine's events ---

void BoardGamePlayView::HandleGameEvents(const BoardGameEvents& event) {
    // Receives the engine's events and shows them. It runs inside the engine's own call, so a
    // handler that needs time opens an animation wait and returns, and a later callback closes it.
    // A path that opens a wait must reach EndAnimationWait exactly once, also when a dialog, token
    // or stage is missing. GameOver is the exception.
    if (!mGame) {
        return;
    }
    auto& engine = mGame->manager;
    switch (event.type) {
    case EventType::StartGame: {
        engine.StartAnimationWait();
        auto start = Guard([this] {
            if (auto* app = UIHost::Get()->AppSaveFileMan()) {
                QVSessionData::Current().SessionStarted(app->GetBoardGameSaveData().mAvatarId);
            }
            Announce("qv.game.start.float", 0.0f, Guard([this] { EndAnimationWait(); }));
        });
        // CheckAndShow returns true when the caller should go on by itself. On false a tip is up
        // and the callback passed to it carries on, so start runs on either path and not on both.
        if (BoardGameFirstTimeTips::CheckAndShow(Tip::StartGame, start)) {
            start();
        }
        break;
    }
    case EventType::RoundStart: UpdateRoundsText(static_cast<const BoardGameRoundStartEvent&>(event).round); break;
    case EventType::NightStart: {
        // The look changes before the tip and the banner, so both appear over the night board.
        SwitchToNight();
        engine.StartAnimationWait();
        auto announce =
            Guard([this] { Announce("qv.game.night.float", 700.0f, Guard([this] { EndAnimationWait(); })); });
        if (BoardGameFirstTimeTips::CheckAndShow(Tip::NightMode, announce)) {
            announce();
        }
        break;
    }
    case EventType::Effect: HandleEffect(static_cast<const BoardGameEffectEvent&>(event)); break;
    case EventType::GameOver: {
        // This wait is not ended: it holds the engine until Update has picked up the result and
        // changed the page.
        engine.StartAnimationWait();
        const auto* winner = static_cast<const BoardGameGameOverEvent&>(event).player;
        BoardGameSound::Music(BoardGameData::Audio::Outro);
        IBoardGamePages::GameResult result;
        result.winner = winner ? winner->id : BoardGameCharacter::None;
        // The date is the character whose container reached the winning number of hearts, which is
        // not the winner. Without a winner both fields stay at None, and the results page takes
        // that as a lost game.
        if (auto* date = winner ? winner->GetWinningContainer(mContent.rules.winHearts) : nullptr) {
            result.date = date->character;
        }
        mFinished = result;
        break;
    }
    case EventType::Options: HandleOptionsEvent(static_cast<const BoardGameOptionsEvent&>(event)); break;
    case EventType::OptionSelected:
        HandleOptionSelected(static_cast<const BoardGameOptionSelectedEvent&>(event));
        break;
    case EventType::NPCsMoved: HandleNPCsMoved(static_cast<const BoardGameNPCsMovedEvent&>(event)); break;
    case EventType::NPCsMeet: HandleNPCsMeet(static_cast<const BoardGameNPCsMeetEvent&>(event)); break;
    case EventType::AboutToLose: ShowTurnPurchaseDialog(); break;
    case EventType::Tutorial:
        if (static_cast<const BoardGameTutorialEvent&>(event).tutEvent ==
            BoardGameTutorialEvent::QVTutorialEvent::LandedOnSivvel) {
            engine.StartAnimationWait();
            if (BoardGameFirstTimeTips::CheckAndShow(Tip::SivvelInfo, Guard([this] { EndAnimationWait(); }))) {
                EndAnimationWait();
            }
        }
        break;
    default: break;
    }
}

void BoardGamePlayView::SwitchToNight() {
    mNightLook = true;
    if (boardImage) {
        boardImage->SetSprite(UITemplateKit::LoadSprite(kNightSprite));
    }
    BoardGameSound::Effect(BoardGameSound::Data().worldturnClip);
    BoardGameSound::Music(BoardGameData::Audio::Night, kNightMusicFade);
    const auto& authored = mContent.board.nodes;
    // Nodes with a place of their own at night get the night picture and the others keep theirs.
    // Nothing has to be undone here later, since the next game builds its nodes anew and
    // Initialize restores the day picture of the board.
    for (std::size_t i = 0; i < mNodes.size() && i < authored.size(); ++i) {
        if (authored[i].nightPlace != BoardGameNodePlace::None && mNodes[i].icon) {
            mNodes[i].icon->SetSprite(UITemplateKit::LoadSprite(kNightNodeSprite));
        }
    }
}

void BoardGamePlayView::HandleOptionsEvent(const BoardGameOptionsEvent& event) {
    // Computer players are left to the engine; only the human's decisions open an input wait. That
    // wait keeps the options alive, so the listeners and dialogs below may hold pointers to them
    // until SetDecisionOption is called.
    if (!event.target || event.target->IsComputer() || !event.options) {
        return;
    }
    mGame->manager.StartInputWait();
    bool move = false, select = false, character = false;
    for (const auto& option : *event.options) {
        move |= option.optionType == OptionType::Move;
        select |= option.optionType == OptionType::SelectEffect;
        character |= option.optionType == OptionType::SelectCharacter;
    }
    if (move) {
        ResetMapNodes();
        auto& engine = mGame->manager;
        // With power-ups available, a switch count of 1 still shows the wheel, while a count of 2
        // goes straight to the destinations.
        if (engine.GetNumAvailableOptionEffects() > 0 && engine.GetNumOptionEffectSwitches() > 1) {
            SetupPlayerMoveOption(event);
        } else {
            ShowRollWheel(event);
        }
    }
    if (select) {
        if (event.eventContext == EventContext::NIGHT_BUMP) {
            SetupPlayerSelectNightEffectOption(event);
        } else {
            Logger::LogError("Unhandled select effect option event: " + event.ToString());
        }
    }
    if (character) {
        SetupPlayerSelectCharacterOption(event);
    }
}

void BoardGamePlayView::ShowRollWheel(const BoardGameOptionsEvent& event) {
    // HandleOptionsEvent calls this only after it has seen a move option, so the list is not empty
    // and the loop finds one.
    const auto* first = &event.options->front();
    for (const auto& option : *event.options) {
        if (option.optionType == OptionType::Move) {
            first = &option;
            break;
        }
    }
    // The path begins with the node the player stands on, so a path of four nodes is a roll of 3.
    // The lower bound of 1 covers a path that is empty or has a single node.
    const int roll = std::max(1, static_cast<int>(first->path.size()) - 1);
    if (!spinner) {
        SetupPlayerMoveOption(event);
        return;
    }
    mGame->manager.StartAnimationWait();
    // The engine has settled the roll already and the wheel is only told where to stop, with at
    // most 3 passed on. The coin flip comes from the look stream and leaves the game's rolls
    // alone.
    const int target = QVSpinnerDialog::RollSlice(std::min(roll, 3), mLookStream.Range(0, 2) == 1);
    // The options live while the engine waits on the input, which the wheel does not let go.
    const BoardGameOptionsEvent copy = event;
    spinner->Open(
        Text("qv.spin.roll.title"), Text("qv.spin.tap"), target,
        [roll](QVSpinnerDialog& dialog, QVSpinnerDialog::SpinState state) {
            if (state == QVSpinnerDialog::SpinState::Started) {
                BoardGameSound::Effect(BoardGameSound::Data().movespinClip);
            }
            if (state == QVSpinnerDialog::SpinState::AfterShowOverlay) {
                dialog.SetBottomText(Fill(Text("qv.spin.roll.desc2"), {std::to_string(roll)}) + "\n" +
                                     Text("qv.spin.continue"));
            }
        },
        Guard([this, copy] {
            // The animation wait ends here, but the input wait is still open, so the engine does
            // not go on before a destination is tapped.
            EndAnimationWait();
            // The second round's gift comes between the wheel and the destinations.
            if (mGame->manager.GetRound() == 1 &&
                !BoardGameFirstTimeTips::CheckAndShow(Tip::GiftPowerup, Guard([this, copy] {
                                                          UpdatePowerupText();
                                                          SetupPlayerMoveOption(copy);
                                                      }),
                                                      BoardGameCharacter::Kesh, mStock.get())) {
                return;
            }
            SetupPlayerMoveOption(copy);
        }));
}

void BoardGamePlayView::SetupPlayerMoveOption(const BoardGameOptionsEvent& event) {
    // Makes the last node of each move path tappable and ties it to its option. If two options end
    // on the same node, the later one replaces the listener of the earlier. The pointer stored is
    // to the engine's own entry, as the decision must be answered with that and not with a copy.
    UpdatePowerupText();
    UpdatePlayerOptionEffects(event);
    const BoardGameOptionList* options = event.options;
    auto* manager = &mGame->manager;
    for (const auto& option : *options) {
        if (option.optionType != OptionType::Move || option.path.empty()) {
            continue;
        }
        const auto index = static_cast<std::size_t>(std::stoi(option.path.back()->id));
        if (index >= mNodes.size() || !mNodes[index].button) {
            continue;
        }
        auto& node = mNodes[index];
        node.highlight->SetActive(true);
        Engine::Tweens::Kill(node.highlight);
        // The pulse goes on without end until ResetMapNodes or Shutdown kills it.
        Engine::DOScale(node.highlight->transform(), 1.12f, 0.5f)
            .SetLoops(-1, Engine::LoopType::Yoyo)
            .SetId(kTweenId)
            .SetTarget(node.highlight);
        node.button->SetInteractable(true);
        node.button->onClick.RemoveAllListeners();
        const BoardGameOptions* chosen = &option;
        node.button->onClick.AddListener(Guard([this, manager, options, chosen] {
            // The move statistics read the option list, so they are updated before
            // SetDecisionOption lets the engine go on. The map and the panel are cleared first
            // too, which rules out a second answer to the same decision.
            auto choose = Guard([this, manager, options, chosen] {
                BoardGameSound::Effect(BoardGameSound::Data().spacetapClip);
                QVSessionData::Current().UpdateMoveStats(*options);
                ResetMapNodes();
                ResetPowerupPanel();
                manager->SetDecisionOption(chosen);
            });
            const auto& here = chosen->path.back()->players;
            const bool meets = std::any_of(here.begin(), here.end(), [](auto* p) { return p->IsComputer(); });
            // The tip is for a move that meets nobody although another option would have. When it
            // is shown, choose is passed along and runs later; otherwise the move is made at once.
            if (!meets && QVSessionData::GetNumEncounters(*options) > 0) {
                ResetMapNodes(); // no second tap while the tip is up
                if (!BoardGameFirstTimeTips::CheckAndShow(Tip::BadMove, choose,
                                                          QVSessionData::GetEncounterCharacter(*options))) {
                    return;
                }
            }
            choose();
        }));
    }
}

// Asks the human to take the safe or the risky effect at night. The first effect in the list
// belongs to the green, safe button and the second to the purple one, so the order in which the
// options arrive has a meaning. The dialog comes after the character has entered the stage, or
// right away without a stage.
void BoardGamePlayView::SetupPlayerSelectNightEffectOption(const BoardGameOptionsEvent& event) {
    std::vector<const BoardGameOptions*> choices;
    for (const auto& option : *event.options) {
        if (option.optionType == OptionType::SelectEffect) {
            choices.push_back(&option);
        }
    }
    if (choices.empty()) {
        return;
    }
    // Kept in a member because HandleGiveHeartEncounter picks the winning text with the same
    // index, so that the outcome matches the question. The index is 0 to 2 and wraps around a
    // shorter list: with two texts, 2 becomes 0.
    mNightTextIndex = mLookStream.Range(0, 3);
    const auto source = event.source ? event.source->id : BoardGameCharacter::None;
    const std::string name = CharacterName(source);
    auto& encounters = Encounters();
    const auto sourcePlace =
        event.source && event.source->location ? event.source->location->place : BoardGameNodePlace::None;
    const auto avatar = BoardGamePlayer::NPCPlayer2Avatar(source);
    const auto* line = encounters.DefaultLine(sourcePlace, true, avatar);
    // A missing night text is logged where it is read; the first shipped keys stand in.
    const auto& nights = encounters.text.nightEncounterText;
    const auto* night = nights.empty() ? nullptr : &nights[static_cast<std::size_t>(mNightTextIndex) % nights.size()];
    const std::string safeKey = night ? night->safeText : "qv.night.safe.0";
    const std::string riskKey = night ? night->riskText : "qv.night.risk.0";
    auto* manager = &mGame->manager;
    manager->StartAnimationWait();
    Engine::Ref<BoardGamePlayView> self = this;
    const int generation = mGeneration;
    using DialogButton = QVEncounterDialog::DialogButton;
    // Makes the same checks as Guard, which only wraps functions without arguments. With a single
    // choice both buttons answer with it, so choices[1] is not read beyond the end.
    auto answer = [self, generation, manager, choices](DialogButton pressed) {
        if (!self || !self->mGame || self->mGeneration != generation) {
            return;
        }
        manager->EndAnimationWait();
        manager->SetDecisionOption(pressed == DialogButton::GreenButton0 || choices.size() < 2 ? choices[0]
                                                                                               : choices[1]);
    };
    // Holds copies of the names, keys and the answer, since it may run long after this method has
    // returned. The stage is not left here; the character stays for the result.
    auto show = [name, safeKey, riskKey, answer] {
        auto* dialog = QVEncounterDialog::Make(answer, {});
        if (!dialog) {
            answer(DialogButton::GreenButton0); // no dialog to ask with: the safe choice
            return;
        }
        dialog->Title("qv.game.nightenc.title", true);
        dialog->ConfigureDescriptionA(Fill(Text(safeKey), {name}));
        dialog->ConfigureDescriptionB(Fill(Text(riskKey), {name}));
        dialog->ConfigureGreenButton0(Text("qv.game.gamble.safe"));
        dialog->ConfigurePurpleButton0(Text("qv.game.gamble.risk"));
        dialog->ShowAnimated({});
    };
    if (stage) {
        const auto* human = mGame->Human();
        // The background is that of the human's place, while the portrait and the line belong to
        // the place of the one who was met.
        const auto targetPlace = human && human->location ? human->location->place : sourcePlace;
        stage->Enter(encounters.PlaceBackground(targetPlace, true),
                     encounters.PortraitSprites(line, avatar, sourcePlace, true), name, line ? line->text : "",
                     Guard(show));
    } else {
        show();
    }
}

void BoardGamePlayView::HandleOptionSelected(const BoardGameOptionSelectedEvent& event) {
    const auto* option = event.option;
    if (!option) {
        return;
    }
    // Only the human's walk is shown here; the computer players' walks come together in
    // HandleNPCsMoved.
    if (option->optionType == OptionType::Move && event.target && !event.target->IsComputer()) {
        if (auto* token = GetPlayerToken(event.target->id)) {
            token->gameObject().SetAsLastSibling();
            auto sequence =
                MoveTokenOnPath(*token, option->path, static_cast<float>(option->path.size()) * kPlayerStepSeconds);
            // Called after the walk has been created, because CleanDirtySlots recognizes a walking
            // token by its running tween and leaves it alone. The others slide during the walk.
            CleanDirtySlots(sequence, false);
            // Opened only once a token was found, so a missing one does not leave the engine
            // waiting.
            mGame->manager.StartAnimationWait();
            sequence.OnComplete(Guard([this] { EndAnimationWait(); }));
        }
    }
    if (option->optionType == OptionType::Move || option->optionType == OptionType::SelectCharacter) {
        UpdatePowerupText();
        ResetPowerupPanel();
    }
}

void BoardGamePlayView::HandleNPCsMoved(const BoardGameNPCsMovedEvent& event) {
    mGame->manager.StartAnimationWait();
    // The records point into the engine's players, which outlive the wait.
    const auto records = event.moveData;
    // The walks start after the banner and run side by side, each as long as its own path needs.
    // Tokens that have to make room slide afterwards, and the wait ends when the whole sequence is
    // complete.
    Announce("qv.game.npcsmove.float", -700.0f, Guard([this, records] {
                 auto sequence = Engine::Tweens::Sequence();
                 for (const auto& record : records) {
                     auto* token = record.player ? GetPlayerToken(record.player->id) : nullptr;
                     if (!token || !record.path) {
                         continue;
                     }
                     token->gameObject().SetAsLastSibling();
                     sequence.Insert(0, MoveTokenOnPath(*token, *record.path,
                                                        static_cast<float>(record.path->size()) * kNPCStepSeconds));
                 }
                 CleanDirtySlots(sequence, true);
                 sequence.SetId(kTweenId).SetTarget(&gameObject());
                 sequence.OnComplete(Guard([this] { EndAnimationWait(); }));
             }));
}

void BoardGamePlayView::HandleNPCsMeet(const BoardGameNPCsMeetEvent& event) {
    // Shows the alert over tokens that meet, in three forms. If the human lands on others, every
    // token found on the node is alerted. If a computer player lands on the human, or on another
    // computer player, the two named in the event are alerted, and in the last case PresentMeeting
    // follows.
    auto* human = mGame->Human();
    if (!human || human->IsComputer()) {
        return;
    }
    BoardGameSound::Effect(BoardGameSound::Data().bumpClip);
    mGame->manager.StartAnimationWait();
    auto done = Guard([this] { EndAnimationWait(); });
    using MeetType = BoardGameNPCsMeetEvent::MeetType;
    if (event.meetType == MeetType::PlayerLandsOnNPCs && event.npc0 && event.npc0->location) {
        bool first = true;
        for (auto* player : event.npc0->location->players) {
            if (auto* token = GetPlayerToken(player->id)) {
                // Only the first token gets the callback. Giving it to each of them would end the
                // one animation wait several times.
                token->Alert(false, first ? done : std::function<void()>{});
                first = false;
            }
        }
        if (first) {
            done();
        }
        return;
    }
    auto* second = event.npc1 ? GetPlayerToken(event.npc1->id) : nullptr;
    if (auto* token = event.npc0 ? GetPlayerToken(event.npc0->id) : nullptr) {
        token->Alert(event.meetType == MeetType::NPCLandsOnPlayer, {});
    }
    if (event.meetType == MeetType::NPCLandsOnNPC && event.npc0 && event.npc1) {
        // The meeting takes the wait again before the engine looks at it.
        done = Guard([this, done, a = event.npc0->id, b = event.npc1->id] {
            done();
            PresentMeeting(a, b);
        });
    }
    // Only the second token carries the callback; without that token the wait has to be ended
    // directly.
    if (second) {
        second->Alert(event.meetType == MeetType::NPCLandsOnPlayer, done);
    } else {
        done();
    }
}

void BoardGamePlayView::HandleEffect(const BoardGameEffectEvent& event) {
    // Sorts effects by what there is to show: a summoned character walks over, hearts for a
    // computer player only refresh the counters, and hearts for the human open the encounter.
    // Other effects show nothing here and open no wait.
    auto& engine = mGame->manager;
    if (event.effect && event.effect->type == EffectType::SummonNPC) {
        auto* summon = static_cast<const BoardGameSummonNPCEffect*>(event.effect);
        auto* token = GetPlayerToken(summon->SummonedNPC());
        if (!token) {
            return;
        }
        engine.StartAnimationWait();
        token->gameObject().SetAsLastSibling();
        auto sequence =
            MoveTokenOnPath(*token, summon->Path(), static_cast<float>(summon->Path().size()) * kSummonStepSeconds);
        CleanDirtySlots(sequence, false);
        sequence.OnComplete(Guard([this] { EndAnimationWait(); }));
        return;
    }
    auto hearts = HeartsOf(event.effect);
    if (!hearts) {
        return;
    }
    if (!event.target || event.target->IsComputer()) {
        UpdateHeartContainers();
        return;
    }
    // The pair holds the amount first and the giver second, while the method takes the giver
    // first.
    HandleGiveHeartEncounter(event, hearts->second, hearts->first);
}

void BoardGamePlayView::HandleGiveHeartEncounter(const BoardGameEffectEvent& event, BoardGameCharacter giver,
                                                 std::int32_t hearts) {
    auto& engine = mGame->manager;
    // One wait covers the whole encounter and is closed by exit. The context picks the texts and
    // perhaps a wheel; after that the steps are built from back to front, as each needs the next
    // one as its callback: exit, result, outcome, wheel and, at the front, the stage.
    engine.StartAnimationWait();
    const auto source = event.source ? event.source->id : BoardGameCharacter::None;
    const bool night = engine.IsNight();
    const auto sourcePlace =
        event.source && event.source->location ? event.source->location->place : BoardGameNodePlace::None;
    const int place = static_cast<int>(sourcePlace);
    auto& encounters = Encounters();
    const auto avatar = BoardGamePlayer::NPCPlayer2Avatar(source);
    // The giver can be someone other than the source, and is looked up separately for its place.
    // Without a giver the place is None.
    const auto* giverPlayer = giver != BoardGameCharacter::None ? mGame->GetPlayer(giver) : nullptr;
    const int giverPlace = static_cast<int>(giverPlayer && giverPlayer->location ? giverPlayer->location->place
                                                                                 : BoardGameNodePlace::None);
    const std::string player = PlayerName();
    std::string title = "qv.game.dayenc.title";
    std::string body;
    const QVEncounterString* line = encounters.DefaultLine(sourcePlace, night, avatar);
    // A chance outcome turns on a wheel first; its line, if any, is said when the wheel stops.
    struct Wheel {
        std::string title;
        std::vector<std::string> slices;
        int target = 0;
        bool familiar = false;
        BoardGameCharacter giver = BoardGameCharacter::None;
        int restingSlice = 0;
    };
    std::optional<Wheel> wheel;
    // Said once the wheel stops, with its own portrait: the giver's for a night win.
    const QVEncounterString* afterWheel = nullptr;
    BoardGameAvatarType afterWheelOwner = avatar;
    switch (event.context) {
    case EventContext::NIGHT_BUMP:
        title = "qv.game.nightenc.title";
        // Exactly one heart stands for the safe choice. Other amounts are read as the gamble, so 2
        // is a win and 0 a loss. An effect offered as the safe one therefore has to give one
        // heart.
        if (hearts == 1) {
            QVSessionData::Current().Add("nightsafechoices", 1);
            body = Fill(Text("qv.game.daywin.body"), {CharacterName(giver), player, PlaceName(giverPlace)});
        } else {
            QVSessionData::Current().Add("nightriskchoices", 1);
            // Two statements fix the order of the draws; as arguments of one call their order
            // would be unspecified, and a fixed seed could give different wheels.
            const bool first = mLookStream.Range(0, 2) == 1;
            const bool second = mLookStream.Range(0, 2) == 1;
            wheel = Wheel{Text("qv.spin.gamble.title"),
                          {Text("qv.spin.gamble.lose"), Text("qv.spin.gamble.win")},
                          QVSpinnerDialog::NightSlice(hearts <= 0, first, second)};
            if (hearts <= 0) {
                QVSessionData::Current().Add("nightriskchoices_lose", 1);
                body = Fill(Text("qv.game.gamblelose.body"), {player});
            } else {
                const auto& nights = encounters.text.nightEncounterText;
                if (!nights.empty()) {
                    afterWheel = nights[static_cast<std::size_t>(mNightTextIndex) % nights.size()].GetWinText(giver);
                }
                afterWheelOwner = BoardGamePlayer::NPCPlayer2Avatar(giver);
                body = Fill(Text("qv.game.gamblewin.body"), {CharacterName(giver), player, PlaceName(giverPlace)});
            }
        }
        break;
    case EventContext::SIVVEL_BUMP: {
        title = "qv.game.sivvelenc.title";
        QVSessionData::Current().Add("sivvel_encounter", 1);
        const auto& familiarText = encounters.text.sivvelEncounterText;
        line = &familiarText.dialogue;
        afterWheel = hearts > 0 ? &familiarText.win : &familiarText.GetLostText(mCourtier);
        // The wheel lands on the giver, or on this game's courtier when nobody gave a heart.
        Wheel familiar{Text("qv.spin.sivvel.title"), {}, 0};
        familiar.familiar = true;
        familiar.giver = hearts > 0 ? giver : BoardGameCharacter::None;
        // Drawn even though the outcome is settled: it comes from the look stream and only
        // concerns the picture of the wheel.
        familiar.restingSlice = mLookStream.Range(0, QVSpinnerDialog::kSivvelSlices);
        wheel = familiar;
        if (hearts <= 0) {
            QVSessionData::Current().Add("sivvel_encounter_lose", 1);
            body = Fill(Text("qv.game.sivvellose.body"), {player});
        } else {
            body = Fill(Text("qv.game.sivvelwin.body"), {CharacterName(giver), PlaceName(giverPlace), player});
        }
        break;
    }
    default: body = Fill(Text("qv.game.daywin.body"), {CharacterName(source), player, PlaceName(place)}); break;
    }
    Engine::Ref<BoardGamePlayView> self = this;
    const int generation = mGeneration;
    // Last step of the encounter. The counters are updated after the stage has been left, so the
    // punch of a won heart is seen on the board. Without a stage the wait is ended straight away.
    auto exit = [self, generation] {
        if (!self || !self->mGame || self->mGeneration != generation) {
            return;
        }
        auto done = self->Guard([self] {
            self->UpdateHeartContainers();
            self->EndAnimationWait();
        });
        if (self->stage) {
            self->stage->Exit(done);
        } else {
            done();
        }
    };
    // The day's result shows its hearts even when none were won; the others only a win's.
    const bool showHearts = hearts > 0 || event.context == EventContext::DAY_BUMP;
    auto result = [title, body, hearts, showHearts, exit] {
        if (hearts > 0) {
            BoardGameSound::Effect(BoardGameSound::Data().harpshortClip);
        }
        auto* dialog = QVEncounterDialog::Make({}, exit);
        // Without a dialog the encounter goes straight to exit, since the animation wait would
        // otherwise stay open.
        if (!dialog) {
            exit();
            return;
        }
        dialog->Title(title, true);
        dialog->ConfigureDescriptionA(body);
        if (showHearts) {
            // A negative amount is shown as no hearts.
            dialog->DisplayHearts(std::max(0, hearts));
        }
        auto* loc = LocalizationManager::Instance();
        dialog->ConfigureGreenButton0(loc ? loc->GetText("app.ok") : std::string("app.ok"));
        dialog->ShowAnimated({});
    };
    // The line points into the content, which the callback keeps alive.
    auto outcome = Guard([this, keep = mEncounters, afterWheel, afterWheelOwner, sourcePlace, night, result] {
        if (afterWheel && stage && stage->Showing()) {
            stage->Say(keep->PortraitSprites(afterWheel, afterWheelOwner, sourcePlace, night), afterWheel->text);
        }
        result();
    });
    std::function<void()> next = outcome;
    // If there is a wheel to show but no spinner, the outcome follows directly; the result does
    // not depend on the wheel.
    if (wheel && spinner) {
        next = Guard([this, wheel = *wheel, outcome, hearts] {
            auto onState = [hearts](QVSpinnerDialog& dialog, QVSpinnerDialog::SpinState state) {
                if (state == QVSpinnerDialog::SpinState::Started) {
                    BoardGameSound::Effect(BoardGameSound::Data().movespinClip);
                }
                if (state == QVSpinnerDialog::SpinState::AfterShowOverlay) {
                    if (hearts > 0) {
                        BoardGameSound::Effect(BoardGameSound::Data().spinwinClip);
                    }
                    dialog.SetBottomText(Text("qv.spin.continue"));
                }
            };
            if (wheel.familiar) {
                spinner->OpenSivvelWheel(wheel.title, Text("qv.spin.tap"), wheel.giver,
                                         mGame->manager.GetSelectedNPCs(), mCourtier, wheel.restingSlice, onState,
                                         outcome);
            } else {
                spinner->Open(wheel.title, Text("qv.spin.tap"), wheel.target, onState, outcome, wheel.slices);
            }
        });
    }
    const bool onStage = stage && stage->Showing(); // the night choice left the character there
    if (!stage) {
        next();
    } else if (onStage) {
        // With a wheel still to turn, the character keeps the line of the night question; the new
        // line is said by outcome when the wheel has stopped.
        if (!wheel) {
            stage->Say(encounters.PortraitSprites(line, avatar, sourcePlace, night), line ? line->text : "");
        }
        next();
    } else {
        stage->Enter(encounters.PlaceBackground(sourcePlace, night),
                     encounters.PortraitSprites(line, avatar, sourcePlace, night), CharacterName(source),
                     line ? line->text : "", next);
    }
}

void BoardGamePlayView::ShowTurnPurchaseDialog() {
    // Offers another round for coins before the game is lost. The engine waits from here until one
    // of two continuations runs: bought adds the round, refuse changes nothing. Both clear
    // mOfferingExtraTurn and end the wait.
    auto& engine = mGame->manager;
    const auto* table = UIHost::Get()->CoinData();
    const auto* entry = table ? table->GetItemByProductID(kExtraTurnPriceId) : nullptr;
    const std::optional<std::int32_t> price = entry ? entry->GetPrice(1) : std::nullopt;
    // Without a price there is nothing to offer: as if refused, and the game ends.
    if (!price) {
        Logger::LogError(std::string("BoardGamePlayView: no price for ") + kExtraTurnPriceId +
                         "; the extra turn is not offered");
        return;
    }
    engine.StartAnimationWait();
    mOfferingExtraTurn = true;
    auto refuse = Guard([this] {
        mOfferingExtraTurn = false;
        EndAnimationWait();
    });
    auto bought = Guard([this] {
        mOfferingExtraTurn = false;
        // The round is added before the wait ends, so that the engine finds it when it goes on.
        mGame->manager.AddRounds(1);
        UpdateRoundsText(mGame->manager.GetRound());
        EndAnimationWait();
    });
    const std::string confirm =
        Fill(Text("payconfirm.extraturn"), {Text("qv.extraturn.confirm.title"), std::to_string(*price)});
    ModalBuilder()
        .Title("qv.extraturn.title", DataBase::BoardGame)
        .Description("qv.extraturn.desc", DataBase::BoardGame)
        .GreenButton0(ButtonType::CoinIcon, "qv.extraturn.buybutton.title", std::to_string(*price), DataBase::BoardGame)
        .RedButton0("app.cancel")
        .ModalCallback([refuse, bought, confirm, price](ModalButton pressed) {
            // Anything but the green button refuses. The purchase gets both continuations, so the
            // wait can be closed from there whether or not it goes through.
            if (pressed != ModalButton::GreenButton0) {
                refuse();
                return;
            }
            PurchaseFlow::Start(IAPItemType::Coins, *price, bought, AppView::BoardGame, confirm, "QVExtraTurn",
                                ItemType::ExtraTurn, refuse);
        });
}

// --- token movement ---

Engine::Sequence BoardGamePlayView::MoveTokenOnPath(QVPlayerToken& token, const std::vector<BoardGameNode*>& nodes,
                                                    float duration) {
    // Walks a token along a path and returns the sequence, so the caller can add slides and its
    // own completion. The walk starts from where the token is now, not from the slot of the first
    // node, which avoids a jump. A path of four nodes gives four waypoints: the present position
    // and three nodes, with duration as the time for all of them together.
    std::vector<Engine::Vector3> waypoints;
    const auto start = UITemplateKit::Rect(token.gameObject()).anchoredPosition();
    waypoints.push_back({start.x, start.y, 0});
    for (std::size_t i = 1; i < nodes.size(); ++i) {
        waypoints.push_back(PathingLocation(token.Player(), nodes[i]));
    }
    // Holds when the path does not leave its first node, and for an empty path too, where front()
    // is not evaluated. The near-zero duration still gives the caller a sequence that completes,
    // without the walking animation.
    const bool stays =
        std::all_of(nodes.begin(), nodes.end(), [&](const BoardGameNode* n) { return n->id == nodes.front()->id; });
    if (stays) {
        duration = 0.01f;
    } else {
        token.SetAnimation(QVPlayerToken::ClipType::Walk);
    }
    Engine::Ref<QVPlayerToken> ref = &token;
    // Facing the next leg at each waypoint: mirrored when it goes right.
    auto onWaypoint = [ref, waypoints](int i) {
        const auto next = static_cast<std::size_t>(i) + 1;
        if (ref && next < waypoints.size() && waypoints[next].x != waypoints[next - 1].x) {
            ref->FlipYAxis(waypoints[next].x > waypoints[next - 1].x);
        }
    };
    auto path = Engine::DOLocalPath(token.transform(), waypoints, duration, onWaypoint).SetEase(Engine::Ease::Linear);
    auto sequence = Engine::Tweens::Sequence();
    sequence.Append(path);
    // The token's object is the target by which CleanDirtySlots finds out that this token is
    // walking.
    sequence.SetId(kTweenId).SetTarget(&token.gameObject());
    // Set on the path and not on the sequence, whose completion callback belongs to the caller.
    path.OnComplete([this, ref] {
        if (ref) {
            ref->SetAnimation(QVPlayerToken::ClipType::Idle);
            SetEndFacing(*ref);
        }
    });
    return sequence;
}

void BoardGamePlayView::CleanDirtySlots(Engine::Sequence& parent, bool append) {
    // Tokens that stay while others come or go slide to their new slot after (or with) the walks.
    std::optional<Engine::Sequence> slides;
    for (auto& [character, token] : mTokens) {
        auto* player = token->Player();
        if (!player || !player->location) {
            continue;
        }
        // A walking token ends in its slot anyway, and a second tween would pull it another way.
        if (Engine::Tweens::IsTweening(&token->gameObject())) {
            continue;
        }
        // A token that stood alone at the node's centre has to move to -38 or 38 when a second one
        // arrives. Differences below half a unit are ignored, so settled tokens get no tween.
        const auto to = PathingLocation(player, player->location);
        const auto from = UITemplateKit::Rect(token->gameObject()).anchoredPosition();
        if (std::abs(to.x - from.x) < 0.5f && std::abs(to.y - from.y) < 0.5f) {
            continue;
        }
        if (!slides) {
            slides = Engine::Tweens::Sequence();
        }
        Engine::Ref<QVPlayerToken> ref = token;
        slides->Insert(0, Engine::DOLocalPath(token->transform(), {to}, kSlideSeconds, nullptr)
                              .SetEase(Engine::Ease::Linear)
                              .OnComplete([this, ref] {
                                  if (ref) {
                                      SetEndFacing(*ref);
                                  }
                              }));
    }
    if (slides) {
        // Appended slides wait for the walks; inserted at 0 they run alongside them. The parent is
        // changed in place, and stays as it was if no token has to move.
        append ? parent.Append(*slides) : parent.Insert(0, *slides);
    }
}

// Turns a resting token towards the middle of its node. At -38 it is mirrored to look right, at 38
// it looks left, and within one unit of the centre it keeps the facing of its walk. Corvan is the
// exception and looks left in whichever slot he stands.
void BoardGamePlayView::SetEndFacing(QVPlayerToken& token) {
    auto* player = token.Player();
    if (!player || !player->location) {
        return;
    }
    const auto at = PathingLocation(player, player->location);
    const auto index = static_cast<std::size_t>(std::stoi(player->location->id));
    const float centre = index < mNodes.size() ? mNodes[index].position.x : at.x;
    if (at.x < centre - 1.0f && player->id != BoardGameCharacter::Corvan) {
        token.FlipYAxis(true); // a left slot faces the middle
    } else if (at.x > centre + 1.0f || player->id == BoardGameCharacter::Corvan) {
        token.FlipYAxis(false);
    }
}

} // namespace Talvorin
