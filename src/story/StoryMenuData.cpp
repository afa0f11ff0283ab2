/*
 * Loads the story home's ring from JSON text or the shipped asset, with a ring built in code as
 * the fallback.
 */
#include "story/StoryMenuData.h"

#include "story/StoryAsset.h"

namespace Talvorin {

std::optional<StoryMenuData> StoryMenuData::FromJson(std::string_view text) {
    return StoryAsset<StoryMenuData>::FromJson(text, "story home ring");
}

const StoryMenuData& StoryMenuData::Shipped() {
    return StoryAsset<StoryMenuData>::Shipped(kAssetPath, "story home ring", &StoryMenuData::DefaultRing);
}

StoryMenuData StoryMenuData::DefaultRing() {
    StoryMenuData ring;
    // Relies on the characters being numbered without gaps from Kesh to just before Max.
    for (int c = int(Characters::Kesh); c < int(Characters::Max); ++c)
        ring.characterButtons.push_back({static_cast<Characters>(c), {}});
    return ring;
}

} // namespace Talvorin
