/*
 * Runs the dialog in which three opponents are chosen, by a roulette or by a paid hand pick. Show
 * builds it, Setup wires it, and StartSequence begins once the opening animation is over. Update
 * then drives the roulette and the extra picks, unless a purchase leads to SelectCharacter and
 * manual toggling. Both ways fill selectedCharacters with indexes into choices, which
 * ConfirmButtonCallback turns into characters. Shutdown detaches the callbacks and destroys the
 * dialog.
 */
#include "boardgame/BoardGameOpponentDialog.h"

#include <algorithm>
#include <utility>

#include "boardgame/BoardGameAvatarArt.h"
#include "boardgame/BoardGameDialogFactory.h"
#include "boardgame/BoardGamePageText.h"
#include "boardgame/BoardGamePlayer.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "foundation/Logger.h"
#include "runtime/Format.h"
#include "save/AppSaveFileManager.h"
#include "ui/CoinPurchaseData.h"
#include "ui/PurchaseFlow.h"
#include "ui/UIHost.h"

namespace Talvorin {

void BoardGameOpponentDialog::VisitReferences(Engine::ReferenceVisitor& visitor) {
    UIBaseAnimated::VisitReferences(visitor);
    visitor.Visit(confirmButton, paidButton, paidButtonText, textGroup);
    for (auto& choice : choices) {
        visitor.Visit(choice);
    }
}

// On null neither callback will be called, so the caller has to carry on by itself.
BoardGameOpponentDialog* BoardGameOpponentDialog::Show(Chosen onChosen, std::function<void()> onFinish) {
    auto* dialog = BoardGameDialogFactory::Make<BoardGameOpponentDialog>(kTemplatePath);
    if (!dialog) {
        return nullptr;
    }
    dialog->Setup(std::move(onChosen), std::move(onFinish), UIHost::Get()->CoinData());
    return dialog;
}

// Gives the gap to the next roulette pick as a share of the whole run. It grows from 0.04 at the
// start through 0.08 at half time to 0.20 at the end, so the border slows down.
float BoardGameOpponentDialog::Curve(float t) { return 0.04f + 0.16f * t * t; }

void BoardGameOpponentDialog::Setup(Chosen onChosen, std::function<void()> onFinish,
                                    const CoinPurchaseData* priceTable) {
    // Only the first call counts until Shutdown clears the flag; a second one would replace the
    // callbacks.
    if (mSetUp) {
        return;
    }
    mSetUp = true;
    mbInit = true;
    mButtonCallback = std::move(onChosen);
    mFinishCallback = std::move(onFinish);
    // A source set beforehand is kept, so the picks can be scripted. Its upper bound is exclusive.
    if (!randomRange) {
        randomRange = [](int min, int maxExclusive) { return Engine::Random::Range(min, maxExclusive); };
    }
    if (confirmButton) {
        confirmButton->onClick.RemoveAllListeners();
        confirmButton->onClick.AddListener([this] { ConfirmButtonCallback(); });
        confirmButton->SetInteractable(false);
    }
    for (std::size_t i = 0; i < choices.size(); ++i) {
        if (auto& choice = choices[i]) {
            choice->Reset();
            choice->SetSelectable(false);
            // The index ties a button to its avatar, and ConfirmButtonCallback uses the same index
            // to find the character.
            choice->SetAvatar(BoardGameAvatarArt::kOpponentAvatars[i]);
        }
    }
    if (textGroup) {
        textGroup->SetActive(false);
    }
    const auto* entry = priceTable ? priceTable->GetItemByProductID(kSelectNPCPriceId) : nullptr;
    mPrice = entry ? entry->GetPrice(1) : std::nullopt;
    if (paidButton) {
        paidButton->onClick.RemoveAllListeners();
        paidButton->onClick.AddListener([this] { PaidButtonCallback(); });
        paidButton->SetInteractable(false);
        // Without a price there is nothing to buy: the roulette alone chooses.
        paidButton->gameObject().SetActive(mPrice.has_value());
        if (!mPrice) {
            Logger::LogError(std::string("BoardGameOpponentDialog: no price for ") + kSelectNPCPriceId +
                             "; the hand pick is not offered");
        }
    }
    if (paidButtonText && mPrice) {
        paidButtonText->SetText(Runtime::Format(BoardGamePageText::BoardGame("qv.selectcharacter.button"), *mPrice));
    }
    Engine::Ref<BoardGameOpponentDialog> self = this;
    // Set before the call, so that a callback run at once finds it true. Shutdown clears it, so a
    // late callback does not start the roulette, and the Ref covers a dialog that is already gone.
    mWaitingForShow = true;
    ShowAnimated([self] {
        if (self && self->mWaitingForShow) {
            self->mWaitingForShow = false;
            self->StartSequence();
        }
    });
}

// With clock and threshold both at zero, the first Update makes a pick straight away. The paid
// button opens only now because its callback refuses while the state is None.
void BoardGameOpponentDialog::StartSequence() {
    rouletteState = RouletteState::Roulette;
    if (paidButton) {
        paidButton->SetInteractable(true);
    }
    selectedCharacters.clear();
    mClock = 0.0f;
    mThreshold = 0.0f;
    mPaused = false;
}

// Draws from a list of the indexes still allowed, so one draw is enough. With five choices and {1,
// 3} excluded, it picks among 0, 2 and 4. It returns -1 when nothing is left.
int BoardGameOpponentDialog::GetRandomNextPick(const std::set<int>& excluded) {
    std::vector<int> allowed;
    for (int i = 0; i < static_cast<int>(choices.size()); ++i) {
        if (!excluded.contains(i)) {
            allowed.push_back(i);
        }
    }
    if (allowed.empty()) {
        return -1;
    }
    return allowed[static_cast<std::size_t>(randomRange(0, static_cast<int>(allowed.size())))];
}

// With clearOthers there is one border that jumps about, as in the roulette; without it, borders
// add up as further opponents are picked.
void BoardGameOpponentDialog::SetNewPick(int index, bool clearOthers) {
    for (int i = 0; i < static_cast<int>(choices.size()); ++i) {
        if (auto& choice = choices[static_cast<std::size_t>(i)]) {
            if (i == index) {
                choice->SetBorder(true);
            } else if (clearOthers) {
                choice->SetBorder(false);
            }
        }
    }
}

void BoardGameOpponentDialog::SetAllDimmedValuesTo(bool dimmed) {
    for (auto& choice : choices) {
        if (choice) {
            choice->SetDimmed(dimmed);
        }
    }
}

void BoardGameOpponentDialog::SetAllDimmedExcept(const std::set<int>& keep) {
    for (int i = 0; i < static_cast<int>(choices.size()); ++i) {
        if (auto& choice = choices[static_cast<std::size_t>(i)]) {
            choice->SetDimmed(!keep.contains(i));
        }
    }
}

void BoardGameOpponentDialog::CheckConfirmButton() {
    if (confirmButton) {
        confirmButton->SetInteractable(selectedCharacters.size() > 2);
    }
}

void BoardGameOpponentDialog::Update() {
    // The clock stands still during a purchase, so the roulette resumes where it stopped.
    if (mPaused || mClosing) {
        return;
    }
    const float dt = Engine::Time::DeltaTime();
    switch (rouletteState) {
    case RouletteState::Roulette: {
        mClock += dt;
        const float t = std::min(mClock / kRouletteSeconds, 1.0f);
        if (t >= mThreshold) {
            // The gap depends on the current t and is added to the old threshold, not to t. At t =
            // 0.90 with a threshold of 0.88, the built-in curve gives about 0.17 and a new
            // threshold near 1.05.
            mThreshold += curve ? curve(t) : Curve(t);
            // No further pick would fit into the run, so the roulette ends here and the opponent
            // picked last stays chosen.
            if (mThreshold > 1.0f) {
                PickOtherCharacters();
                return;
            }
            // The current pick is excluded so that the border moves to another choice; the set is
            // then replaced and holds just one index.
            const int pick = GetRandomNextPick(selectedCharacters);
            selectedCharacters = {pick};
            SetNewPick(pick, true);
        }
        // Needed when a long frame jumps to the end: from a threshold of 0.5, t = 1 adds only
        // 0.20, which does not pass 1, so the test above lets one more pick through.
        if (t >= 1.0f) {
            PickOtherCharacters();
        }
        break;
    }
    case RouletteState::PickOthers:
        mClock += dt;
        while (mStillNeeded > 0 && mClock >= kPickOthersPause) {
            // Subtracting the pause, not clearing the clock, lets a long frame make up the picks
            // it has missed.
            mClock -= kPickOthersPause;
            --mStillNeeded;
            const int pick = GetRandomNextPick(selectedCharacters);
            // There are no choices left to draw from, so waiting longer would not help.
            if (pick < 0) {
                mStillNeeded = 0;
                break;
            }
            selectedCharacters.insert(pick);
            SetNewPick(pick, false);
            if (selectedCharacters.size() > 3) {
                Logger::LogError("PickOtherCharacters() We picked too many others:" +
                                 std::to_string(selectedCharacters.size()) + " Needed:3");
            }
            // The rest are dimmed only when the trio is complete, so until then nothing gives away
            // that the picking is over.
            if (selectedCharacters.size() == 3) {
                SetAllDimmedExcept(selectedCharacters);
            }
            CheckConfirmButton();
        }
        if (mStillNeeded == 0) {
            BloopDeBleep();
        }
        break;
    case RouletteState::HighlightPicked:
    case RouletteState::None: break;
    }
}

void BoardGameOpponentDialog::PickOtherCharacters() {
    rouletteState = RouletteState::PickOthers;
    // The roulette normally leaves one opponent, so 3 - 1 = 2 are still needed. A negative count
    // is logged and then raised to zero.
    const int needed = 3 - static_cast<int>(selectedCharacters.size());
    if (needed < 0) {
        Logger::LogError("PickOtherCharacters() Roulette picked too many:" + std::to_string(selectedCharacters.size()) +
                         " Needed:" + std::to_string(needed));
    }
    mStillNeeded = std::max(needed, 0);
    // Starting from zero puts a full pause before the first extra pick.
    mClock = 0.0f;
    CheckConfirmButton();
}

// Update does nothing in this state; the picks stand until they are confirmed or replaced by a
// paid hand pick.
void BoardGameOpponentDialog::BloopDeBleep() { rouletteState = RouletteState::HighlightPicked; }

void BoardGameOpponentDialog::PaidButtonCallback() {
    // The None state covers both the time before the roulette starts and the time after the hand
    // pick was bought.
    if (!mPrice || rouletteState == RouletteState::None) {
        return;
    }
    UIHost::PlayButtonClick();
    auto* wallet = UIHost::Get()->AppSaveFileMan();
    if (!wallet || wallet->Coins() < *mPrice) {
        // The spending flow refuses without a word; the roulette goes on.
        Logger::LogWarning("BoardGameOpponentDialog: too few coins for the hand pick");
        return;
    }
    // Set only after the coin check, so a refusal leaves the roulette running.
    mPaused = true;
    Engine::Ref<BoardGameOpponentDialog> self = this;
    // The purchase flow may answer after the dialog is gone, so both callbacks test a Ref instead
    // of using a bare this.
    auto resume = [self] {
        if (self) {
            self->mPaused = false;
        }
    };
    PurchaseFlow::Start(
        IAPItemType::Coins, *mPrice,
        [self] {
            if (self) {
                self->SelectCharacter();
            }
        },
        AppView::BoardGame, Runtime::Format(BoardGamePageText::BoardGame("payconfirm.selectnpc"), *mPrice),
        kSelectNPCItemId, ItemType::SelectNPC, resume);
}

void BoardGameOpponentDialog::SelectCharacter() {
    // None keeps Update idle and blocks a second purchase. The roulette's picks are discarded, so
    // confirming is disabled again until three opponents are chosen by hand.
    rouletteState = RouletteState::None;
    mPaused = false;
    selectedCharacters.clear();
    for (int i = 0; i < static_cast<int>(choices.size()); ++i) {
        if (auto& choice = choices[static_cast<std::size_t>(i)]) {
            choice->Reset();
            choice->SetSelectable(true);
            choice->OnTap([this, i] {
                UIHost::PlayButtonClick();
                ToggleManualPick(i);
            });
        }
    }
    CheckConfirmButton();
    if (paidButton) {
        paidButton->gameObject().SetActive(false);
    }
    if (textGroup) {
        textGroup->SetActive(true);
    }
}

// The first pick dims the whole row and then lights the chosen one; releasing the last pick lights
// the row again. In between, only the tapped choice changes.
void BoardGameOpponentDialog::ToggleManualPick(int index) {
    auto& choice = choices[static_cast<std::size_t>(index)];
    if (!choice) {
        return;
    }
    if (!selectedCharacters.contains(index)) {
        // The toggle group takes at most three.
        if (selectedCharacters.size() >= 3) {
            return;
        }
        if (selectedCharacters.empty()) {
            SetAllDimmedValuesTo(true);
        }
        choice->SetGlow(true);
        choice->SetDimmed(false);
        selectedCharacters.insert(index);
    } else {
        choice->SetGlow(false);
        choice->SetDimmed(true);
        selectedCharacters.erase(index);
        if (selectedCharacters.empty()) {
            SetAllDimmedValuesTo(false);
        }
    }
    CheckConfirmButton();
}

// The back action stands for confirming, and gives null until three opponents are chosen, so the
// dialog cannot be left without a selection that way.
Engine::Button* BoardGameOpponentDialog::GetBackButton() {
    return confirmButton && confirmButton->interactable() ? confirmButton.Get() : nullptr;
}

void BoardGameOpponentDialog::ConfirmButtonCallback() {
    if (mClosing || selectedCharacters.size() < 3) {
        return;
    }
    // Set before the callback runs, so a second tap cannot report the choice twice. It also stops
    // Update.
    mClosing = true;
    UIHost::PlayButtonClick();
    rouletteState = RouletteState::None;
    if (mButtonCallback) {
        if (selectedCharacters.size() > 3) {
            Logger::LogError("ConfirmButtonCallback() SelectedCharacters count is wrong. Correcting:" +
                             std::to_string(selectedCharacters.size()));
        }
        std::vector<BoardGameCharacter> characters;
        // The set is sorted, so the characters arrive in index order and not in the order of
        // picking: picks 4, 0, 2 are handed over as 0, 2, 4.
        for (int index : selectedCharacters) {
            characters.push_back(
                BoardGamePlayer::Avatar2NPC(BoardGameAvatarArt::kOpponentAvatars[static_cast<std::size_t>(index)]));
        }
        if (characters.size() != 3) {
            Logger::LogError("Expected QVNPC count is wrong:" + std::to_string(characters.size()));
        }
        // Called before the closing starts, because Shutdown empties the callback.
        mButtonCallback(characters);
    }
    ShutDownAnimated({});
}

void BoardGameOpponentDialog::Shutdown() {
    // Runs once for each Setup; a repeated call finds the flag cleared and does not finish twice.
    if (!mSetUp) {
        return;
    }
    mSetUp = false;
    mWaitingForShow = false;
    rouletteState = RouletteState::None;
    // Moved out first, so the member is already empty when Destroy receives the callback.
    auto finish = std::exchange(mFinishCallback, {});
    mButtonCallback = {};
    BoardGameAvatarToggleButton::ResetAll(choices);
    BoardGameDialogFactory::Destroy(*this, std::move(finish), {confirmButton.Get(), paidButton.Get()});
}

} // namespace Talvorin
