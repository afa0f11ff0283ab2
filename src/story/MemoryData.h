#pragma once
// The memory galleries: per character, the illustrations with their shipped thumbnails and the
// large pictures found in the bundles. An illustration's unlock index is its position in
// `sprites`, not its display position.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/app/Characters.h"
#include "core/bundles/AssetBundleWrapper.h"
#include "foundation/Fields.h"

namespace Talvorin {

class MemoryData {
public:
    static constexpr const char* kAssetPath = "Assets/appdata/Story/MemoryData.asset";

    struct MemorySprites {
        SpriteBundleWrapper thumbnail;
        SpriteBundleWrapper illustration;
        std::int32_t displayOrder = 0;
        MIRELO_FIELDS(thumbnail, illustration, displayOrder)
    };
    struct CharacterMemoryData {
        Characters character = Characters::None;
        std::vector<MemorySprites> sprites;
        MIRELO_FIELDS(character, sprites)
    };

    std::vector<CharacterMemoryData> data;
    MIRELO_FIELDS(data)

    static std::optional<MemoryData> FromJson(std::string_view text);
    // The shipped asset, read once the bundles hold it; empty (logged once) when missing.
    static const MemoryData& Shipped();

    // The first entry of that character; none when absent.
    const CharacterMemoryData* GetData(Characters c) const;
    // The bundle of a large picture: "book" and the second "_" part of its file name from its
    // third character on ("kesh_bk06_1" → "book06"); none for a name not of that form.
    static std::optional<std::string> IllustrationBundle(std::string_view illustrationName);
};

} // namespace Talvorin
