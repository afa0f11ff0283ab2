#pragma once
// The postcard sets in display order, read from their JSON asset. A set without postcards
// would open its loot box for nothing, so it is refused (logged) when the list is read.

#include <optional>
#include <string_view>
#include <vector>

#include "boardgame/PostcardSet.h"

namespace Talvorin {

struct PostcardSetList {
    static constexpr const char* kAssetPath = "Assets/Content/BoardGame/PostcardSets.json";

    std::vector<PostcardSet> lootBoxSets;

    static std::optional<PostcardSetList> FromJson(std::string_view text);
    const Postcard* GetPostcard(const PostcardData& data) const;
    int GetPostcardCount() const;
};

} // namespace Talvorin
