#include "engine/render/SdlCanvasRenderer.h"

#include "engine/core/Log.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Texture2D.h"

#include <algorithm>
#include <cmath>

namespace Engine {

SdlCanvasRenderer::~SdlCanvasRenderer() {
    for (auto& [id, entry] : mTextures)
        if (entry.texture)
            SDL_DestroyTexture(entry.texture);
}

SDL_Texture* SdlCanvasRenderer::TextureFor(const Texture2D& texture, float greyscale) {
    // A greyscale variant is its own upload: the renderer has no shader to desaturate.
    const int level = static_cast<int>(std::lround(std::clamp(greyscale, 0.0f, 1.0f) * 8));
    const std::uint64_t key = (texture.Id() << 4) | static_cast<std::uint64_t>(level);
    Entry& entry = mTextures[key];
    entry.lastUsed = mFrame;
    if (entry.texture && entry.version == texture.Version())
        return entry.texture;
    if (!entry.texture) {
        entry.texture = SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, texture.Width(),
                                          texture.Height());
        if (!entry.texture) {
            Debug::LogError(std::string("Texture upload failed: ") + SDL_GetError());
            mTextures.erase(key);
            return nullptr;
        }
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
    }
    const auto& pixels = texture.Pixels();
    if (level == 0) {
        SDL_UpdateTexture(entry.texture, nullptr, pixels.data(), texture.Width() * 4);
    } else {
        std::vector<std::uint8_t> grey(pixels);
        const float amount = static_cast<float>(level) / 8.0f;
        for (std::size_t i = 0; i + 3 < grey.size(); i += 4) {
            float l = 0.299f * grey[i] + 0.587f * grey[i + 1] + 0.114f * grey[i + 2];
            for (int c = 0; c < 3; ++c)
                grey[i + static_cast<std::size_t>(c)] =
                    static_cast<std::uint8_t>(std::lround(grey[i + static_cast<std::size_t>(c)] * (1 - amount) + l * amount));
        }
        SDL_UpdateTexture(entry.texture, nullptr, grey.data(), texture.Width() * 4);
    }
    entry.version = texture.Version();
    return entry.texture;
}

void SdlCanvasRenderer::Draw(const DrawList& list, const Viewport& viewport) {
    ++mFrame;
    SDL_RenderSetClipRect(mRenderer, nullptr);
    SDL_SetRenderDrawColor(mRenderer, 0, 0, 0, 255);
    SDL_RenderClear(mRenderer);
    if (list.canvasWidth <= 0 || list.canvasHeight <= 0)
        return;
    const float sx = static_cast<float>(viewport.width) / list.canvasWidth;
    const float sy = static_cast<float>(viewport.height) / list.canvasHeight;
    const float ox = static_cast<float>(viewport.x);
    const float oy = static_cast<float>(viewport.y + viewport.height);
    SDL_Rect full{viewport.x, viewport.y, viewport.width, viewport.height};
    for (const DrawCommand& command : list.commands) {
        if (command.indices.empty())
            continue;
        SDL_Rect clip = full;
        if (command.clip.enabled) {
            int x0 = static_cast<int>(std::floor(ox + command.clip.xMin * sx));
            int x1 = static_cast<int>(std::ceil(ox + command.clip.xMax * sx));
            int y0 = static_cast<int>(std::floor(oy - command.clip.yMax * sy));
            int y1 = static_cast<int>(std::ceil(oy - command.clip.yMin * sy));
            SDL_Rect wanted{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
            if (!SDL_IntersectRect(&wanted, &full, &clip))
                continue;
        }
        SDL_RenderSetClipRect(mRenderer, &clip);
        SDL_Texture* texture = nullptr;
        if (command.texture) {
            texture = TextureFor(*command.texture, command.effect.greyscale);
            if (!texture)
                continue;
        }
        mVertices.resize(command.vertices.size());
        for (std::size_t i = 0; i < command.vertices.size(); ++i) {
            const UIVertex& v = command.vertices[i];
            mVertices[i].position = SDL_FPoint{ox + v.x * sx, oy - v.y * sy};
            mVertices[i].color = SDL_Color{v.r, v.g, v.b, v.a};
            mVertices[i].tex_coord = SDL_FPoint{v.u, v.v};
        }
        SDL_RenderGeometry(mRenderer, texture, mVertices.data(), static_cast<int>(mVertices.size()), command.indices.data(),
                           static_cast<int>(command.indices.size()));
    }
    SDL_RenderSetClipRect(mRenderer, nullptr);
}

void SdlCanvasRenderer::Trim() {
    for (auto it = mTextures.begin(); it != mTextures.end();) {
        if (mFrame - it->second.lastUsed > 600) {
            if (it->second.texture)
                SDL_DestroyTexture(it->second.texture);
            it = mTextures.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace Engine
