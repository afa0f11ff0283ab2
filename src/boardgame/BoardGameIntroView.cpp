/*
 * Runs the landing page: it shows the remaining plays as hearts, spends one when a game starts,
 * and sells a new set when none is left. Start leads from StartGame either straight to PlayGame,
 * or through OfferExtraPlays, BuyExtraPlays and RefillHearts to it; SpendPlay then books the play
 * and opens the game page. The refill and the spend share one animation sequence and one input
 * block, so each kills the old sequence before building its own. Callbacks hold a Ref to the page
 * and test it, since the page may be gone when they run.
 */
#include "boardgame/BoardGameIntroView.h"

#include <algorithm>
#include <string>
#include <utility>

#include "boardgame/BoardGameAvatarDialog.h"
#include "boardgame/BoardGameSound.h"
#include "boardgame/BoardGameView.h"
#include "core/analytics/AnalyticsSystem.h"
#include "core/analytics/GotRewardEvent.h"
#include "core/app/UITemplateKit.h"
#include "core/localization/LocalizationManager.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "foundation/Logger.h"
#include "runtime/Format.h"
#include "save/AppSaveFileManager.h"
#include "save/BoardGameDailyPlays.h"
#include "save/SaveServices.h"
#include "ui/CoinPurchaseData.h"
#include "ui/MessageBox.h"
#include "ui/ModalBuilder.h"
#include "ui/NameDialog.h"
#include "ui/PurchaseFlow.h"
#include "ui/UIAssetPaths.h"
#include "ui/UIHost.h"

namespace Talvorin {

namespace {

// Falls back to the key itself when there is no localization manager, so the caller still has a
// text to show.
std::string CommonText(std::string_view key) {
    auto* loc = LocalizationManager::Instance();
    return loc ? loc->GetText(key) : std::string(key);
}

} // namespace

void BoardGameIntroView::VisitReferences(Engine::ReferenceVisitor& visitor) {
    UIMenuViewWithBack::VisitReferences(visitor);
    // Only the four references set up with the page are visited; mAvatarDialog is filled at run
    // time and is not among them.
    visitor.Visit(heartHolder, StartGameBtn, RewardViewBtn, GalleryBtn);
}

// May be null when no board game view is found above this page, so callers test the result.
BoardGameView* BoardGameIntroView::Container() const { return BoardGameView::Above(gameObject()); }

void BoardGameIntroView::Initialize() {
    // A second call without a Shutdown between would add the button listeners again, and one press
    // would then act twice.
    if (mStarted) {
        return;
    }
    mStarted = true;
    UIMenuViewWithBack::Initialize();
    EnableInteractable(true);
    BoardGameSound::Music(BoardGameData::Audio::Intro);
    if (StartGameBtn) {
        StartGameBtn->onClick.AddListener([this] { StartGame(); });
    }
    auto* container = Container();
    auto page = [this, container](const Engine::Ref<Engine::Button>& button, BoardGameView::BoardGameSubView sub) {
        if (!button) {
            return;
        }
        // A page this build lacks shows no button for it.
        const bool present = container && container->GetView(sub);
        button->gameObject().SetActive(present);
        if (present) {
            button->onClick.AddListener([container, sub] {
                UIHost::PlayButtonClick();
                container->SetView(sub);
            });
        }
    };
    page(RewardViewBtn, BoardGameView::BoardGameSubView::Reward);
    page(GalleryBtn, BoardGameView::BoardGameSubView::Gallery);
    AskForNameIfMissing();
    DisplayGameLives();
}

// Every path ends in the avatar check: at once when name and pronouns are both set, from the
// dialog's callback when either is missing, or straight away when the dialog cannot open.
void BoardGameIntroView::AskForNameIfMissing() {
    auto* app = UIHost::Get()->AppSaveFileMan();
    if (!app) {
        return;
    }
    if (!app->PlayerName().empty() && app->PronounSet() != PronounSet::None) {
        CheckAvatarValid();
        return;
    }
    Engine::Ref<BoardGameIntroView> self = this;
    if (!MessageBox::ShowNameDialog(app->PlayerName(), app->PronounSet(), {}, [self](NameDialog&) {
            if (self) {
                self->CheckAvatarValid();
            }
        })) {
        Logger::LogError("BoardGameIntroView: the name dialog could not be opened");
        CheckAvatarValid();
    }
}

void BoardGameIntroView::CheckAvatarValid() {
    auto* app = UIHost::Get()->AppSaveFileMan();
    // The page may be started again while its dialog is still open; one dialog is enough.
    if (app && app->GetBoardGameSaveData().mAvatarId == BoardGameAvatarType::None && !mAvatarDialog) {
        mAvatarDialog = BoardGameAvatarDialog::UpdateAvatar({}, true);
    }
}

void BoardGameIntroView::Shutdown() {
    if (!mStarted) {
        return;
    }
    mStarted = false;
    // The listeners capture this page or its container, so they are removed here; Initialize adds
    // them anew.
    for (auto* button : {StartGameBtn.Get(), RewardViewBtn.Get(), GalleryBtn.Get()}) {
        if (button) {
            button->onClick.RemoveAllListeners();
        }
    }
    // The sequence moves the heart objects, so it is killed before they are destroyed.
    // UnblockInput then lets go of a block still held, and does nothing if the kill callback
    // already did.
    mHeartAnimation.Kill();
    UnblockInput();
    ClearHeartCointainers();
    UIMenuViewWithBack::Shutdown();
}

bool BoardGameIntroView::OnGoBack() {
    if (auto* container = Container()) {
        return container->Back();
    }
    return false;
}

void BoardGameIntroView::EnableInteractable(bool enable) {
    for (auto* button : {StartGameBtn.Get(), RewardViewBtn.Get(), GalleryBtn.Get()}) {
        if (button) {
            button->SetInteractable(enable);
        }
    }
}

void BoardGameIntroView::ClearHeartCointainers() {
    if (!heartHolder) {
        return;
    }
    // The loop relies on DestroyImmediate taking the child out at once; with a delayed destroy the
    // count would not fall and the loop would not end.
    while (heartHolder->childCount() > 0) {
        Engine::Object::DestroyImmediate(heartHolder->children().back());
    }
}

void BoardGameIntroView::DisplayGameLives() {
    mHeartAnimation.Kill();
    ClearHeartCointainers();
    auto* app = UIHost::Get()->AppSaveFileMan();
    if (!app || !heartHolder) {
        return;
    }
    // Runs before the count is read, so the hearts show the plays after this update.
    BoardGameDailyPlays::UpdateBoardGameExtraPlays(*app);
    const int total = app->Tuning().NumBoardGamePlays;
    const int remain = app->GetBoardGameSaveData().mNumPlaysRemain;
    // One heart per play of a full set, filled from the left: with a total of 5 and 2 remaining,
    // hearts 0 and 1 are full and the other three show only the empty picture. More plays than the
    // total fill every heart and add none.
    for (int i = 0; i < total; ++i) {
        auto* heart = UITemplateKit::Node("Heart", heartHolder.Get(), {150, 150});
        UITemplateKit::PreferredSize(*heart, 150, 150);
        UITemplateKit::AddImage(*heart, UIAssetPaths::kToggleOff);
        auto* full = UITemplateKit::Node("tokenFull", heart, {150, 150});
        UITemplateKit::AddImage(*full, UIAssetPaths::kIconHeart);
        full->SetActive(i < remain);
    }
}

int BoardGameIntroView::FilledHearts() const {
    int filled = 0;
    if (heartHolder) {
        for (auto* heart : heartHolder->children()) {
            // The name must match the child made in DisplayGameLives; RefillHearts and PlayGame
            // look it up too.
            auto* full = heart->FindChild("tokenFull");
            filled += full && full->activeSelf() ? 1 : 0;
        }
    }
    return filled;
}

void BoardGameIntroView::StartGame() {
    // Disabled at once so that a second press cannot start a second run. Each way out that does
    // not open the game has to enable the buttons again.
    EnableInteractable(false);
    auto* app = UIHost::Get()->AppSaveFileMan();
    if (!app) {
        EnableInteractable(true);
        return;
    }
    if (app->GetBoardGameSaveData().mNumPlaysRemain > 0) {
        PlayGame();
    } else {
        UIHost::PlayButtonClick();
        OfferExtraPlays();
    }
}

void BoardGameIntroView::OfferExtraPlays() {
    const auto* table = UIHost::Get()->CoinData();
    const auto* entry = table ? table->GetItemByProductID(kExtraPlaysPriceId) : nullptr;
    // Stays empty when the table, the entry or its price is missing, and the offer then has only
    // the cancel button.
    const std::optional<std::int32_t> price = entry ? entry->GetPrice(1) : std::nullopt;
    Engine::Ref<BoardGameIntroView> self = this;
    ModalBuilder builder;
    builder.Title("outoftokens.title").Description("outoftokens.desc");
    // Without a price there is nothing to buy: only the way back.
    if (price) {
        builder.GreenButton0(ButtonType::CoinIcon, "outoftokens.buy", std::to_string(*price));
    } else {
        Logger::LogError(std::string("BoardGameIntroView: no price for ") + kExtraPlaysPriceId +
                         "; the extra plays are not offered");
    }
    builder.RedButton0("app.cancel").ModalCallback([self, price](ModalButton pressed) {
        if (!self) {
            return;
        }
        // The price is tested again because it is read through the optional. Any other answer,
        // cancel included, gives the buttons back.
        if (pressed == ModalButton::GreenButton0 && price) {
            self->BuyExtraPlays(*price);
        } else {
            self->EnableInteractable(true);
        }
    });
}

void BoardGameIntroView::BuyExtraPlays(std::int32_t price) {
    auto* app = UIHost::Get()->AppSaveFileMan();
    if (!app) {
        EnableInteractable(true);
        return;
    }
    // The number of plays named in the confirmation text; RefillHearts reads the same tuning value
    // when it adds them.
    const std::int32_t plays = app->Tuning().NumBoardGamePlays;
    Engine::Ref<BoardGameIntroView> self = this;
    // Handed to the purchase flow as its last callback, apart from the success callback, which
    // refills the hearts instead.
    auto enable = [self] {
        if (self) {
            self->EnableInteractable(true);
        }
    };
    PurchaseFlow::Start(
        IAPItemType::Coins, price,
        [self] {
            if (self) {
                self->RefillHearts();
            }
        },
        AppView::BoardGame, Runtime::Format(CommonText("payconfirm.boardgame"), plays, price), kExtraPlaysItemId,
        ItemType::ExtraPlays, enable);
}

void BoardGameIntroView::BlockInput() {
    // A value below 0 means no block is held. Asking only then keeps it to one block at a time, so
    // a single UnblockInput is enough.
    if (mInputBlock < 0) {
        mInputBlock = UIHost::Get()->RequestBlockInput();
    }
}

void BoardGameIntroView::UnblockInput() {
    if (mInputBlock >= 0) {
        // The member is set to -1 before the request is made, so a repeated or nested call finds
        // nothing to release.
        UIHost::Get()->RequestUnblockInput(std::exchange(mInputBlock, -1));
    }
}

void BoardGameIntroView::RefillHearts() {
    auto* app = UIHost::Get()->AppSaveFileMan();
    if (!app) {
        EnableInteractable(true);
        return;
    }
    BlockInput();
    const std::int32_t plays = app->Tuning().NumBoardGamePlays;
    // The plays are added before the animation starts, so closing the page during it does not lose
    // them.
    app->GetBoardGameSaveData().AddNumPlays(plays, plays);
    mHeartAnimation.Kill();
    mHeartAnimation = Engine::Tweens::Sequence();
    const float punch = kTokenPunchAnimSize;
    if (heartHolder) {
        for (auto* heart : heartHolder->children()) {
            Engine::Ref<Engine::GameObject> full = heart->FindChild("tokenFull");
            // The hearts follow one another: each takes a 0.3 second punch, is filled, then waits
            // 0.25 seconds, so five hearts take 2.75 seconds.
            mHeartAnimation.Append(
                Engine::DOPunchScale(heart->transform(), {punch, punch, punch}, kRefillPunchSeconds));
            mHeartAnimation.AppendCallback([full] {
                UIHost::Get()->PlaySFX("liferefill");
                if (full) {
                    full->SetActive(true);
                    if (auto* image = full->GetComponent<Engine::Image>()) {
                        auto color = image->color();
                        // PlayGame fades this same picture to 0, so the alpha is restored as well
                        // as the object being shown.
                        color.a = 1.0f;
                        image->SetColor(color);
                    }
                }
            });
            mHeartAnimation.AppendInterval(kRefillPause);
        }
    }
    Engine::Ref<BoardGameIntroView> self = this;
    mHeartAnimation.SetTarget(&gameObject());
    mHeartAnimation.OnComplete([self] {
        if (self) {
            self->UnblockInput();
            // The refill goes straight on to the game, so one of the plays just bought is spent
            // without another press.
            self->PlayGame();
        }
    });
    // Cut short (the page closed or rebuilt): the plays stay bought, the input comes back.
    mHeartAnimation.OnKill([self] {
        if (self) {
            self->UnblockInput();
        }
    });
}

void BoardGameIntroView::PlayGame() {
    auto* app = UIHost::Get()->AppSaveFileMan();
    auto* container = Container();
    // The play is spent only when the play page can take it, so no play is lost to a build
    // without one.
    if (!app || !container || !container->GetView(BoardGameView::BoardGameSubView::Game)) {
        Logger::LogWarning("BoardGameIntroView: the play page is not in this build; no play spent");
        EnableInteractable(true);
        return;
    }
    mHeartAnimation.Kill(); // before the block: a refill cut short lets go of its own
    BlockInput();
    mHeartAnimation = Engine::Tweens::Sequence();
    const int remain = app->GetBoardGameSaveData().mNumPlaysRemain;
    const int count = heartHolder ? heartHolder->childCount() : 0;
    // The rightmost filled heart: 3 plays and 5 hearts give index 2. Taking the smaller number
    // keeps the index inside the row when there are more plays than hearts, as 7 plays and 5
    // hearts give index 4. Without plays or hearts it is -1 and no heart is animated.
    const int index = std::min(remain, count) - 1;
    if (index >= 0) {
        auto* heart = heartHolder->children()[static_cast<std::size_t>(index)];
        const float punch = kTokenPunchAnimSize;
        mHeartAnimation.Insert(0, Engine::DOPunchScale(heart->transform(), {punch, punch, 0}, kSpendPunchSeconds));
        UIHost::Get()->PlaySFX("lifeuse");
        auto* full = heart->FindChild("tokenFull");
        if (auto* image = full ? full->GetComponent<Engine::Image>() : nullptr) {
            // Appended after the 0.5 second punch, the 0.3 second fade ends the sequence at 0.8
            // seconds.
            mHeartAnimation.Append(Engine::DOFade(*image, 0.0f, kSpendFadeSeconds));
        }
    }
    Engine::Ref<BoardGameIntroView> self = this;
    mHeartAnimation.SetTarget(&gameObject());
    mHeartAnimation.OnComplete([self] {
        if (self) {
            self->SpendPlay();
        }
    });
    // Cut short before the spend: the play is kept and the page usable again.
    mHeartAnimation.OnKill([self] {
        // The block tells whether the spend is still pending: SpendPlay releases it, so a kill
        // after that leaves the page alone.
        if (self && self->mInputBlock >= 0) {
            self->UnblockInput();
            self->EnableInteractable(true);
        }
    });
}

// Runs once the spend animation is complete. The play is taken off and the save requested before
// the game page opens.
void BoardGameIntroView::SpendPlay() {
    auto* app = UIHost::Get()->AppSaveFileMan();
    auto* container = Container();
    if (!app || !container) {
        UnblockInput();
        EnableInteractable(true);
        return;
    }
    GotRewardEvent event(kPlayContentId, ItemType::QVSession, 1, 1, CurrencyType::ExtraPlays, app->Coins(),
                         AppView::BoardGame);
    AnalyticsSystem::RecordEvent(event);
    app->GetBoardGameSaveData().AddNumPlays(-1, app->Tuning().NumBoardGamePlays);
    SaveServices::RequestSaveAppData(false);
    // Released before DisplayGameLives, which kills the sequence; its kill callback then finds no
    // block and does nothing.
    UnblockInput();
    DisplayGameLives();
    EnableInteractable(true);
    // Last, so this page has its hearts rebuilt and its buttons enabled before the container
    // changes view.
    container->SetView(BoardGameView::BoardGameSubView::Game);
}

} // namespace Talvorin
