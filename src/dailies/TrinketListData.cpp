/*
 * Turns stored scene paths into bare names and searches the unlock list linearly in its stored
 * order, which also defines which scene comes next.
 */
#include "dailies/TrinketListData.h"

namespace Talvorin {

std::string SpecialSceneUnlockData::SceneName() const {
    const auto slash = scene.find_last_of('/');
    std::string name = slash == std::string::npos ? scene : scene.substr(slash + 1);
    // The folder is already cut, so its dots can't match: "a.b/Cove.scene" gives "Cove".
    const auto dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

bool TrinketListData::ContainsScene(const std::string& sceneName) const {
    for (const auto& u : unlockData) {
        if (u.SceneName() == sceneName) {
            return true;
        }
    }
    return false;
}

std::int32_t TrinketListData::GetNextSpecialSceneIndex(const std::string& id) const {
    for (std::size_t i = 0; i < unlockData.size(); ++i) {
        if (unlockData[i].id == id) {
            // The last entry and an unknown id both give -1.
            return i + 1 < unlockData.size() ? static_cast<std::int32_t>(i + 1) : -1;
        }
    }
    return -1;
}

} // namespace Talvorin
