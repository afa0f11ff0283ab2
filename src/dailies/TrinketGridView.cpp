/*
 * Shows the trinket grid and the scene list, and plays the animations for unlocking a scene and
 * for selling trinkets. DisplaySceneButtons is the centre: it clears everything and rebuilds it
 * from the save record, and it runs again after each dialog that may have changed something. The
 * record is changed before any animation starts, so the sequences only present a result that
 * already stands. The sequences share mSequence and mHold: the hold blocks input and may mute the
 * music, and it must be given back whether a sequence finishes, is killed or outlives the view.
 */
#include "dailies/TrinketGridView.h"

#include <algorithm>
#include <optional>

#include "core/app/UITemplateKit.h"
#include "dailies/DailiesRandom.h"
#include "dailies/DailiesServices.h"
#include "dailies/DailiesText.h"
#include "dailies/NewContent.h"
#include "dailies/RedeemEffects.h"
#include "dailies/RewardDialog.h"
#include "dailies/SpecialSceneButton.h"
#include "dailies/TrinketCollection.h"
#include "dailies/TrinketUIState.h"
#include "engine/core/Object.h"
#include "engine/core/ReferenceVisitor.h"
#include "engine/core/Templates.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/world/ParticleSystem.h"
#include "runtime/Format.h"
#include "save/AppSaveFileManager.h"
#include "ui/ModalBuilder.h"
#include "ui/SFXManager.h"
#include "ui/UIAssetPaths.h"
#include "ui/UIHost.h"
#include "ui/UIMenuGroup.h"

namespace Talvorin {

void TrinketGridView::VisitReferences(Engine::ReferenceVisitor& visitor) {
    UIMenuViewWithBack::VisitReferences(visitor);
    visitor.Visit(grid, sceneList, specialText, ExchangeBtnBox, exchangeBtn, wheelView);
    visitor.Visit(mMade, mButtons, mCounts);
}

void TrinketGridView::Initialize() {
    UIMenuViewWithBack::Initialize();
    // Must come before the display, which draws nothing while the save or the scene data is
    // absent.
    DailiesServices::EnsureContent();
    DisplaySceneButtons();
    mbInit = true;
}

void TrinketGridView::Shutdown() {
    Clear();
    if (exchangeBtn) {
        // The listener holds a plain pointer to this view, so it has to go before the view shuts
        // down.
        exchangeBtn->onClick.RemoveAllListeners();
    }
    mbInit = false;
    UIMenuViewWithBack::Shutdown();
}

bool TrinketGridView::OnGoBack() {
    if (auto* group = Parent(); group && wheelView) {
        group->SetActiveViewWithFade<UIMenuView>(wheelView.Get(), {}, std::nullopt);
    }
    // Reports the back action as handled even when there is no group or wheel view to switch to.
    return true;
}

// Removes everything a display has made. The order matters: the sequence is killed while its
// buttons still exist, the fireworks go back to their buttons, and only then are the buttons
// destroyed.
void TrinketGridView::Clear() {
    // Its kill hands the input and the music back.
    mSequence.Kill();
    // Gives back a hold that the kill did not cover. If it has already been released, this does
    // nothing more.
    EndSequence();
    // A holder that is away playing would survive its button. Returned to it first, it is
    // destroyed along with the button.
    ReturnFireworks(mFireworks);
    mFireworks.clear();
    mButtons.clear();
    mCounts.clear();
    for (auto& made : mMade) {
        if (auto* o = made.Get()) {
            Engine::Object::DestroyImmediate(o);
        }
    }
    mMade.clear();
}

// Rebuilds the grid, the scene list, the line of text and the exchange button, and unlocks the
// next scene on the way when its requirement is met. Merely showing this view can therefore spend
// trinkets.
void TrinketGridView::DisplaySceneButtons() {
    Clear();
    // The button outlives a display, so the old listener is removed first; otherwise each rebuild
    // would add one and a single tap would open several dialogs.
    if (exchangeBtn) {
        exchangeBtn->onClick.RemoveAllListeners();
    }
    const auto& daily = DailiesServices::Get();
    if (!daily.appSave || !daily.specialSceneData || !grid || !sceneList) {
        return;
    }
    auto& appSave = *daily.appSave;
    const auto& data = *daily.specialSceneData;
    TrinketCollection collection(appSave, data, TrinketCollection::CurrentTuning());

    const auto target = collection.Target();
    // With no scene to aim for, -1 tells ShowBadge to compare the count with nothing.
    const std::int32_t targetCount = target ? data.unlockData[*target].trinketCount : -1;
    float longestBadge = 0;
    // Trinkets, four to a row.
    for (std::size_t i = 0; i < data.trinkets.size(); ++i) {
        const auto& trinket = data.trinkets[i];
        const bool seen = appSave.IsTrinketSeen(trinket.id);
        // Columns and rows are 220 apart: i = 5 is column 1 of row 1, so x = -110 and y = -320.
        const float x = -330.0f + 220.0f * static_cast<float>(i % 4);
        const float y = -100.0f - 220.0f * static_cast<float>(i / 4);
        auto* button = UITemplateKit::Node("trinket " + trinket.id, grid.Get(), {180, 180}, {x, y});
        UITemplateKit::Anchor(UITemplateKit::Rect(*button), {0.5f, 1}, {0.5f, 0.5f});
        // Set again because the anchor has just moved to the top centre of the grid, and the
        // position is measured from there.
        UITemplateKit::Rect(*button).SetAnchoredPosition({x, y});
        // A trinket the player has not seen is tinted black, so only its outline shows.
        UITemplateKit::AddImage(*button, trinket.sprite, seen ? Engine::Color::White() : Engine::Color(0, 0, 0, 1));
        button->AddComponent<Engine::Button>().onClick.AddListener([this, i] { OpenTrinket(i); });
        // Taken also for a silhouette, so a stale state never animates a later display.
        const auto state = TrinketUIState::Take(trinket.id);
        // Silhouettes get an empty entry too, which keeps mCounts, mButtons and mFireworks aligned
        // with the catalogue: one index serves all of them.
        mCounts.emplace_back();
        if (seen) {
            longestBadge = std::max(longestBadge, ShowBadge(*button, collection.CatalogueCount(i), targetCount, state));
            // ShowBadge has just made this child; its node name must stay "count" for the lookup
            // to work.
            mCounts.back() = button->FindChild("count")->GetComponent<Engine::TextLabel>();
        }
        auto* holder = UITemplateKit::Node("particles", button, {10, 10});
        RedeemEffects::AddFireworks(*holder);
        mFireworks.push_back({&holder->transform(), button});
        mMade.emplace_back(button);
        mButtons.emplace_back(button);
    }
    // The next animation starts at three quarters of the longest badge sequence, so a 2 second one
    // gives a delay of 1.5. Without badge animation the delay is zero.
    mAnimDelay = 0.75f * longestBadge;

    // Scenes: the first locked one unlocks here when its requirement is met and no scene is new.
    std::optional<std::size_t> unlocked;
    std::vector<std::size_t> shaken;
    // Read before the payment, because the button being unlocked still shows what the player held
    // when the requirement was met.
    const std::int32_t heldBefore = collection.CatalogueTotal();
    if (target && collection.CanUnlockScene(data.unlockData[*target])) {
        // Collects each trinket held, not just those the payment will take from, so the whole
        // collection shakes during the unlock.
        for (std::size_t i = 0; i < data.trinkets.size(); ++i) {
            if (collection.CatalogueCount(i) > 0) {
                shaken.push_back(i);
            }
        }
        // Paid and saved before anything animates: a sequence cut short never pays twice or not at all.
        if (collection.UnlockTarget()) {
            unlocked = target;
        }
    }
    const auto& saved = appSave.SpecialScenes();
    // Asked again after a possible unlock: the scene just unlocked is still new, so there is no
    // next target for now.
    const auto nowTarget = collection.Target();
    std::string line;
    bool anyNew = false;
    SpecialSceneButton* unlockedButton = nullptr;
    for (std::size_t i = 0; i < data.unlockData.size(); ++i) {
        const auto& entry = data.unlockData[i];
        const bool byCount = entry.unlockType == UnlockType::UnlockByCount;
        auto* object = Engine::Templates::Instantiate(SpecialSceneButton::kTemplatePath, sceneList.Get());
        auto* button = object ? object->GetComponent<SpecialSceneButton>() : nullptr;
        if (!button) {
            continue;
        }
        object->SetName("scene " + entry.id);
        UITemplateKit::Rect(*object).SetAnchoredPosition({0, 120.0f - 140.0f * static_cast<float>(i)});
        mMade.emplace_back(object);
        if (button->text) {
            button->text->SetText(entry.title);
        }
        // An entry unlocking now shows locked until its sequence burns the lock away.
        if (i < saved.size() && unlocked != i) {
            if (saved[i].mNew) {
                anyNew = true;
                line = Runtime::Format(
                    DailiesText::Common(byCount ? "trinkets.youcollectedcount" : "trinkets.youcollected"),
                    entry.trinketCount);
                button->SetUnlockedNew(entry);
            } else {
                button->SetUnlockedViewed(entry);
            }
            continue;
        }
        // Dims only the locked scenes beyond the next one: with entry 1 next, entry 2 is dimmed.
        // While an unlock is pending or a scene is new there is no target, and nothing is dimmed.
        const bool dimmed = unlocked != i && nowTarget && *nowTarget != i;
        const bool countShown =
            byCount &&
            (unlocked == i || (nowTarget && data.unlockData[*nowTarget].unlockType == UnlockType::UnlockByCount));
        if (countShown) {
            // The scene being unlocked shows the count from before the payment, for instance
            // "12/10"; any other scene shows what is left now.
            const std::int32_t held = unlocked == i ? heldBefore : collection.CatalogueTotal();
            button->SetLockedByCountText(std::to_string(held) + "/" + std::to_string(entry.trinketCount), dimmed);
        } else {
            button->SetLockedByCountText(
                Runtime::Format(DailiesText::Common("trinkets.totalneeded"), entry.trinketCount), dimmed);
        }
        if (unlocked == i) {
            unlockedButton = button;
        }
    }
    // A new scene's own line takes precedence; the hint about what to collect next appears only
    // when no scene is waiting to be viewed.
    if (!anyNew && nowTarget) {
        const auto& next = data.unlockData[*nowTarget];
        line = Runtime::Format(DailiesText::Common(next.unlockType == UnlockType::UnlockByCount
                                                       ? "trinkets.collectallcount"
                                                       : "trinkets.collectall"),
                               next.trinketCount);
    }
    const bool exchangeOpen = collection.AllScenesUnlocked() && !saved.empty() && !saved.back().mNew;
    if (ExchangeBtnBox) {
        ExchangeBtnBox->SetActive(exchangeOpen);
    }
    if (exchangeOpen && exchangeBtn) {
        exchangeBtn->onClick.AddListener([this] { ExchangeCoins(); });
        // The exchange offer takes the place of the text, and the empty line switches the label
        // off below.
        line.clear();
    }
    if (exchangeOpen && Engine::PlayerPrefs::GetInt(NewContent::kSellTrinketNotif, 0) != 1) {
        ShowSellNotice();
    }
    if (specialText) {
        specialText->SetText(line);
        specialText->gameObject().SetActive(!line.empty());
    }
    // Started only after the list and the text are complete, since the sequence fades out the
    // current line and puts its own in its place.
    if (unlockedButton) {
        const auto& entry = data.unlockData[*unlocked];
        DoUnlockSequence(*unlockedButton, entry,
                         Runtime::Format(DailiesText::Common("trinkets.youcollected"), entry.trinketCount), shaken,
                         mAnimDelay);
    }
    // ShowBuyNotice gives way if the unlock above has just started.
    if (collection.ShowBuyTrinketNotification()) {
        ShowBuyNotice(mAnimDelay);
    }
}

// Draws the count badge and starts its animation if something about the trinket has changed.
// Returns the length of that animation, or zero when there is none, so the caller can time what
// follows.
float TrinketGridView::ShowBadge(Engine::GameObject& button, std::int32_t count, std::int32_t targetCount,
                                 const TrinketUIState& state) {
    if (state.brandNew) {
        UITemplateKit::AddImage(*UITemplateKit::Node("highlight", &button, {50, 50}, {70, 70}),
                                UIAssetPaths::kAlertDot);
    }
    // Made before the backing and the number so that it lies behind both. It stays hidden until
    // the callback in the sequence turns it on.
    auto* glow = UITemplateKit::Node("badgeGlow", &button, {110, 110}, {60, -60});
    UITemplateKit::AddImage(*glow, UIAssetPaths::kAlertDot, Engine::Color(1, 0.85f, 0.4f, 0.8f));
    glow->SetActive(false);
    // A target of -1 never counts as reached. Otherwise equality is enough: 5 held against 5
    // needed gets the highlighted badge.
    const bool meets = state.justMetRequirement || (targetCount >= 0 && count >= targetCount);
    auto* backing = UITemplateKit::Node("badgeBacking", &button, {90, 70}, {60, -60});
    UITemplateKit::AddImage(*backing, meets ? badgeMeetsRequirement : badgeNormal);
    auto* label = UITemplateKit::Node("count", &button, {80, 60}, {60, -60});
    auto& countText = UITemplateKit::AddLabel(*label, std::to_string(count), 44);
    countText.SetColor(meets ? meetsRequirementColor : normalCountColor);
    if (meets) {
        countText.SetColorGradient(meetsRequirementGradient);
    }
    if (!state.justAdded && !state.justMetRequirement) {
        return 0;
    }
    // Ends with the button: the grid's set-ups destroy the buttons they made.
    auto sequence = Engine::Tweens::Sequence();
    sequence.SetTarget(&button).SetDelay(kBadgeDelay).SetEase(Engine::Ease::OutQuad);
    if (state.justAdded) {
        // The pulses are appended, so they play one after another in the order of the data; the
        // glow pulses follow when both kinds apply.
        for (const auto& pulse : countPulseData) {
            sequence.Append(
                Engine::DOPunchScale(label->transform(), {pulse.size, pulse.size, 0}, pulse.duration, 1, 1));
        }
    }
    if (state.justMetRequirement) {
        // Held as a reference that can be tested, since the callback runs later and the glow may
        // be gone by then.
        Engine::Ref<Engine::GameObject> glowRef = glow;
        sequence.AppendCallback([glowRef] {
            UIHost::Get()->PlaySFX("trinketBadgeGlow");
            if (glowRef) {
                glowRef->SetActive(true);
            }
        });
        for (const auto& pulse : glowPulseData) {
            sequence.Append(Engine::DOPunchScale(glow->transform(), {pulse.size, pulse.size, 0}, pulse.duration, 1, 1));
        }
    }
    return sequence.Duration();
}

// Opens the exchange dialog. It appears even with too few trinkets, but its sell button is then
// disabled. After a sale the path leads through the shaking trinkets to a result dialog and from
// there to a fresh display.
void TrinketGridView::ExchangeCoins() {
    UIHost::PlayButtonClick();
    const auto& daily = DailiesServices::Get();
    if (!daily.appSave || !daily.specialSceneData) {
        return;
    }
    const auto& tuning = TrinketCollection::CurrentTuning();
    TrinketCollection collection(*daily.appSave, *daily.specialSceneData, tuning);
    // The callbacks can run after the view has gone, so each tests this reference before touching
    // it.
    Engine::Ref<TrinketGridView> self = this;
    ModalBuilder()
        .Title("trinkets.exchangedialogtitle")
        .DescriptionUnlocalized(Runtime::Format(DailiesText::Common("trinkets.exchangedialogbody"),
                                                tuning.coinExchangeAmt, tuning.sellTrinketThreshold,
                                                collection.CatalogueTotal()))
        .GreenButton0(ButtonType::Default, "trinkets.exchangedialogsellbtn", "", DataBase::Common,
                      collection.CanExchange())
        .RedButton0("app.done")
        .ModalCallback([self](ModalButton button) {
            if (button != ModalButton::GreenButton0 || !self) {
                return;
            }
            // Services and tuning are fetched again when the player answers, as they may have
            // changed while the dialog was open. Exchange then repeats its own check.
            const auto& d = DailiesServices::Get();
            if (!d.appSave || !d.specialSceneData) {
                return;
            }
            const auto& t = TrinketCollection::CurrentTuning();
            // Trinkets and coins change hands together at once; the sequence only shows it.
            const auto taken = TrinketCollection(*d.appSave, *d.specialSceneData, t).Exchange();
            if (!taken) {
                return;
            }
            // Copied so that the result dialog reports the amounts of this sale, even if the
            // tuning changes during the animation.
            const std::int32_t coins = t.coinExchangeAmt;
            const std::int32_t sold = t.sellTrinketThreshold;
            self->ExchangeSequence(*taken, [self, coins, sold] {
                ModalBuilder()
                    .TitleUnlocalized(Runtime::Format(DailiesText::Common("trinkets.exchangeresulttitle"), coins))
                    .DisplayImage(self->coinButtonImage, true)
                    .DescriptionUnlocalized(
                        Runtime::Format(DailiesText::Common("trinkets.exchangeresultbody"), coins, sold))
                    .GreenButton0(ButtonType::Default, "app.ok")
                    .ModalCallback([self](ModalButton) {
                        if (self) {
                            // The rebuild waits until the result dialog closes, so the grid is not
                            // replaced beneath it.
                            self->DisplaySceneButtons();
                        }
                    });
            });
        });
}

// Writes the saved count onto one badge without rebuilding the grid. Silhouettes have no label and
// are passed over.
void TrinketGridView::RefreshCount(std::size_t catalogueIndex) {
    const auto& daily = DailiesServices::Get();
    if (catalogueIndex >= mCounts.size() || !daily.appSave || !daily.specialSceneData) {
        return;
    }
    if (auto* label = mCounts[catalogueIndex].Get()) {
        const TrinketCollection collection(*daily.appSave, *daily.specialSceneData, TrinketCollection::CurrentTuning());
        label->SetText(std::to_string(collection.CatalogueCount(catalogueIndex)));
    }
}

void TrinketGridView::OpenTrinket(std::size_t catalogueIndex) {
    const auto* data = DailiesServices::Get().specialSceneData;
    if (!data || catalogueIndex >= data->trinkets.size()) {
        return;
    }
    UIHost::PlayButtonClick();
    Engine::Ref<TrinketGridView> self = this;
    RewardDialog::Show(data->trinkets[catalogueIndex], {}, {}, true, [self] {
        // Outside the test on the view: opening a trinket settles the notice even if the grid has
        // gone meanwhile.
        NewContent::SetSeen(NewContent::kBuyTrinketNotif);
        if (self) {
            self->DisplaySceneButtons();
        }
    });
}

// Gives back the input and the music exactly once. Setting the token to -1 marks the hold as
// spent, so the several paths that release it can all call this without checking.
void TrinketGridView::SequenceHold::Release() {
    if (token < 0) {
        return;
    }
    UIHost::Get()->RequestUnblockInput(token);
    token = -1;
    // Restores the earlier setting instead of simply unmuting, so music the player had switched
    // off stays off.
    if (auto* sound = SFXManager::Instance(); sound && restoreMusic) {
        sound->MuteMusic(musicMuteState);
    }
}

// Takes the hold for a sequence. A call while one is running keeps the existing hold, so input is
// not blocked twice with only one release to follow.
void TrinketGridView::BeginSequence(bool muteMusic) {
    if (IsSequenceRunning()) {
        return;
    }
    // Shared, because the sequence's kill callback keeps a copy and can release it after the view
    // has dropped its own.
    mHold = std::make_shared<SequenceHold>();
    mHold->token = UIHost::Get()->RequestBlockInput();
    if (auto* sound = SFXManager::Instance(); sound && muteMusic) {
        // Must be read before muting, or the saved state would be the muted one.
        mHold->musicMuteState = sound->MusicMute();
        mHold->restoreMusic = true;
        sound->MuteMusic(true);
    }
}

void TrinketGridView::EndSequence() {
    if (mHold) {
        mHold->Release();
        mHold.reset();
    }
}

// Adds one shake with sound and fireworks for each listed trinket, started at fixed steps: 0, one
// delay, two delays. A shake longer than the step overlaps the next one.
void TrinketGridView::AppendShakes(Engine::Sequence& sequence, const std::vector<std::size_t>& catalogueIndices) {
    Engine::Ref<TrinketGridView> self = this;
    float at = 0;
    for (const auto index : catalogueIndices) {
        // A trinket without a button is left out and uses up no time step.
        auto* button = index < mButtons.size() ? mButtons[index].Get() : nullptr;
        if (!button) {
            continue;
        }
        sequence.InsertCallback(at, [self, index] {
            auto& random = DailiesRandom::Instance().Wheel();
            const int flash = random.Range(1, 3);
            UIHost::Get()->PlaySFX("flash" + std::to_string(flash));
            if (self && index < self->mFireworks.size()) {
                if (auto* holder = self->mFireworks[index].holder.Get()) {
                    RedeemEffects::LaunchFireworks(*holder, holder->gameObject().GetComponent<Engine::ParticleSystem>(),
                                                   random.Range(self->fireworkCountMin, self->fireworkCountMax));
                }
            }
        });
        // The number changes only when the shake ends, so the player sees it drop trinket by
        // trinket although the save already holds the final counts.
        sequence.Insert(at, Engine::DOShakePosition(button->transform(), trinketShakeDuration,
                                                    {trinketShakeStrength, trinketShakeStrength, 0}, 10, 90, true)
                                .OnComplete([self, index] {
                                    if (self) {
                                        self->RefreshCount(index);
                                    }
                                }));
        at += trinketShakeDelay;
    }
}

// Plays the unlock of a scene that is already paid for and saved: shakes and text fade together,
// then the lock burns away, then the text and the glow appear.
void TrinketGridView::DoUnlockSequence(SpecialSceneButton& sceneButton, const SpecialSceneUnlockData& entry,
                                       const std::string& line, const std::vector<std::size_t>& shaken,
                                       float addDelay) {
    // Must come first, because the kill callback below copies mHold and dereferences it without a
    // test.
    BeginSequence();
    sceneButton.PrepareForSequence();
    Engine::Ref<TrinketGridView> self = this;
    Engine::Ref<SpecialSceneButton> button = &sceneButton;

    auto sequence = Engine::Tweens::Sequence();
    // Waits for the badge animation as well, so the two do not compete for attention.
    sequence.SetDelay(sequenceStartDelay + addDelay);
    auto shakes = Engine::Tweens::Sequence();
    AppendShakes(shakes, shaken);
    // Placed at time 0 next to the text fade; steps appended later start after the longer of the
    // two.
    sequence.Insert(0, shakes);
    if (auto* text = specialText.Get()) {
        // The new line is put in once the old one has faded out, so the change itself is not seen.
        // The step after the reveal fades it back in.
        sequence.Insert(0, Engine::DOFade(*text, 0, unlockTextFadeOutDuration).OnComplete([self, line] {
            if (self && self->specialText) {
                self->specialText->SetText(line);
                self->specialText->gameObject().SetActive(true);
            }
        }));
    }
    sequence.AppendCallback([] { UIHost::Get()->PlaySFX("burn"); });
    sequence.Append(sceneButton.DoReveal(buttonRevealDuration, buttonShakeStrength));
    sequence.AppendCallback([] { UIHost::Get()->PlaySFX("harp"); });
    if (auto* text = specialText.Get()) {
        sequence.Append(Engine::DOFade(*text, 1, glowFadeInDuration));
        if (sceneButton.glowImage) {
            // Joined so that the glow rises together with the text. Without a text label the glow
            // is appended as a step of its own.
            sequence.Join(Engine::DOFade(*sceneButton.glowImage, 1, glowFadeInDuration));
        }
    } else if (sceneButton.glowImage) {
        sequence.Append(Engine::DOFade(*sceneButton.glowImage, 1, glowFadeInDuration));
    }
    // Ended or cut short, the scene stands unlocked and new (the glow gives way to the
    // highlight), and the screen gets its input, music and fireworks back.
    sequence.OnKill([self, button, entry, hold = mHold, fireworks = mFireworks] {
        hold->Release();
        ReturnFireworks(fireworks);
        if (auto* b = button.Get()) {
            b->SetUnlockedNew(entry);
        }
        if (!self) {
            return;
        }
        // Cut short mid-fade, the line would stay invisible on later displays.
        if (auto* text = self->specialText.Get()) {
            auto color = text->color();
            color.a = 1;
            text->SetColor(color);
        }
        // A kill may skip shakes that had not yet finished, so all numbers are brought up to date
        // here.
        for (std::size_t i = 0; i < self->mCounts.size(); ++i) {
            self->RefreshCount(i);
        }
        self->EndSequence();
    });
    // Kept so that Clear and ExchangeSequence can stop it.
    mSequence = sequence;
}

// Puts each fireworks holder back under its button. It works on the list passed in, not on the
// member, because the kill callbacks bring their own copy.
void TrinketGridView::ReturnFireworks(const std::vector<Fireworks>& fireworks) {
    for (const auto& f : fireworks) {
        auto* holder = f.holder.Get();
        if (!holder) {
            continue;
        }
        if (auto* button = f.button.Get()) {
            RedeemEffects::ReturnFireworks(*holder, button->transform());
        } else {
            // Without its button the holder has no home to return to and would stay behind in the
            // scene, so it is destroyed.
            Engine::Object::DestroyImmediate(&holder->gameObject());
        }
    }
}

// Shakes the trinkets that were sold and then calls tweenCb. The sale is already complete, so a
// cut-short sequence loses only the animation and the result dialog.
void TrinketGridView::ExchangeSequence(const std::vector<std::size_t>& catalogueIndices,
                                       std::function<void()> tweenCb) {
    // The old sequence is stopped before the new hold is taken. The other way round, its kill
    // callback would end the hold that belongs to the new one.
    mSequence.Kill();
    BeginSequence();
    Engine::Ref<TrinketGridView> self = this;
    auto sequence = Engine::Tweens::Sequence();
    AppendShakes(sequence, catalogueIndices);
    sequence.AppendCallback([self, cb = std::move(tweenCb)] {
        if (!self) {
            return;
        }
        // Input is given back before the callback opens its dialog, which would otherwise appear
        // while input is still blocked.
        self->EndSequence();
        if (cb) {
            cb();
        }
    });
    sequence.OnKill([self, hold = mHold, fireworks = mFireworks] {
        hold->Release();
        ReturnFireworks(fireworks);
        if (!self) {
            return;
        }
        for (std::size_t i = 0; i < self->mCounts.size(); ++i) {
            self->RefreshCount(i);
        }
        self->EndSequence();
    });
    mSequence = sequence;
}

void TrinketGridView::ShowSellNotice() {
    // Written at once: leaving before answering never brings it back.
    NewContent::SetSeen(NewContent::kSellTrinketNotif);
    ModalBuilder()
        .Title("trinkets.selltrinketdialogtitle")
        .DisplayImage(coinButtonImage, true)
        .Description("trinkets.selltrinketdialogbody")
        .GreenButton0(ButtonType::Default, "app.ok");
}

// Shows the buy hint once the badge animations have had their time. Input is blocked during the
// wait, but the music plays on.
void TrinketGridView::ShowBuyNotice(float delay) {
    if (IsSequenceRunning()) {
        return; // an unlock runs; the notice waits for a later display
    }
    BeginSequence(false);
    Engine::Ref<TrinketGridView> self = this;
    auto wait = Engine::Tweens::Sequence();
    wait.AppendInterval(delay);
    wait.AppendCallback([self] {
        if (!self) {
            return;
        }
        // Releases the input first so that the player can answer the dialog.
        self->EndSequence();
        ModalBuilder()
            .Title("trinkets.buytrinketsdialogtitle")
            .Description("trinkets.buytrinketdialogbodygridview")
            .GreenButton0(ButtonType::Default, "app.ok")
            .ModalCallback([](ModalButton) { NewContent::SetSeen(NewContent::kBuyTrinketNotif); });
    });
    // Leaving during the wait kills the sequence before its callback runs, so the input has to be
    // released here too.
    wait.OnKill([hold = mHold] { hold->Release(); });
    mSequence = wait;
}

} // namespace Talvorin
