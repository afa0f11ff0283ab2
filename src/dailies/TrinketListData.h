#pragma once
// The trinket catalogue and the ordered list of special scenes that trinkets unlock.

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/Fields.h"
#include "runtime/Enum.h"
#include "save/RewardItem.h"

namespace Talvorin {

enum class UnlockType : std::int32_t { UnlockBySet = 0, UnlockByCount = 1 };
RUNTIME_ENUM(UnlockType, UnlockBySet, UnlockByCount)

struct SpecialSceneUnlockData {
    std::string id;
    std::string title;
    std::string scene; // stored scene path
    std::int32_t trinketCount = 0;
    UnlockType unlockType = UnlockType::UnlockBySet;
    MIRELO_FIELDS(id, title, scene, trinketCount, unlockType)

    // The scene's file name without folder and extension.
    std::string SceneName() const;
};

struct TrinketListData {
    std::vector<RewardItem> trinkets;
    std::vector<SpecialSceneUnlockData> unlockData;
    MIRELO_FIELDS(trinkets, unlockData)

    bool ContainsScene(const std::string& sceneName) const;
    std::int32_t GetNextSpecialSceneIndex(const std::string& id) const;
};

} // namespace Talvorin
