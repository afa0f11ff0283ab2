/*
 * Runs the postcard pages: it builds a row for each set, times the reveal of newly won cards and
 * turns a full set into rolled rewards. Initialize builds the rows and arms a frame countdown;
 * Update then starts the reveal, which changes card states in the save record and blocks input
 * until its timer runs out. A loot box goes from TapLootBox, where the rewards are rolled, through
 * a modal to OnClaimPressed and on to ClaimLootbox, which grants that same list. After Initialize,
 * the page is built again only once Shutdown has run.
 */
#include "boardgame/BoardGameRewardsView.h"

#include <memory>

#include "account/TitleData.h"
#include "boardgame/BoardGameLootBoxClaim.h"
#include "boardgame/BoardGamePageText.h"
#include "boardgame/BoardGamePostcardArt.h"
#include "boardgame/BoardGamePostcardView.h"
#include "boardgame/BoardGameRandom.h"
#include "boardgame/BoardGameRewardGrant.h"
#include "boardgame/BoardGameSound.h"
#include "boardgame/BoardGameTemplates.h"
#include "boardgame/BoardGameView.h"
#include "boardgame/LootBoxTuning.h"
#include "boardgame/LootUtils.h"
#include "boardgame/PostcardSetComplete.h"
#include "core/analytics/AnalyticsSystem.h"
#include "core/analytics/GotRewardEvent.h"
#include "core/app/UITemplateKit.h"
#include "core/bundles/AssetBundleMan.h"
#include "core/bundles/TextAsset.h"
#include "dailies/DailiesContent.h"
#include "dailies/RewardUtils.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "foundation/Logger.h"
#include "runtime/Format.h"
#include "save/AppSaveFileManager.h"
#include "save/SaveServices.h"
#include "ui/CoinPurchaseData.h"
#include "ui/ModalBuilder.h"
#include "ui/UIHost.h"

namespace Talvorin {

void BoardGameRewardsView::VisitReferences(Engine::ReferenceVisitor& visitor) {
    UIMenuViewWithBack::VisitReferences(visitor);
    visitor.Visit(LootBoxContent, TitleLabel);
    for (auto& row : LootBoxRows) {
        visitor.Visit(row);
    }
}

BoardGameView* BoardGameRewardsView::Container() const { return BoardGameView::Above(gameObject()); }

// A supplied tuning function replaces the title data entirely, and its result is passed on as it
// is, null included. Otherwise the title-data text is looked up again on each call instead of
// being kept here.
const LootBoxTuning* BoardGameRewardsView::CurrentTuning() const {
    if (tuning) {
        return tuning();
    }
    return &LootBoxTuning::Current(TitleData::RecordText(TitleData::QV_LOOT_TUNING_KEY));
}

// A supplied list wins over the asset. The loaded one is kept in mLoadedSets, which Shutdown
// leaves alone, so reopening the page does not load it again.
const PostcardSetList& BoardGameRewardsView::Sets() {
    if (postcardSetList) {
        return *postcardSetList;
    }
    if (!mLoadedSets) {
        auto asset = AssetBundleMan::LoadAsset<TextAsset>(PostcardSetList::kAssetPath);
        mLoadedSets = asset ? PostcardSetList::FromJson(asset->text) : std::nullopt;
        if (!mLoadedSets) {
            Logger::LogError(std::string("BoardGameRewardsView: no postcard sets at ") + PostcardSetList::kAssetPath);
            // An empty list stands in after a failed load. The page then opens without rows, and
            // later calls neither try again nor repeat the error.
            mLoadedSets = PostcardSetList{};
        }
    }
    return *mLoadedSets;
}

void BoardGameRewardsView::Initialize() {
    // A second call without a Shutdown between would append every row again and restart the
    // reveal.
    if (mStarted) {
        return;
    }
    mStarted = true;
    UIMenuViewWithBack::Initialize();
    mbInit = true;
    if (TitleLabel) {
        TitleLabel->SetText(BoardGamePageText::BoardGame(GalleryMode ? "qv.gallery.title" : "qv.rewards.title"));
    }
    SetupUI();
    BoardGameSound::Music(BoardGameData::Audio::Outro);
    // Read now, so a malformed title-data tuning is reported when the page opens.
    (void)CurrentTuning();
    // The reveal waits one frame, so the page is drawn before it scrolls.
    mFramesToReveal = 1;
}

void BoardGameRewardsView::SetupUI() {
    auto* app = UIHost::Get()->AppSaveFileMan();
    if (!LootBoxContent || !app) {
        return;
    }
    for (const auto& set : Sets().lootBoxSets) {
        auto& row = BoardGameTemplates::AddLootBoxRow(*LootBoxContent, set.name);
        row.ModeSetup(GalleryMode);
        row.lootBoxInfo = set;
        if (row.CollectionTitle) {
            row.CollectionTitle->SetText(BoardGamePageText::BoardGame(set.collectionStringId));
        }
        // The listeners copy this reference and the index, since both are locals of the loop and
        // would dangle if captured by reference.
        Engine::Ref<BoardGameLootBoxRow> rowRef = &row;
        for (std::size_t i = 0; i < set.postcards.size(); ++i) {
            // The index is the card's position in the set. TapPostcard looks it up in the row's
            // own copy of the set, so buttons and postcards must stay in the same order.
            row.AddButton(set.postcards[i], *app, [this, rowRef, i] {
                if (rowRef) {
                    TapPostcard(*rowRef, static_cast<int>(i));
                }
            });
        }
        if (row.lootBoxBtn) {
            row.lootBoxBtn->onClick.AddListener([this, rowRef] {
                if (rowRef) {
                    TapLootBox(*rowRef);
                }
            });
        }
        row.UpdateLootBoxBtnState(*app);
        LootBoxRows.push_back(rowRef);
    }
}

void BoardGameRewardsView::RefreshUI() {
    auto* app = UIHost::Get()->AppSaveFileMan();
    if (!app) {
        return;
    }
    for (auto& row : LootBoxRows) {
        if (row) {
            row->Refresh(*app);
        }
    }
}

// Rows are searched in page order and the first match wins, so a card listed in two sets counts
// for the upper one. The result is null when no row has the card.
BoardGameLootBoxRow* BoardGameRewardsView::GetLootBoxRow(BoardGameCharacter character, BoardGameNodePlace place) const {
    for (const auto& row : LootBoxRows) {
        if (row && row->HasPostcard(character, place)) {
            return row.Get();
        }
    }
    return nullptr;
}

void BoardGameRewardsView::Update() {
    // Initialize sets the counter to 1. The first Update lowers it to 0, the second finds 0,
    // starts the reveal and leaves -1, which keeps this test from passing again.
    if (mFramesToReveal >= 0 && mFramesToReveal-- == 0) {
        AnimateNewPostcards();
    }
    // This also runs in the frame that starts the reveal, so that frame's time already counts. The
    // rows are refreshed before input is released, so the next tap meets their new state.
    if (mRevealLeft > 0.0f) {
        mRevealLeft -= Engine::Time::DeltaTime();
        if (mRevealLeft <= 0.0f) {
            mRevealLeft = 0.0f;
            RefreshUI();
            ReleaseBlock();
        }
    }
}

// Card states change in the save record when the reveal starts, not when it ends. A page left
// midway therefore does not reveal the same cards again.
void BoardGameRewardsView::AnimateNewPostcards() {
    auto* app = UIHost::Get()->AppSaveFileMan();
    if (!app) {
        return;
    }
    float seconds = 0.0f;
    for (auto& entry : app->Postcards()) {
        if (entry.mbNew != PostcardData::PostCardState::New && entry.mbNew != PostcardData::PostCardState::GotAgain) {
            continue;
        }
        BoardGameLootBoxRow* row = GetLootBoxRow(entry.mCharacter, entry.mPlace);
        // A card that belongs to no row keeps its state and adds no time, so the warning returns
        // each time the page is opened.
        if (!row) {
            Logger::LogWarning("AnimateNewPostcards: Card(" + Runtime::EnumToString(entry.mCharacter) + ", " +
                               Runtime::EnumToString(entry.mPlace) + ") doesn't exist in a set!");
            continue;
        }
        // The row is shown locked for the length of the reveal; the RefreshUI call in Update ends
        // that when the time is up.
        row->ShowLocked();
        entry.mbNew = entry.mbNew == PostcardData::PostCardState::GotAgain ? PostcardData::PostCardState::None
                                                                           : PostcardData::PostCardState::Unviewed;
        seconds += kRevealSeconds;
        // Asked after the card's own state has changed. An unlocked set adds another half second:
        // two new cards, of which only the second completes its set, take 0.5 + 0.5 + 0.5 = 1.5
        // seconds.
        if (row->lootBoxInfo.IsLootBoxUnlocked(*app)) {
            PostcardSetComplete event(BoardGamePageText::BoardGame(row->lootBoxInfo.collectionStringId));
            AnalyticsSystem::RecordEvent(event);
            seconds += kRevealSeconds;
        }
    }
    // With nothing to reveal no block may be taken, because Update releases it only when a running
    // timer reaches zero.
    if (seconds <= 0.0f) {
        return;
    }
    // One block is held at a time. A second request would overwrite the token, and the first block
    // could no longer be given back.
    if (!mBlocked) {
        mBlockToken = UIHost::Get()->RequestBlockInput();
        mBlocked = true;
    }
    mRevealLeft = seconds;
}

// Does nothing when no block is held, so the end of the reveal and Shutdown can both call it.
void BoardGameRewardsView::ReleaseBlock() {
    if (mBlocked) {
        mBlocked = false;
        UIHost::Get()->RequestUnblockInput(mBlockToken);
    }
}

// A saved card that the row agrees to composite opens in the large view. Any other card opens a
// modal that names its character and place.
void BoardGameRewardsView::TapPostcard(BoardGameLootBoxRow& row, int index) {
    UIHost::PlayButtonClick();
    auto* app = UIHost::Get()->AppSaveFileMan();
    if (!app || index < 0 || index >= row.lootBoxInfo.GetPostcardCount()) {
        return;
    }
    const Postcard postcard = row.lootBoxInfo.postcards[static_cast<std::size_t>(index)];
    const PostcardData* saved = app->GetPostcard(postcard);
    if (saved && row.ShouldCompositePostcard(*app, postcard)) {
        Engine::Ref<BoardGameRewardsView> self = this;
        BoardGamePostcardView::Show(postcard, BoardGamePostcardArt::PlaceTitle(postcard.place),
                                    BoardGamePostcardArt::Background(postcard.place, saved->mbIsDay), [] {
                                        auto* manager = UIHost::Get()->AppSaveFileMan();
                                        if (!manager) {
                                            return;
                                        }
                                        // The flag is set and a save requested before the modal is
                                        // built, so the explanation comes up only the first time.
                                        auto& flags = manager->GetBoardGameSaveData().mQVFileData;
                                        if (flags.showedRewardInfo) {
                                            return;
                                        }
                                        flags.showedRewardInfo = true;
                                        SaveServices::RequestSaveAppData(false);
                                        ModalBuilder()
                                            .Title("qv.ftue.rewardinfo.title", DataBase::BoardGame)
                                            .Description("qv.ftue.rewardinfo.desc", DataBase::BoardGame)
                                            .GreenButton0(ButtonType::Default, "app.ok");
                                    });
        row.Refresh(*app);
        return;
    }
    // A night place is night whatever the save says. Elsewhere the saved card decides, and a card
    // with no saved copy gets the day picture.
    const bool night = BoardGamePostcardArt::IsNightPlace(postcard.place) || (saved && !saved->mbIsDay);
    ModalBuilder builder;
    builder.DescriptionUnlocalized(Runtime::Format(BoardGamePageText::Common("amorvanelockedpostcard.desc"),
                                                   BoardGamePostcardArt::CharacterName(postcard.character),
                                                   BoardGamePostcardArt::PlaceName(postcard.place)));
    if (auto sprite = UITemplateKit::LoadSprite(BoardGamePostcardArt::Background(postcard.place, !night))) {
        builder.DisplayImage(std::move(sprite), false);
    }
    builder.GreenButton0(ButtonType::Default, "app.ok");
}

// The rewards are rolled before the player is asked. The modal describes the rolled list and its
// callback carries a copy to the claim, so what is granted is what was shown.
void BoardGameRewardsView::TapLootBox(BoardGameLootBoxRow& row) {
    UIHost::PlayButtonClick();
    auto* app = UIHost::Get()->AppSaveFileMan();
    if (!app) {
        return;
    }
    if (!row.lootBoxInfo.IsLootBoxUnlocked(*app)) {
        ModalBuilder builder;
        builder.Title("amorvanelockedprize.title").Description("amorvanelockedprize.desc");
        if (auto sprite = UITemplateKit::LoadSprite(BoardGamePostcardArt::kLootBoxLocked)) {
            builder.DisplayImage(std::move(sprite), false);
        }
        builder.GreenButton1(ButtonType::Default, "app.ok");
        return;
    }
    const CoinPurchaseData* prices = UIHost::Get()->CoinData();
    if (!prices) {
        Logger::LogError("BoardGameRewardsView: no price table; the loot box stays closed");
        return;
    }
    // Loaded at the first tap that needs it and then kept in the field, so a list supplied
    // beforehand is left as it is.
    if (!trinkets) {
        DailiesContent content;
        content.Load();
        trinkets = content.trinkets.trinkets;
    }
    // Seeded afresh for each tap, but drawn from only when no lootRandom is set.
    BoardGameRandom fallback(static_cast<std::uint32_t>(Engine::Random::Range(0, 0x7fffffff)));
    const LootBoxTuning* current = CurrentTuning();
    auto rewards = BoardGameLootBoxClaim::Roll(*app, row.lootBoxInfo, current, *prices, *trinkets,
                                               lootRandom ? *lootRandom : fallback);
    if (!rewards) {
        return;
    }
    // Once a roll has succeeded the button is disabled, so another tap cannot roll a second list
    // for the same box.
    if (row.lootBoxBtn) {
        row.lootBoxBtn->SetInteractable(false);
    }
    Engine::Ref<BoardGameRewardsView> self = this;
    Engine::Ref<BoardGameLootBoxRow> rowRef = &row;
    ModalBuilder()
        .Title("postcardprize.title")
        .DescriptionUnlocalized(LootUtils::BuildRewardDescriptionString(*rewards))
        .GreenButton1(ButtonType::Default, "postcardprize.claim")
        .ModalCallback([self, rowRef, rewards = *rewards](ModalButton pressed) {
            // The page or the row may be gone by the time the modal is answered, so both are
            // tested first.
            if (self && rowRef && pressed == ModalButton::GreenButton1) {
                self->OnClaimPressed(rowRef, rewards);
            }
        });
}

// Later claims are granted at once. The first one shows an explanation, and its grant waits for a
// button of that second modal. Row and rewards are taken by value because the callback outlives
// this call.
void BoardGameRewardsView::OnClaimPressed(Engine::Ref<BoardGameLootBoxRow> row, std::vector<RewardItem> rewards) {
    auto* app = UIHost::Get()->AppSaveFileMan();
    if (!app || !row) {
        return;
    }
    auto& flags = app->GetBoardGameSaveData().mQVFileData;
    if (flags.showedLootBoxClaimInfo) {
        ClaimLootbox(*row, rewards, true);
        return;
    }
    flags.showedLootBoxClaimInfo = true;
    SaveServices::RequestSaveAppData(false);
    Engine::Ref<BoardGameRewardsView> self = this;
    ModalBuilder builder;
    builder.Title("qv.ftue.lootboxclaimed.title", DataBase::BoardGame)
        .Description("qv.ftue.lootboxclaimed.desc", DataBase::BoardGame);
    if (auto sprite = UITemplateKit::LoadSprite(BoardGamePostcardArt::kFrame)) {
        builder.DisplayImage(std::move(sprite), false);
    }
    builder.GreenButton0(ButtonType::Default, "qv.ftue.lootboxclaimed.postcardbtn", "", DataBase::BoardGame)
        .GreenButton1(ButtonType::Default, "app.ok")
        .ModalCallback([self, row, rewards](ModalButton pressed) {
            if (!self || !row) {
                return;
            }
            if (pressed == ModalButton::GreenButton1) {
                self->ClaimLootbox(*row, rewards, true);
            } else if (pressed == ModalButton::GreenButton0 && self->ClaimLootbox(*row, rewards, false)) {
                // Reached only when the claim succeeded; a refused one stays on this page. This
                // route skips the refresh, since the gallery takes over.
                if (auto* container = self->Container()) {
                    container->SetView(BoardGameView::BoardGameSubView::Gallery);
                }
            }
        });
}

bool BoardGameRewardsView::ClaimLootbox(BoardGameLootBoxRow& row, const std::vector<RewardItem>& rewards,
                                        bool refresh) {
    auto* app = UIHost::Get()->AppSaveFileMan();
    if (!app) {
        return false;
    }
    const LootBoxTuning* current = CurrentTuning();
    const bool claimed =
        BoardGameLootBoxClaim::Grant(*app, row.lootBoxInfo, current, rewards, [app](const RewardItem& reward) {
            BoardGameRewardGrant::Give(*app, reward, AppView::BoardGame);
        });
    // The refresh does not depend on the outcome, so the rows match the save record after a
    // refused claim too.
    if (refresh) {
        RefreshUI();
    }
    return claimed;
}

// The rewards page and the gallery both return to the intro. The result is true even without a
// container above.
bool BoardGameRewardsView::OnGoBack() {
    if (auto* container = Container()) {
        container->SetView(BoardGameView::BoardGameSubView::Intro);
    }
    return true;
}

void BoardGameRewardsView::Shutdown() {
    if (!mStarted) {
        return;
    }
    mStarted = false;
    // Cancels a reveal that has not begun. Its cards are still marked New or GotAgain in the save
    // record, so the next opening reveals them.
    mFramesToReveal = -1;
    mRevealLeft = 0.0f;
    // A page left mid-reveal gives its input block back.
    ReleaseBlock();
    // The rows are destroyed here because the next Initialize builds them anew; keeping them would
    // show each set twice.
    for (auto& row : LootBoxRows) {
        if (row) {
            Engine::Object::Destroy(&row->gameObject());
        }
    }
    LootBoxRows.clear();
    mbInit = false;
    UIMenuViewWithBack::Shutdown();
}

} // namespace Talvorin
