/*
 * Reads the character page data through the shared StoryAsset helper and finds a character's entry
 * by a linear scan.
 */
#include "story/GrimoireCharacterData.h"

#include "story/StoryAsset.h"

namespace Talvorin {

std::optional<GrimoireCharacterData> GrimoireCharacterData::FromJson(std::string_view text) {
    return StoryAsset<GrimoireCharacterData>::FromJson(text, "character page data");
}

const GrimoireCharacterData& GrimoireCharacterData::Shipped() {
    return StoryAsset<GrimoireCharacterData>::Shipped(kAssetPath, "character page data",
                                                      [] { return GrimoireCharacterData(); });
}

// The result points into info, so it must not be kept after that vector changes or its owner goes
// away.
const GrimoireCharacterData::CharacterInfo* GrimoireCharacterData::GetInfo(Characters c) const {
    for (const auto& entry : info) {
        if (entry.character == c)
            return &entry;
    }
    return nullptr;
}

} // namespace Talvorin
