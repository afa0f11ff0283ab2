/*
 * Runs the dailies hub screen. Initialize makes sure the content is there, records the visit,
 * sorts the authored and community buttons into groups by type, then orders and shows the groups
 * the configuration names and hides the rest. The group map is the shared state: the layout steps
 * work only from it, so it must be filled first. Shutdown destroys the community buttons, and a
 * later Initialize builds them anew from the configuration then current.
 */
#include "dailies/DailiesMainView.h"

#include <algorithm>

#include "core/analytics/AnalyticsSystem.h"
#include "core/analytics/VisitedEvent.h"
#include "dailies/BoardGamePlays.h"
#include "dailies/DailiesConfig.h"
#include "dailies/DailiesServices.h"
#include "dailies/DailyFortuneManager.h"
#include "dailies/DailyTarotManager.h"
#include "engine/core/Object.h"
#include "engine/core/ReferenceVisitor.h"
#include "foundation/Logger.h"

namespace Talvorin {

namespace {

// None and LiveStream need no group of their own: GetPrefab gives no prefab for them, so
// BuildButton returns before it asks for one.
DailiesButtonTypes ToDailiesButtonType(CommunityContentType type) {
    switch (type) {
    case CommunityContentType::Stream: return DailiesButtonTypes::CommunityStream;
    case CommunityContentType::Games: return DailiesButtonTypes::CommunityGame;
    case CommunityContentType::None:
    case CommunityContentType::LiveStream: return DailiesButtonTypes::None;
    }
    // Only a value outside the cases above gets here.
    Logger::LogError(std::to_string(static_cast<int>(type)) +
                     " is not handled in ToDailiesButtonType. Returning None to prevent crash.");
    return DailiesButtonTypes::None;
}

} // namespace

void DailiesMainView::VisitReferences(Engine::ReferenceVisitor& visitor) {
    UIMenuView::VisitReferences(visitor);
    visitor.Visit(tarotButton, wheelOfFortuneButton, amorvaneButton, buttonContainer, communityGameButtonPrefab,
                  streamButtonPrefab);
    // The groups also hold the community buttons built at run time, which none of the fields above
    // refer to.
    for (auto& [type, group] : _buttonGroups) {
        visitor.Visit(group);
    }
}

std::shared_ptr<const IDailiesMenuConfig> DailiesMainView::Config() const { return DailiesConfig::Current(); }

void DailiesMainView::Initialize() {
    // A second call would record another visit and build the community buttons twice.
    if (mbInit) {
        return;
    }
    Setup();
    // Set before the base call, so a nested Initialize returns at once.
    mbInit = true;
    UIMenuView::Initialize();
}

void DailiesMainView::Shutdown() {
    if (!mbInit) {
        return;
    }
    DestroyTemporaryButtons();
    UIMenuView::Shutdown();
    mbInit = false;
}

void DailiesMainView::Setup() {
    // Comes before InitializeButtons, which reads the daily services to decide the dots.
    DailiesServices::EnsureContent();
    VisitedEvent visited(AppView::Dailies);
    AnalyticsSystem::RecordEvent(visited);
    InitializeButtons();
    UpdateButtonLayout();
}

void DailiesMainView::InitializeButtons() {
    const auto& daily = DailiesServices::Get();
    // Sets the dot and puts the button in its group. A button that isn't assigned is skipped, and
    // the layout then has nothing to place for it.
    auto add = [this](DailiesButton* button, DailiesButtonTypes type, bool dot) {
        if (!button) {
            return;
        }
        button->SetHighlight(dot);
        auto& group = _buttonGroups[type];
        // The authored buttons stay in their groups through Shutdown, so the next Initialize finds
        // them here and must not add them again.
        if (std::none_of(group.begin(), group.end(), [&](const auto& o) { return o.Get() == &button->gameObject(); })) {
            group.emplace_back(&button->gameObject());
        }
    };
    // A missing service means no dot, as with the two buttons below.
    add(tarotButton.Get(), DailiesButtonTypes::Tarot, daily.tarot && !daily.tarot->IsTodayRedeemed());
    add(wheelOfFortuneButton.Get(), DailiesButtonTypes::WheelOfFortune,
        daily.fortune && daily.fortune->IsFreeSpinAvailable());
    // The dot shows only until the first play: with 3 daily plays, 3 remaining lights it and 2
    // does not.
    add(amorvaneButton.Get(), DailiesButtonTypes::Amorvane, daily.appSave && BoardGamePlays::Untouched(*daily.appSave));
    RefreshCommunityButtons();
}

void DailiesMainView::RefreshCommunityButtons() {
    // The list comes back by value, so the loop keeps its own copy after the temporary
    // configuration pointer is gone.
    for (const auto& item : Config()->CommunityItems()) {
        if (item) {
            BuildButton(*item);
        }
    }
}

Engine::GameObject* DailiesMainView::GetPrefab(const ICommunityItem& item) const {
    switch (item.Type()) {
    case CommunityContentType::Games: return communityGameButtonPrefab.Get();
    case CommunityContentType::Stream: return streamButtonPrefab.Get();
    case CommunityContentType::None:
    case CommunityContentType::LiveStream: return nullptr;
    }
    return nullptr;
}

void DailiesMainView::BuildButton(const ICommunityItem& item) {
    const auto& maker = DailiesServices::CommunityButtonMaker();
    auto* prefab = GetPrefab(item);
    if (!maker || !buttonContainer || !prefab) {
        return;
    }
    // The maker destroys a button whose item failed to load and answers none; the rest of
    // the set-up goes on.
    if (auto* button = maker(item, *prefab, *buttonContainer)) {
        // Grouped by type, so several items of one type stay together in the order the
        // configuration lists them.
        _buttonGroups[ToDailiesButtonType(item.Type())].emplace_back(button);
    }
}

void DailiesMainView::UpdateButtonLayout() {
    ReorderButtons();
    HideDisabledButtons();
}

// Flattens the groups into one list in configured order, then applies it to the sibling order.
void DailiesMainView::ReorderButtons() {
    std::vector<Engine::GameObject*> ordered;
    for (auto type : Config()->ButtonOrder()) {
        for (const auto& object : _buttonGroups[type]) {
            // Skips references whose object is gone, and keeps only the first place of a group
            // named twice.
            if (auto* o = object.Get(); o && std::find(ordered.begin(), ordered.end(), o) == ordered.end()) {
                ordered.push_back(o);
            }
        }
    }
    // Walks backwards because each step moves its button to the front. For Tarot, Amorvane it
    // places Amorvane first, then Tarot ahead of it, which leaves Tarot, Amorvane. Other children
    // of the same parent end up behind them.
    for (auto it = ordered.rbegin(); it != ordered.rend(); ++it) {
        (*it)->SetActive(true);
        (*it)->SetAsFirstSibling();
    }
}

void DailiesMainView::HideDisabledButtons() {
    const auto order = Config()->ButtonOrder();
    for (auto& [type, group] : _buttonGroups) {
        // Groups in the order were already activated by ReorderButtons, so only the others are
        // touched. An empty order would hide every group.
        if (std::find(order.begin(), order.end(), type) != order.end()) {
            continue;
        }
        for (const auto& object : group) {
            if (auto* o = object.Get()) {
                o->SetActive(false);
            }
        }
    }
}

void DailiesMainView::DestroyTemporaryButtons() {
    // Just the two groups BuildButton fills; the authored buttons belong to the screen and are
    // reused.
    for (auto type : {DailiesButtonTypes::CommunityStream, DailiesButtonTypes::CommunityGame}) {
        // The group is emptied before its objects are destroyed, so the map no longer lists them
        // while that happens. The clear is needed because a moved-from vector isn't guaranteed to
        // be empty in general.
        auto group = std::move(_buttonGroups[type]);
        _buttonGroups[type].clear();
        for (const auto& object : group) {
            if (auto* o = object.Get()) {
                Engine::Object::Destroy(o);
            }
        }
    }
}

} // namespace Talvorin
