#pragma once
// The character pages' presentation: name, layered portrait and its reaction swap, description,
// the header banner and colours of the book and memories screens. Authored content.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/app/Characters.h"
#include "core/bundles/AssetBundleWrapper.h"
#include "foundation/Fields.h"

namespace Talvorin {

class GrimoireCharacterData {
public:
    static constexpr const char* kAssetPath = "Assets/appdata/Story/GrimoireCharacterData.asset";

    struct CharacterInfo {
        std::string characterName; // shown unchanged
        Characters character = Characters::None;
        std::vector<SpriteBundleWrapper> characterImages;
        std::vector<SpriteBundleWrapper> characterImagesSwap;
        std::string characterDescription;      // key of the Titles table
        std::vector<std::string> nameGradient; // "#rrggbb" stops, top to bottom
        std::vector<float> ParticleOffset;     // x, y, z
        float topOffset = 0;
        std::vector<float> anchorOffset; // x, y
        SpriteBundleWrapper banner;
        std::string charTextColor;
        MIRELO_FIELDS(characterName, character, characterImages, characterImagesSwap, characterDescription,
                      nameGradient, ParticleOffset, topOffset, anchorOffset, banner, charTextColor)
    };

    std::vector<CharacterInfo> info;
    MIRELO_FIELDS(info)

    // None (logged) when the text is not such an asset.
    static std::optional<GrimoireCharacterData> FromJson(std::string_view text);
    // The shipped asset, read once the bundles hold it; empty (logged once) when missing.
    static const GrimoireCharacterData& Shipped();

    // The first entry of that character; none when absent.
    const CharacterInfo* GetInfo(Characters c) const;
};

} // namespace Talvorin
