/*
 * Sets the texture of the full-screen fade: a loaded picture when there is one, otherwise a plain
 * colour. An empty path, a missing loader and a sprite without a texture all lead to the colour.
 */
#include "narrative/commands/ScreenFadePicture.h"

#include "engine/ui/FullScreenFade.h"
#include "engine/ui/Sprite.h"
#include "narrative/StoryServices.h"

namespace Tessel {

void UseScreenFadePicture(Engine::Color color, const std::string& texturePath) {
    Engine::FullScreenFade& fade = Engine::FullScreenFade::Instance();
    const auto& load = StoryServices::Get().loadSprite;
    const auto sprite = !texturePath.empty() && load ? load(texturePath) : nullptr;
    if (sprite && sprite->texture) {
        fade.SetColor(Engine::Color::White());
        fade.SetTexture(sprite->texture);
    } else {
        // The colour is already in the generated 32 by 32 texture, so the fade's own colour is
        // white here too.
        fade.SetColor(Engine::Color::White());
        fade.SetTexture(Engine::FullScreenFade::CreateColorTexture(color, 32, 32));
    }
}

} // namespace Tessel
