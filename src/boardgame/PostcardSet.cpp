/*
 * Looks up a set's card by character and place, and checks the set against the player's saved
 * postcards.
 */
#include "boardgame/PostcardSet.h"

#include <algorithm>

#include "save/AppSaveFileManager.h"

namespace Talvorin {

const Postcard* PostcardSet::GetPostcard(const PostcardData& data) const {
    for (const auto& p : postcards) {
        if (data.Is(p.character, p.place)) {
            return &p;
        }
    }
    return nullptr;
}

// A saved entry with an amount of 0 counts as not held.
bool PostcardSet::IsLootBoxUnlocked(const AppSaveFileManager& manager) const {
    return std::all_of(postcards.begin(), postcards.end(), [&](const Postcard& p) {
        const PostcardData* held = manager.GetPostcard(p.character, p.place);
        return held && held->mAmount > 0 && held->mbNew != PostcardData::PostCardState::New;
    });
}

} // namespace Talvorin
