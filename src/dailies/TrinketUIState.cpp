/*
 * Holds one pending badge animation in a shared state. Setup overwrites it with a forecast
 * computed from the save plus the reward, so it has to run before the grant, or the amount would
 * count twice. Take then hands the state out once, to the matching trinket.
 */
#include "dailies/TrinketUIState.h"

#include "dailies/TrinketCollection.h"
#include "dailies/TrinketListData.h"
#include "engine/core/ResetRegistry.h"
#include "save/AppSaveFileManager.h"
#include "save/RewardItem.h"

namespace Talvorin {

namespace {

const Engine::ResetRegistration kReset{"Talvorin::TrinketUIState", [] { TrinketUIState::Shared() = {}; }};

} // namespace

TrinketUIState& TrinketUIState::Shared() {
    static TrinketUIState state;
    return state;
}

void TrinketUIState::SetupTrinketUIState(const RewardItem& reward, AppSaveFileManager& appSave,
                                         const TrinketListData& data) {
    auto& state = Shared();
    state = {};
    state.id = reward.id;
    state.brandNew = !appSave.IsTrinketSeen(reward.id);
    state.justAdded = reward.amount > 0;
    const TrinketCollection collection(appSave, data, TrinketCollection::CurrentTuning());
    const auto target = collection.Target();
    if (!target) {
        // With no target scene, justMetRequirement stays false while the other flags stand.
        return;
    }
    const auto& entry = data.unlockData[*target];
    if (entry.unlockType == UnlockType::UnlockByCount) {
        state.justMetRequirement = collection.CatalogueTotal() + reward.amount >= entry.trinketCount;
    } else {
        const auto count = appSave.GetTrinketCount(reward.id);
        // With 4 held, 1 granted and 5 required, 4 < 5 and 4 + 1 == 5 set the flag.
        state.justMetRequirement = count < entry.trinketCount && count + reward.amount == entry.trinketCount;
    }
}

TrinketUIState TrinketUIState::Take(const std::string& trinketId) {
    auto& state = Shared();
    // Another trinket's request leaves the pending state in place.
    if (state.id.empty() || state.id != trinketId) {
        return {};
    }
    TrinketUIState taken = std::move(state);
    // Moving only copies the bools, so without this reset they would linger.
    state = {};
    return taken;
}

} // namespace Talvorin
