#include "narrative/commands/SetSprite.h"

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "narrative/StoryServices.h"

namespace Tessel {

void SetSprite::OnEnter() {
    const auto& load = StoryServices::Get().loadSprite;
    // No picture to show keeps the one there: an image without one would draw a blank box.
    const std::shared_ptr<Engine::Sprite> picture = load && !sprite.empty() ? load(sprite) : nullptr;
    if (picture) {
        for (const auto& image : images) {
            if (image)
                image->SetSprite(picture);
        }
    } else if (load && !sprite.empty()) {
        Engine::Debug::LogError(std::string(TypeName()) + ": picture " + sprite + " did not load");
    }
    Continue();
}

} // namespace Tessel
