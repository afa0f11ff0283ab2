#pragma once
// The story home's ring: one entry per slot, in ring order; an entry of None leaves its slot
// empty. Authored content.

#include <optional>
#include <string_view>
#include <vector>

#include "core/app/Characters.h"
#include "core/bundles/AssetBundleWrapper.h"
#include "foundation/Fields.h"

namespace Talvorin {

class StoryMenuData {
public:
    static constexpr const char* kAssetPath = "Assets/appdata/Story/StoryMenuData.asset";

    // The four sprites of a route button: normal and highlighted, each default and pressed.
    struct HighlightSprites {
        SpriteBundleWrapper normalDefault, normalPressed, highlightedDefault, highlightedPressed;
        MIRELO_FIELDS(normalDefault, normalPressed, highlightedDefault, highlightedPressed)
    };
    struct CharacterMenuOption {
        Characters character = Characters::None;
        HighlightSprites highlight;
        MIRELO_FIELDS(character, highlight)
    };

    std::vector<CharacterMenuOption> characterButtons;
    MIRELO_FIELDS(characterButtons)

    static std::optional<StoryMenuData> FromJson(std::string_view text);
    // The shipped ring; without the asset (logged once) the six characters in their order.
    static const StoryMenuData& Shipped();
    static StoryMenuData DefaultRing();
};

} // namespace Talvorin
