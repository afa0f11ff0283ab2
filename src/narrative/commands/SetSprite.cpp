#include "narrative/commands/SetSprite.h"

#include "engine/ui/Image.h"
#include "narrative/StoryServices.h"

namespace Tessel {

void SetSprite::OnEnter() {
    const auto& load = StoryServices::Get().loadSprite;
    const std::shared_ptr<Engine::Sprite> picture = load && !sprite.empty() ? load(sprite) : nullptr;
    for (const auto& image : images) {
        if (image)
            image->SetSprite(picture);
    }
    Continue();
}

} // namespace Tessel
