/*
 * Plays the daily wheel screen, from laying out the prizes to showing the one that was won.
 * Initialize loads a wheel, draws it and wires the buttons; Spin gets its outcome from the wheel
 * manager before anything moves, so the animation merely acts out a settled result. Input, nav
 * bar, music and coin events are held back meanwhile, and given back either by the last step
 * together with EndSpin or by the kill handler, with mSequenceDone telling which of the two is
 * responsible. EndSpin, and Update when the countdown runs out, refresh the screen through
 * Shutdown followed by Initialize.
 */
#include "dailies/WheelView.h"

#include <cmath>
#include <iterator>

#include "core/app/UITemplateKit.h"
#include "core/localization/LocalizationManager.h"
#include "dailies/DailiesServices.h"
#include "dailies/DailiesText.h"
#include "dailies/NewContent.h"
#include "dailies/RewardDialog.h"
#include "dailies/TrinketCollection.h"
#include "dailies/TrinketUIState.h"
#include "engine/core/Object.h"
#include "engine/core/ReferenceVisitor.h"
#include "engine/core/ResetRegistry.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "foundation/Logger.h"
#include "runtime/Format.h"
#include "ui/CoinPurchaseData.h"
#include "ui/GameOverlay.h"
#include "ui/ModalBuilder.h"
#include "ui/NavBar.h"
#include "ui/PurchaseFlow.h"
#include "ui/SFXManager.h"
#include "ui/UIAssetPaths.h"
#include "ui/UIHost.h"
#include "ui/UIMenuGroup.h"

namespace Talvorin {

namespace {

// gotoTrinkets is static and outlives any one view, so a reset has to put it back to false
// explicitly.
const Engine::ResetRegistration kReset{"Talvorin::WheelView", [] { WheelView::gotoTrinkets = false; }};

constexpr float kPi = 3.14159265f;
constexpr const char* kOddsRows[] = {"app.trinketchancerow1", "app.trinketchancerow2", "app.trinketchancerow3",
                                     "app.trinketchancerow4", "app.trinketchancerow5", "app.trinketchancerow6",
                                     "app.trinketchancerow7"};

void SetShown(const Engine::Ref<Engine::Button>& button, bool shown) {
    if (button) {
        button->gameObject().SetActive(shown);
    }
}

void SetShown(const Engine::Ref<Engine::TextLabel>& label, bool shown) {
    if (label) {
        label->gameObject().SetActive(shown);
    }
}

// Switches the button group and the nav bar together, so the bar offers no way out while a spin
// has the buttons locked. Without a group the nav bar is still switched.
void SetInteractable(bool on, const Engine::Ref<Engine::CanvasGroup>& group) {
    if (group) {
        group->interactable = on;
    }
    if (auto* nav = UIMenuView::GetNavBar()) {
        nav->SetInteractable(on);
    }
}

} // namespace

// The slice icons and the open notice are references too, so they are visited along with the
// widgets; a new Ref field belongs in this list as well.
void WheelView::VisitReferences(Engine::ReferenceVisitor& visitor) {
    UIMenuViewWithBack::VisitReferences(visitor);
    visitor.Visit(spinButton, payButton, infoButton, trinketsButton, trinketView, buttons, timerLabel, timerText,
                  payButtonText, titleText, overlay, pie);
    visitor.Visit(icons);
    visitor.Visit(mNotice);
}

// Also runs as the second half of a refresh, so it resets what an earlier round left behind:
// listeners, slices and the dimmed overlay. Without a wheel manager it stops before any button is
// wired.
void WheelView::Initialize() {
    UIMenuViewWithBack::Initialize();
    spinning = false;
    auto* fortune = DailiesServices::Get().fortune;
    if (!fortune) {
        Logger::LogError("WheelView: no daily wheel manager");
        return;
    }
    DailiesServices::EnsureContent();
    // spinPrice ends up empty when the table or the product is missing. The button then reads "-"
    // and BuySpin refuses, so a missing price is never taken for zero.
    const auto* table = UIHost::Get()->CoinData();
    const auto* entry = table ? table->GetItemByProductID(DailyFortuneManager::kSpinPriceId) : nullptr;
    spinPrice = entry ? entry->GetPrice(1) : std::nullopt;
    if (payButtonText) {
        payButtonText->SetText(spinPrice ? std::to_string(*spinPrice) : std::string("-"));
    }
    // The wheel has to be loaded first, because BuildSlices reads its prizes and start slice from
    // currentWheel.
    currentWheel = fortune->LoadWheelData();
    BuildSlices();
    // A finished spin leaves the overlay active at alpha 0.86. Going back to zero also gives the
    // next fade its starting point.
    if (overlay) {
        Engine::Color c = overlay->color();
        c.a = 0;
        overlay->SetColor(c);
        overlay->gameObject().SetActive(false);
    }
    UpdateIntroInfo();
    if (infoButton) {
        infoButton->onClick.RemoveAllListeners();
        infoButton->onClick.AddListener([this] { ShowOdds(); });
    }
    if (trinketsButton) {
        trinketsButton->onClick.RemoveAllListeners();
        trinketsButton->onClick.AddListener([this] {
            UIHost::PlayButtonClick();
            ShowTrinkets();
        });
    }
    mbInit = true;
    UserNotifications();
}

void WheelView::ShowTrinkets() {
    if (auto* group = Parent(); group && trinketView) {
        group->SetActiveViewWithFade<UIMenuView>(trinketView.Get(), {}, std::nullopt);
    }
}

void WheelView::UserNotifications() {
    const auto& daily = DailiesServices::Get();
    // The seen marks are written when the notice is answered, not when it opens, so a refresh in
    // between could ask for it again; the open dialog blocks that. One already being destroyed
    // counts as closed.
    if (!daily.appSave || !daily.specialSceneData || (mNotice && !mNotice->gameObject().IsDestroyPending())) {
        return;
    }
    const TrinketCollection collection(*daily.appSave, *daily.specialSceneData, TrinketCollection::CurrentTuning());
    const char* title = nullptr;
    const char* body = nullptr;
    std::string_view answered;
    if (collection.ShowSellTrinketNotification()) {
        // The sell notice stands for both: the buy notice never follows it.
        NewContent::SetSeen(NewContent::kBuyTrinketNotif);
        title = "trinkets.selltrinketdialogtitle";
        body = "trinkets.selltrinketdialogbody";
        answered = NewContent::kSellTrinketNotif;
    } else if (collection.ShowBuyTrinketNotification()) {
        title = "trinkets.buytrinketsdialogtitle";
        body = "trinkets.buytrinketsdialogbodywheelview";
        answered = NewContent::kBuyTrinketNotif;
    } else {
        return;
    }
    // The dialog can outlive this view, so its callback holds a Ref and tests it before opening
    // the grid.
    Engine::Ref<WheelView> self = this;
    ModalBuilder notice;
    notice.Title(title)
        .Description(body)
        .PurpleButton0("rewarddialog.viewtrinket")
        .GreenButton0(ButtonType::Default, "app.ok")
        .ModalCallback([self, answered](ModalButton button) {
            NewContent::SetSeen(NewContent::kSpecialScenePopup);
            // Written before the grid opens, so the grid never shows the buy notice again.
            NewContent::SetSeen(answered);
            if (button == ModalButton::PurpleButton0 && self) {
                self->ShowTrinkets();
            }
        });
    mNotice = notice.Dialog();
}

// Lays the slices out clockwise on an unturned pie, then turns the whole pie to the start slice.
// Slice i is centred at 67.5 - 45 * i degrees, counted counterclockwise from the right: slice 0 at
// 67.5, slice 1 at 22.5, slice 2 at -22.5.
void WheelView::BuildSlices() {
    if (!pie) {
        return;
    }
    for (auto& icon : icons) {
        if (auto* o = icon.Get()) {
            Engine::Object::DestroyImmediate(o);
        }
    }
    icons.clear();
    const float w = pie->rect().width;
    pie->transform().SetLocalEulerAngles({0, 0, 0});
    for (int i = 0; i < kSliceCount && static_cast<std::size_t>(i) < currentWheel.prizes.size(); ++i) {
        const float a = 67.5f - kSliceDegrees * static_cast<float>(i);
        const float rad = a * kPi / 180.0f;
        // 0.41421357 is the tangent of 22.5 degrees, half a slice, so the icon size follows the
        // width of the wedge. For w = 400 the side is about 66 and the icon centre sits 110 from
        // the middle.
        const float side = w * 0.4f * 0.41421357f;
        auto* slice = UITemplateKit::Node("slice " + std::to_string(i), &pie->gameObject(), {side, side},
                                          {0.275f * w * std::cos(rad), 0.275f * w * std::sin(rad)});
        // Points the icon's top outward. The landing angle in Spin cancels this tilt, so the
        // winning icon ends upright.
        slice->transform().SetLocalEulerAngles({0, 0, a - 90.0f});
        const auto& prize = currentWheel.prizes[static_cast<std::size_t>(i)].rewardItem;
        UITemplateKit::AddImage(*slice, prize.wheelSprite);
        const std::string amount =
            prize.rewardType == RewardType::Trinket ? std::string() : std::to_string(prize.amount);
        UITemplateKit::AddLabel(*UITemplateKit::Node("text", slice, {side, side * 0.5f}, {0, -side * 0.6f}), amount,
                                side * 0.35f);
        icons.emplace_back(slice);
    }
    // A multiple of 45 degrees leaves the start slice centred at 67.5, so the top of the wheel
    // falls on the edge between two slices while it waits.
    pie->transform().SetLocalEulerAngles({0, 0, static_cast<float>(currentWheel.startSlice) * kSliceDegrees});
}

// Killing a spin that is still turning runs its kill handler, which returns input, music and coin
// events. ReleaseInput may follow it because a token already given back is 0.
void WheelView::Shutdown() {
    shouldUpdateTime = false;
    if (mSequence.IsActive()) {
        mSequence.Kill(false);
    }
    ReleaseInput();
    for (auto& icon : icons) {
        if (auto* o = icon.Get()) {
            Engine::Object::DestroyImmediate(o);
        }
    }
    icons.clear();
    for (auto* button : {spinButton.Get(), payButton.Get(), infoButton.Get(), trinketsButton.Get()}) {
        if (button) {
            button->onClick.RemoveAllListeners();
        }
    }
    mbInit = false;
    UIMenuViewWithBack::Shutdown();
}

// Chooses between the free and the paid layout. It runs again on each refresh, so both buttons
// lose their old listeners before one is wired; otherwise a click would start several spins or
// purchases.
void WheelView::UpdateIntroInfo() {
    auto* fortune = DailiesServices::Get().fortune;
    if (!fortune) {
        return;
    }
    if (spinButton) {
        spinButton->onClick.RemoveAllListeners();
    }
    if (payButton) {
        payButton->onClick.RemoveAllListeners();
    }
    const bool free = fortune->IsFreeSpinAvailable();
    SetShown(spinButton, free);
    SetShown(payButton, !free);
    SetShown(timerLabel, !free);
    SetShown(timerText, !free);
    if (titleText) {
        titleText->SetActive(free);
    }
    if (free && spinButton) {
        spinButton->onClick.AddListener([this] { FreeSpin(); });
    } else if (payButton) {
        payButton->onClick.AddListener([this] { BuySpin(); });
    }
    shouldUpdateTime = !free;
    if (shouldUpdateTime && timerText) {
        timerText->SetText(DailyFortuneManager::CountdownText(fortune->TimeTilNextFreeSession()));
    }
}

// Keeps the countdown current. At zero the screen is rebuilt as a whole, which swaps the buttons
// and loads the wheel anew. Spin clears shouldUpdateTime, so this cannot happen under a turning
// wheel.
void WheelView::Update() {
    if (!shouldUpdateTime || !mbInit) {
        return;
    }
    auto* fortune = DailiesServices::Get().fortune;
    if (!fortune) {
        return;
    }
    const auto left = fortune->TimeTilNextFreeSession();
    if (left.Ticks() > 0) {
        if (timerText) {
            timerText->SetText(DailyFortuneManager::CountdownText(left));
        }
    } else if (!spinning) {
        Shutdown();
        Initialize();
    }
}

void WheelView::ShowOdds() {
    UIHost::PlayButtonClick();
    // An alternating-row table of the seven odds lines, in the dialog's picture place.
    auto* panel = Engine::GameObject::Create("OddsTable");
    auto& rect = UITemplateKit::Rect(*panel);
    constexpr int kRows = static_cast<int>(std::size(kOddsRows));
    constexpr float kRowHeight = 44.0f;
    rect.SetSizeDelta({225, kRows * kRowHeight});
    for (int i = 0; i < kRows; ++i) {
        // The position given here is replaced below, once the row is anchored to the panel's top
        // edge and stretched to its width. Row centres then run from -22 for the first row to -286
        // for the seventh, inside a height of 308.
        auto* row = UITemplateKit::Node("row" + std::to_string(i + 1), panel, {225, kRowHeight},
                                        {0, (kRows / 2 - i) * kRowHeight});
        UITemplateKit::Rect(*row).SetAnchors({0, 1}, {1, 1});
        UITemplateKit::Rect(*row).SetSizeDelta({0, kRowHeight});
        UITemplateKit::Rect(*row).SetAnchoredPosition({0, -kRowHeight * (static_cast<float>(i) + 0.5f)});
        UITemplateKit::AddImage(*row, UIAssetPaths::kDialogPanel,
                                i % 2 ? Engine::Color(1, 1, 1, 0.08f) : Engine::Color(1, 1, 1, 0.18f),
                                UITemplateKit::ImageFit::Stretch);
        UITemplateKit::AddLabel(*UITemplateKit::Fill("text", row), DailiesText::Common(kOddsRows[i]), 24);
    }
    Engine::Ref<Engine::GameObject> table = panel;
    ModalBuilder()
        .Title("app.ratedialogtitle")
        .CustomPanel(&rect, 225)
        .Description("app.trinketchancedesc")
        .GreenButton0(ButtonType::Default, "app.ok")
        .ModalCallback([table](ModalButton) {
            if (auto* o = table.Get()) {
                Engine::Object::Destroy(o);
            }
        });
}

// Returns true in both cases, so a back press during a spin is swallowed instead of leaving the
// screen.
bool WheelView::OnGoBack() {
    if (spinning) {
        return true;
    }
    if (auto* group = Parent()) {
        group->SetActiveViewWithFade<UIMenuView>(group->GetDefaultView(), {}, std::nullopt);
    }
    return true;
}

void WheelView::FreeSpin() {
    UIHost::PlayButtonClick();
    Spin(true);
}

void WheelView::BuySpin() {
    UIHost::PlayButtonClick();
    if (!spinPrice) {
        Logger::LogError(std::string("WheelView: no price for ") + DailyFortuneManager::kSpinPriceId +
                         "; the spin is refused");
        return;
    }
    const std::int32_t price = *spinPrice;
    // The purchase finishes later through a callback, by which time the view may be gone; hence
    // the Ref and its test.
    Engine::Ref<WheelView> self = this;
    PurchaseFlow::Start(
        IAPItemType::Coins, price,
        [self] {
            if (self) {
                self->Spin(false);
            }
        },
        AppView::Wheel, Runtime::Format(DailiesText::Common("payconfirm.wheelspin"), price),
        DailyFortuneManager::kSpinPriceId, ItemType::Spin);
}

// Token 0 means no block is held. Clearing it after the release lets the sequence's last step, the
// kill handler and Shutdown all call this without releasing twice.
void WheelView::ReleaseInput() {
    if (inputToken != 0) {
        UIHost::Get()->RequestUnblockInput(inputToken);
        inputToken = 0;
    }
}

void WheelView::Spin(bool free) {
    auto* fortune = DailiesServices::Get().fortune;
    if (!fortune || spinning) {
        return;
    }
    std::optional<DailyFortuneManager::SpinOutcome> outcome;
    if (free) {
        outcome = fortune->SpinFree(currentWheel);
    } else if (spinPrice) {
        outcome = fortune->SpinAfterSpend(currentWheel, *spinPrice);
    }
    // With no outcome the spin did not take place, and nothing has been locked, muted or paused
    // yet, so there is nothing to undo.
    if (!outcome) {
        return;
    }
    spinning = true;
    shouldUpdateTime = false;
    SetInteractable(false, buttons);
    inputToken = UIHost::Get()->RequestBlockInput();
    if (auto* sound = SFXManager::Instance()) {
        bMusicMuteState = sound->MusicMute();
        sound->MuteMusic(true);
    }
    UIHost::Get()->PlaySFX("wheelSpin");
    if (auto* header = GameOverlay::Instance()) {
        header->PauseCoinEvents();
    }
    // The steps below run after this function has returned, so the prize is kept in a member. The
    // pie still shows the old wheel, which sliceIndex refers to, and must not be rebuilt before
    // the turn ends.
    reward = outcome->prize;
    currentWheel = outcome->nextWheel;

    Engine::Sequence sequence = Engine::Tweens::Sequence();
    if (pie) {
        auto& t = pie->transform();
        // The partial turn is dropped from the start angle before the target is added. From 90
        // degrees to slice 3 that gives 0 + 135 + 22.5 + 1440 = 1597.5, which is 157.5 past whole
        // turns and brings the slice's centre from -67.5 to 90, the top.
        const float from = t.localEulerAngles().z;
        // The landing slice's centre ends at the top of the wheel.
        const float to = from - std::fmod(from, 360.0f) + kSliceDegrees * static_cast<float>(outcome->sliceIndex) +
                         22.5f + 360.0f * kExtraRevolutions;
        sequence.Append(Engine::Tweens::To([&t] { return t.localEulerAngles().z; },
                                           [&t](float z) {
                                               t.SetLocalEulerAngles({0, 0, z});
                                           },
                                           to, kSpinDuration)
                            .SetEase(Engine::Ease::OutCubic));
    } else {
        // Without a pie the same time passes, so the later steps keep their timing.
        sequence.AppendInterval(kSpinDuration);
    }
    if (overlay) {
        overlay->gameObject().SetActive(true);
        sequence.Append(Engine::DOFade(*overlay, 0.86f, kOverlayFadeDuration));
    }
    Engine::Ref<WheelView> self = this;
    // With the overlay the sting plays at 4.3 seconds, after the turn and the fade, and the prize
    // dialog follows at 4.7.
    sequence.AppendCallback([] { UIHost::Get()->PlaySFX("gotRewardSting"); });
    sequence.AppendInterval(kRewardPopupDelay);
    sequence.AppendCallback([self] {
        if (!self) {
            return;
        }
        // Set before anything else, so that a later kill, such as the one from EndSpin's Shutdown,
        // does not undo the spin a second time.
        self->mSequenceDone = true;
        UIHost::Get()->PlaySFX("rewardSting");
        self->ReleaseInput();
        // When no dialog comes up there is no closing to wait for, so the spin is ended directly.
        if (!RewardDialog::Show(self->reward, [self] {
                if (self) {
                    self->EndSpin();
                }
            })) {
            self->EndSpin();
        }
    });
    // A sequence killed before its end (the screen left) undoes what it took all the same.
    sequence.OnKill([self] {
        if (!self || self->mSequenceDone) {
            return;
        }
        self->ReleaseInput();
        self->spinning = false;
        SetInteractable(true, self->buttons);
        if (auto* header = GameOverlay::Instance()) {
            header->ResumeCoinEvents();
        }
        self->RestoreMusic();
    });
    mSequenceDone = false;
    mSequence = sequence;
}

void WheelView::EndSpin() {
    spinning = false;
    SetInteractable(true, buttons);
    if (auto* header = GameOverlay::Instance()) {
        header->ResumeCoinEvents();
    }
    RestoreMusic();
    // Not on to the grid: a later visit there does not pulse the count as just added.
    TrinketUIState::Shared().justAdded = false;
    // If the screen was shut down while the prize was showing, mbInit is false and it must not be
    // built up again.
    if (mbInit) {
        Shutdown();
        Initialize();
    }
}

// Puts back the remembered state rather than unmuting, so music the player had already muted stays
// muted.
void WheelView::RestoreMusic() {
    if (auto* sound = SFXManager::Instance()) {
        sound->MuteMusic(bMusicMuteState);
    }
}

} // namespace Talvorin
