#pragma once

#include <cstdint>
#include <string>

#include "core/app/Characters.h"
#include "core/bundles/AssetBundleWrapper.h"
#include "foundation/Fields.h"
#include "story/FeaturedCharacters.h"
#include "story/SceneWrapper.h"

namespace Talvorin {

class TaleData {
public:
    std::string title; // key in the Tales table
    SceneWrapper scene;
    std::int32_t version = 0;
    std::string taleDesc; // key in the Tales table
    FeaturedCharacters featuredCharacters = FeaturedCharacters::None;
    Characters routeCharacter = Characters::None;
    std::int32_t taleOrder = 0; // higher first
    SpriteBundleWrapper taleBanner;
    bool hasPremiumChoices = false;
    std::int32_t talePrice = 0; // 0 or less: free
    // Set at run time: the tale's position in its route's list (its bundle number - 1).
    std::int32_t assetBundleIndex = 0;
    MIRELO_FIELDS(title, scene, version, taleDesc, featuredCharacters, routeCharacter, taleOrder, taleBanner,
                  hasPremiumChoices, talePrice, assetBundleIndex)

    // "kesh-tales01-scenes"; valid once the route's tales are numbered.
    std::string BundleName() const;
};

} // namespace Talvorin
