#include "dailies/TrinketGridView.h"

#include <algorithm>
#include <optional>

#include "core/app/ApplicationManager.h"
#include "core/app/UITemplateKit.h"
#include "dailies/DailiesEffectAssets.h"
#include "dailies/DailiesRandom.h"
#include "dailies/DailiesServices.h"
#include "dailies/DailiesText.h"
#include "dailies/NewContent.h"
#include "dailies/RedeemEffects.h"
#include "dailies/RewardDialog.h"
#include "dailies/TrinketCollection.h"
#include "dailies/TrinketUIState.h"
#include "dailies/WheelView.h"
#include "engine/core/Object.h"
#include "engine/core/ReferenceVisitor.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Material.h"
#include "engine/world/ParticleSystem.h"
#include "runtime/Format.h"
#include "save/AppSaveFileManager.h"
#include "save/SaveServices.h"
#include "story/SceneWrapper.h"
#include "ui/GameOverlay.h"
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
    DailiesServices::EnsureContent();
    DisplaySceneButtons();
    mbInit = true;
}

void TrinketGridView::Shutdown() {
    Clear();
    if (exchangeBtn) {
        exchangeBtn->onClick.RemoveAllListeners();
    }
    mbInit = false;
    UIMenuViewWithBack::Shutdown();
}

bool TrinketGridView::OnGoBack() {
    if (auto* group = Parent(); group && wheelView) {
        group->SetActiveViewWithFade<UIMenuView>(wheelView.Get(), {}, std::nullopt);
    }
    return true;
}

void TrinketGridView::Clear() {
    // Its kill hands the input and the music back.
    mSequence.Kill();
    EndSequence();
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

void TrinketGridView::DisplaySceneButtons() {
    Clear();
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
    const std::int32_t targetCount = target ? data.unlockData[*target].trinketCount : -1;
    float longestBadge = 0;
    // Trinkets, four to a row.
    for (std::size_t i = 0; i < data.trinkets.size(); ++i) {
        const auto& trinket = data.trinkets[i];
        const bool seen = appSave.IsTrinketSeen(trinket.id);
        const float x = -330.0f + 220.0f * static_cast<float>(i % 4);
        const float y = -100.0f - 220.0f * static_cast<float>(i / 4);
        auto* button = UITemplateKit::Node("trinket " + trinket.id, grid.Get(), {180, 180}, {x, y});
        UITemplateKit::Anchor(UITemplateKit::Rect(*button), {0.5f, 1}, {0.5f, 0.5f});
        UITemplateKit::Rect(*button).SetAnchoredPosition({x, y});
        UITemplateKit::AddImage(*button, trinket.sprite, seen ? Engine::Color::White() : Engine::Color(0, 0, 0, 1));
        button->AddComponent<Engine::Button>().onClick.AddListener([this, i] { OpenTrinket(i); });
        // Taken also for a silhouette, so a stale state never animates a later display.
        const auto state = TrinketUIState::Take(trinket.id);
        mCounts.emplace_back();
        if (seen) {
            longestBadge = std::max(longestBadge, ShowBadge(*button, collection.CatalogueCount(i), targetCount, state));
            mCounts.back() = button->FindChild("count")->GetComponent<Engine::TextLabel>();
        }
        auto* holder = UITemplateKit::Node("particles", button, {10, 10});
        RedeemEffects::AddFireworks(*holder);
        mFireworks.push_back({&holder->transform(), button});
        mMade.emplace_back(button);
        mButtons.emplace_back(button);
    }
    mAnimDelay = 0.75f * longestBadge;

    // Scenes: the first locked one unlocks here when its requirement is met and no scene is new.
    std::optional<std::size_t> unlocked;
    std::vector<std::size_t> shaken;
    const std::int32_t heldBefore = collection.CatalogueTotal();
    if (target && collection.CanUnlockScene(data.unlockData[*target])) {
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
    const auto nowTarget = collection.Target();
    std::string line;
    bool anyNew = false;
    Engine::GameObject* unlockedButton = nullptr;
    for (std::size_t i = 0; i < data.unlockData.size(); ++i) {
        const auto& entry = data.unlockData[i];
        const bool byCount = entry.unlockType == UnlockType::UnlockByCount;
        // An entry unlocking now shows locked until its sequence dissolves the lock.
        const bool shownLocked = i >= saved.size() || unlocked == i;
        const bool countShown =
            byCount &&
            (unlocked == i || (nowTarget && data.unlockData[*nowTarget].unlockType == UnlockType::UnlockByCount));
        if (i < saved.size() && saved[i].mNew) {
            anyNew = true;
            line =
                Runtime::Format(DailiesText::Common(byCount ? "trinkets.youcollectedcount" : "trinkets.youcollected"),
                                entry.trinketCount);
        }
        std::string caption;
        if (countShown) {
            const std::int32_t held = unlocked == i ? heldBefore : collection.CatalogueTotal();
            caption = std::to_string(held) + "/" + std::to_string(entry.trinketCount);
        } else {
            caption = Runtime::Format(DailiesText::Common("trinkets.totalneeded"), entry.trinketCount);
        }
        auto* button = UITemplateKit::Node("scene " + entry.id, sceneList.Get(), {900, 120},
                                           {0, 120.0f - 140.0f * static_cast<float>(i)});
        const bool dimmed = i >= saved.size() && nowTarget && *nowTarget != i;
        UITemplateKit::AddImage(*button, UIAssetPaths::kTabButton,
                                dimmed ? Engine::Color(0.5f, 0.5f, 0.5f) : Engine::Color::White());
        auto& title = UITemplateKit::AddLabel(*UITemplateKit::Fill("text", button), entry.title, 44);
        title.gameObject().SetActive(!shownLocked || unlocked == i);
        if (unlocked == i) {
            auto color = title.color();
            color.a = 0;
            title.SetColor(color);
        }
        if (shownLocked) {
            AddLock(*button, caption, dimmed);
        }
        if (i < saved.size()) {
            auto& tap = button->AddComponent<Engine::Button>();
            const std::string id = entry.id;
            const std::string scene = entry.scene;
            const bool isNew = saved[i].mNew;
            const bool isLast = i + 1 == data.unlockData.size();
            const std::int32_t next = data.GetNextSpecialSceneIndex(id);
            tap.onClick.AddListener([id, scene, isNew, isLast, next] {
                UIHost::PlayButtonClick();
                if (isNew && !isLast) {
                    NewContent::SetAvailable(NewContent::kSpecialScenePopup, next);
                } else if (isLast) {
                    NewContent::SetSceneIndex(next);
                }
                if (auto* wallet = DailiesServices::Get().appSave; wallet && !wallet->IsSpecialSceneViewed(id)) {
                    wallet->SetSpecialSceneViewed(id);
                    SaveServices::RequestSaveAppData(false);
                }
                if (auto* overlay = UIHost::GameOverlayUI()) {
                    overlay->ToggleHeader(true, true);
                }
                UIHost::SetBackButtonInteractable(true, nullptr);
                // Back from the scene, the wheel's group opens on this grid again.
                WheelView::gotoTrinkets = true;
                SceneWrapper wrapper;
                wrapper.mName = scene;
                if (auto* app = ApplicationManager::Instance()) {
                    app->LoadScene(wrapper.NameWithPath());
                }
            });
        }
        if (unlocked == i) {
            unlockedButton = button;
        }
        mMade.emplace_back(button);
    }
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
        line.clear();
    }
    if (specialText) {
        specialText->SetText(line);
        specialText->gameObject().SetActive(!line.empty());
    }
    if (unlockedButton) {
        const auto& entry = data.unlockData[*unlocked];
        DoUnlockSequence(*unlockedButton,
                         Runtime::Format(DailiesText::Common("trinkets.youcollected"), entry.trinketCount), shaken,
                         mAnimDelay);
    }
    if (collection.ShowBuyTrinketNotification()) {
        ShowBuyNotice(mAnimDelay);
    }
}

float TrinketGridView::ShowBadge(Engine::GameObject& button, std::int32_t count, std::int32_t targetCount,
                                 const TrinketUIState& state) {
    if (state.brandNew) {
        UITemplateKit::AddImage(*UITemplateKit::Node("highlight", &button, {50, 50}, {70, 70}),
                                UIAssetPaths::kAlertDot);
    }
    auto* glow = UITemplateKit::Node("badgeGlow", &button, {110, 110}, {60, -60});
    UITemplateKit::AddImage(*glow, UIAssetPaths::kAlertDot, Engine::Color(1, 0.85f, 0.4f, 0.8f));
    glow->SetActive(false);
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
        for (const auto& pulse : countPulseData) {
            sequence.Append(
                Engine::DOPunchScale(label->transform(), {pulse.size, pulse.size, 0}, pulse.duration, 1, 1));
        }
    }
    if (state.justMetRequirement) {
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

void TrinketGridView::ExchangeCoins() {
    UIHost::PlayButtonClick();
    const auto& daily = DailiesServices::Get();
    if (!daily.appSave || !daily.specialSceneData) {
        return;
    }
    const auto& tuning = TrinketCollection::CurrentTuning();
    TrinketCollection collection(*daily.appSave, *daily.specialSceneData, tuning);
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
            const std::int32_t coins = t.coinExchangeAmt;
            const std::int32_t sold = t.sellTrinketThreshold;
            self->ExchangeSequence(*taken, [self, coins, sold] {
                ModalBuilder()
                    .TitleUnlocalized(Runtime::Format(DailiesText::Common("trinkets.exchangeresulttitle"), coins))
                    .DescriptionUnlocalized(
                        Runtime::Format(DailiesText::Common("trinkets.exchangeresultbody"), coins, sold))
                    .GreenButton0(ButtonType::Default, "app.ok")
                    .ModalCallback([self](ModalButton) {
                        if (self) {
                            self->DisplaySceneButtons();
                        }
                    });
            });
        });
}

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
        NewContent::SetSeen(NewContent::kBuyTrinketNotif);
        if (self) {
            self->DisplaySceneButtons();
        }
    });
}

void TrinketGridView::SequenceHold::Release() {
    if (token < 0) {
        return;
    }
    UIHost::Get()->RequestUnblockInput(token);
    token = -1;
    if (auto* sound = SFXManager::Instance(); sound && restoreMusic) {
        sound->MuteMusic(musicMuteState);
    }
}

void TrinketGridView::BeginSequence(bool muteMusic) {
    if (IsSequenceRunning()) {
        return;
    }
    mHold = std::make_shared<SequenceHold>();
    mHold->token = UIHost::Get()->RequestBlockInput();
    if (auto* sound = SFXManager::Instance(); sound && muteMusic) {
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

void TrinketGridView::AppendShakes(Engine::Sequence& sequence, const std::vector<std::size_t>& catalogueIndices) {
    Engine::Ref<TrinketGridView> self = this;
    float at = 0;
    for (const auto index : catalogueIndices) {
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

void TrinketGridView::AddLock(Engine::GameObject& sceneButton, const std::string& caption, bool dimmed) {
    const float shade = dimmed ? 0.5f : 1.0f;
    // A plain fill: the mask then spans the whole lock (a sliced picture would stretch its middle).
    auto* lock = UITemplateKit::Node("lockImageBG", &sceneButton, {868, 96});
    auto& lockImage = lock->AddComponent<Engine::Image>();
    lockImage.SetColor(Engine::Color(0.22f * shade, 0.2f * shade, 0.3f * shade, 1));
    lockImage.SetRaycastTarget(false);
    RedeemEffects::SetUpDissolve(lockImage, nullptr, dissolveMask, dissolveEdge, 0.0f);
    auto* icon = UITemplateKit::Node("lockIcon", &sceneButton, {72, 72}, {-380, 0});
    auto& iconImage = UITemplateKit::AddImage(*icon, DailiesEffectAssets::kLock, Engine::Color(shade, shade, shade, 1));
    iconImage.SetRaycastTarget(false);
    RedeemEffects::SetUpDissolve(iconImage, nullptr, dissolveMask, dissolveEdge, 0.0f);
    UITemplateKit::AddLabel(*UITemplateKit::Fill("lockedText", &sceneButton), caption, 44)
        .SetColor(Engine::Color(shade, shade, shade, 1));
}

void TrinketGridView::DoUnlockSequence(Engine::GameObject& sceneButton, const std::string& line,
                                       const std::vector<std::size_t>& shaken, float addDelay) {
    BeginSequence();
    auto* glow = UITemplateKit::Fill("glowImage", &sceneButton);
    auto& glowImage = UITemplateKit::AddImage(*glow, UIAssetPaths::kAlertDot, Engine::Color(1, 1, 1, 0));
    auto part = [&sceneButton](const char* name) { return sceneButton.FindChild(name); };
    auto* lockImage = part("lockImageBG") ? part("lockImageBG")->GetComponent<Engine::Image>() : nullptr;
    auto* lockIcon = part("lockIcon") ? part("lockIcon")->GetComponent<Engine::Image>() : nullptr;
    auto* lockedText = part("lockedText") ? part("lockedText")->GetComponent<Engine::TextLabel>() : nullptr;
    auto* title = part("text") ? part("text")->GetComponent<Engine::TextLabel>() : nullptr;
    Engine::Ref<TrinketGridView> self = this;
    std::vector<Engine::Ref<Engine::GameObject>> lockParts = {part("lockImageBG"), part("lockIcon"),
                                                              part("lockedText")};
    Engine::Ref<Engine::TextLabel> titleRef = title;

    auto sequence = Engine::Tweens::Sequence();
    sequence.SetDelay(sequenceStartDelay + addDelay);
    auto shakes = Engine::Tweens::Sequence();
    AppendShakes(shakes, shaken);
    sequence.Insert(0, shakes);
    if (auto* text = specialText.Get()) {
        sequence.Insert(0, Engine::DOFade(*text, 0, unlockTextFadeOutDuration).OnComplete([self, line] {
            if (self && self->specialText) {
                self->specialText->SetText(line);
                self->specialText->gameObject().SetActive(true);
            }
        }));
    }
    // The reveal: the lock burns away while the title comes in. Without stencils, the lock's
    // caption fades with it instead of being cut by the same mask.
    sequence.AppendCallback([] { UIHost::Get()->PlaySFX("burn"); });
    sequence.Append(Engine::DOShakePosition(sceneButton.transform(), buttonRevealDuration,
                                            {buttonShakeStrength, buttonShakeStrength, 0}, 10, 90, true));
    if (title) {
        sequence.Join(Engine::DOFade(*title, 1, buttonRevealDuration));
    }
    for (auto* image : {lockImage, lockIcon}) {
        if (image) {
            sequence.Join(Engine::DOFloat(image->material(), RedeemEffects::kSliceAmount, 1, buttonRevealDuration));
        }
    }
    if (lockedText) {
        sequence.Join(Engine::DOFade(*lockedText, 0, buttonRevealDuration));
    }
    sequence.AppendCallback([lockParts] {
        UIHost::Get()->PlaySFX("harp");
        for (const auto& piece : lockParts) {
            if (piece) {
                piece->SetActive(false);
            }
        }
    });
    if (auto* text = specialText.Get()) {
        sequence.Append(Engine::DOFade(*text, 1, glowFadeInDuration));
        sequence.Join(Engine::DOFade(glowImage, 1, glowFadeInDuration));
    } else {
        sequence.Append(Engine::DOFade(glowImage, 1, glowFadeInDuration));
    }
    // Ended or cut short, the screen gets its input, music and fireworks back and shows what was paid.
    sequence.OnKill([self, lockParts, titleRef, hold = mHold, fireworks = mFireworks] {
        hold->Release();
        ReturnFireworks(fireworks);
        for (const auto& piece : lockParts) {
            if (piece) {
                piece->SetActive(false);
            }
        }
        if (auto* text = titleRef.Get()) {
            auto color = text->color();
            color.a = 1;
            text->SetColor(color);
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
        for (std::size_t i = 0; i < self->mCounts.size(); ++i) {
            self->RefreshCount(i);
        }
        self->EndSequence();
    });
    mSequence = sequence;
}

void TrinketGridView::ReturnFireworks(const std::vector<Fireworks>& fireworks) {
    for (const auto& f : fireworks) {
        auto* holder = f.holder.Get();
        if (!holder) {
            continue;
        }
        if (auto* button = f.button.Get()) {
            RedeemEffects::ReturnFireworks(*holder, button->transform());
        } else {
            Engine::Object::DestroyImmediate(&holder->gameObject());
        }
    }
}

void TrinketGridView::ExchangeSequence(const std::vector<std::size_t>& catalogueIndices,
                                       std::function<void()> tweenCb) {
    mSequence.Kill();
    BeginSequence();
    Engine::Ref<TrinketGridView> self = this;
    auto sequence = Engine::Tweens::Sequence();
    AppendShakes(sequence, catalogueIndices);
    sequence.AppendCallback([self, cb = std::move(tweenCb)] {
        if (!self) {
            return;
        }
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
        self->EndSequence();
        ModalBuilder()
            .Title("trinkets.buytrinketsdialogtitle")
            .Description("trinkets.buytrinketdialogbodygridview")
            .GreenButton0(ButtonType::Default, "app.ok")
            .ModalCallback([](ModalButton) { NewContent::SetSeen(NewContent::kBuyTrinketNotif); });
    });
    wait.OnKill([hold = mHold] { hold->Release(); });
    mSequence = wait;
}

} // namespace Talvorin
