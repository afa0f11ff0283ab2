/*
 * Loads the cursor picture through the story services' sprite loader and hands its texture to the
 * engine cursor.
 */
#include "narrative/commands/SetMouseCursor.h"

#include "engine/core/Log.h"
#include "engine/ui/Cursor.h"
#include "engine/ui/Sprite.h"
#include "narrative/StoryServices.h"

namespace Tessel {

void SetMouseCursor::OnEnter() {
    std::shared_ptr<Engine::Texture2D> texture;
    if (!cursorTexture.empty()) {
        const auto& load = StoryServices::Get().loadSprite;
        const auto sprite = load ? load(std::string(cursorTexture)) : nullptr;
        if (sprite)
            texture = sprite->texture;
        // Covers a missing loader, a failed load and a sprite without a texture alike.
        if (!texture)
            Engine::Debug::LogError("SetMouseCursor: no picture " + std::string(cursorTexture) +
                                    ", the default cursor shows");
    }
    // A null texture brings back the default cursor; an empty path gets here without a log entry.
    Engine::Cursor::SetCursor(std::move(texture), hotSpot);
    Continue();
}

} // namespace Tessel
