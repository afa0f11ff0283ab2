#pragma once
// How the next display of a trinket's button animates: set just before the wheel or a
// purchase grants the trinket, cleared by that display.

#include <string>

namespace Talvorin {

class AppSaveFileManager;
struct RewardItem;
struct TrinketListData;

struct TrinketUIState {
    std::string id;
    bool brandNew = false;
    bool justAdded = false;
    bool justMetRequirement = false;

    static TrinketUIState& Shared();
    // Before `reward` (a trinket) is granted: what its grant will change on the grid.
    static void SetupTrinketUIState(const RewardItem& reward, AppSaveFileManager& appSave, const TrinketListData& data);
    // The shared state when it names `trinketId` (and clears it), else none of the flags.
    static TrinketUIState Take(const std::string& trinketId);
};

} // namespace Talvorin
