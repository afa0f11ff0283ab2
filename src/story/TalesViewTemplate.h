#pragma once
// Lays out the tales list: the accordion the tales are built into and the sprite sets of the
// read buttons (free and priced, each with its unread look).

#include "story/TaleBannerTemplate.h"

namespace Engine {
class GameObject;
}

namespace Talvorin {

class TalesView;

class TalesViewTemplate {
public:
    static constexpr const char* kReadButtonNew = "Assets/Art/Tales/ReadButtonNew.png";
    static constexpr const char* kReadButtonCoinsNew = "Assets/Art/Tales/ReadButtonCoinsNew.png";
    // The pictures of the list's own that the misc bundle draws from recipes.
    static constexpr const char* kSprites[] = {kReadButtonNew, kReadButtonCoinsNew, TaleBannerTemplate::kSectionSprite};

    static TalesView& Build(Engine::GameObject& parent);
};

} // namespace Talvorin
