#pragma once
// A set of postcards; holding every one of them, each revealed, opens the set's loot box. The
// set's name ends in its number ("PostcardSet_3" is set 3), which the loot-box tuning maps.

#include <string>
#include <vector>

#include "save/PostcardData.h"

namespace Talvorin {

class AppSaveFileManager;

struct PostcardSet {
    std::string name;
    std::string collectionStringId;
    std::vector<Postcard> postcards;

    int GetPostcardCount() const { return static_cast<int>(postcards.size()); }
    const Postcard* GetPostcard(const PostcardData& data) const;
    // Every postcard held, and none of them still New.
    bool IsLootBoxUnlocked(const AppSaveFileManager& manager) const;
};

} // namespace Talvorin
