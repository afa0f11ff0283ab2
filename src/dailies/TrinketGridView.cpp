#include "dailies/TrinketGridView.h"

#include "core/app/ApplicationManager.h"
#include "core/app/UITemplateKit.h"
#include "dailies/DailiesServices.h"
#include "dailies/DailiesText.h"
#include "dailies/NewContent.h"
#include "dailies/TrinketCollection.h"
#include "dailies/TrinketUIState.h"
#include "dailies/WheelView.h"
#include "engine/core/Object.h"
#include "engine/core/ReferenceVisitor.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "runtime/Format.h"
#include "save/AppSaveFileManager.h"
#include "save/SaveServices.h"
#include "story/SceneWrapper.h"
#include "ui/GameOverlay.h"
#include "ui/ModalBuilder.h"
#include "ui/UIAssetPaths.h"
#include "ui/UIHost.h"
#include "ui/UIMenuGroup.h"

namespace Talvorin {

void TrinketGridView::VisitReferences(Engine::ReferenceVisitor& visitor) {
    UIMenuViewWithBack::VisitReferences(visitor);
    visitor.Visit(grid, sceneList, specialText, ExchangeBtnBox, exchangeBtn, wheelView);
    visitor.Visit(mMade);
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
        // Taken also for a silhouette, so a stale state never animates a later display.
        const auto state = TrinketUIState::Take(trinket.id);
        if (seen) {
            ShowBadge(*button, collection.CatalogueCount(i), state);
        }
        mMade.emplace_back(button);
    }

    // Scenes: the first locked one unlocks here when its requirement is met and no scene is new.
    const auto target = collection.Target();
    if (target && collection.CanUnlockScene(data.unlockData[*target])) {
        collection.UnlockTarget();
    }
    const auto& saved = appSave.SpecialScenes();
    const auto nowTarget = collection.Target();
    std::string line;
    bool anyNew = false;
    for (std::size_t i = 0; i < data.unlockData.size(); ++i) {
        const auto& entry = data.unlockData[i];
        const bool byCount = entry.unlockType == UnlockType::UnlockByCount;
        std::string caption;
        if (i < saved.size()) {
            caption = entry.title;
            if (saved[i].mNew) {
                anyNew = true;
                line = Runtime::Format(
                    DailiesText::Common(byCount ? "trinkets.youcollectedcount" : "trinkets.youcollected"),
                    entry.trinketCount);
            }
        } else if (byCount && nowTarget && data.unlockData[*nowTarget].unlockType == UnlockType::UnlockByCount) {
            caption = std::to_string(collection.CatalogueTotal()) + "/" + std::to_string(entry.trinketCount);
        } else {
            caption = Runtime::Format(DailiesText::Common("trinkets.totalneeded"), entry.trinketCount);
        }
        auto* button = UITemplateKit::Node("scene " + entry.id, sceneList.Get(), {900, 120},
                                           {0, 120.0f - 140.0f * static_cast<float>(i)});
        const bool dimmed = i >= saved.size() && nowTarget && *nowTarget != i;
        UITemplateKit::AddImage(*button, UIAssetPaths::kTabButton,
                                dimmed ? Engine::Color(0.5f, 0.5f, 0.5f) : Engine::Color::White());
        UITemplateKit::AddLabel(*UITemplateKit::Fill("lockedText", button), caption, 44);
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
}

void TrinketGridView::ShowBadge(Engine::GameObject& button, std::int32_t count, const TrinketUIState& state) {
    if (state.brandNew) {
        UITemplateKit::AddImage(*UITemplateKit::Node("highlight", &button, {50, 50}, {70, 70}),
                                UIAssetPaths::kAlertDot);
    }
    auto* glow = UITemplateKit::Node("badgeGlow", &button, {110, 110}, {60, -60});
    UITemplateKit::AddImage(*glow, UIAssetPaths::kAlertDot, Engine::Color(1, 0.85f, 0.4f, 0.8f));
    glow->SetActive(false);
    auto* label = UITemplateKit::Node("count", &button, {80, 60}, {60, -60});
    UITemplateKit::AddLabel(*label, std::to_string(count), 44);
    if (!state.justAdded && !state.justMetRequirement) {
        return;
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
            if (d.appSave && d.specialSceneData) {
                TrinketCollection(*d.appSave, *d.specialSceneData, TrinketCollection::CurrentTuning()).Exchange();
            }
            self->DisplaySceneButtons();
        });
}

} // namespace Talvorin
