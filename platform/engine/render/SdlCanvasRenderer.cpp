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
        entry.texture = SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                                          texture.Width(), texture.Height());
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
                grey[i + static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(
                    std::lround(grey[i + static_cast<std::size_t>(c)] * (1 - amount) + l * amount));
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
        // The plain white texture adds nothing to a colour: fills are cheaper than copies.
        if (command.texture && command.texture != Texture2D::White()) {
            texture = TextureFor(*command.texture, command.effect.greyscale);
            if (!texture)
                continue;
        }
        DrawCommandVertices(command, texture, sx, sy, ox, oy);
    }
    SDL_RenderSetClipRect(mRenderer, nullptr);
}

namespace {

// A quad of the AddQuad layout that is an unrotated, uniformly coloured rectangle:
// drawn as a copy, which SDL's renderers (the software one above all) do much faster
// than general triangles.
bool AxisAlignedQuad(const DrawCommand& c, std::size_t i, SDL_FRect& dst, SDL_FRect& uv, SDL_Color& color) {
    if (i + 6 > c.indices.size())
        return false;
    const int b = c.indices[i];
    const int pattern[6] = {0, 1, 2, 0, 2, 3};
    for (int k = 0; k < 6; ++k)
        if (c.indices[i + static_cast<std::size_t>(k)] != b + pattern[k])
            return false;
    if (b < 0 || static_cast<std::size_t>(b) + 4 > c.vertices.size())
        return false;
    const UIVertex& bl = c.vertices[static_cast<std::size_t>(b)];
    const UIVertex& tl = c.vertices[static_cast<std::size_t>(b) + 1];
    const UIVertex& tr = c.vertices[static_cast<std::size_t>(b) + 2];
    const UIVertex& br = c.vertices[static_cast<std::size_t>(b) + 3];
    if (bl.x != tl.x || tr.x != br.x || bl.y != br.y || tl.y != tr.y || bl.u != tl.u || tr.u != br.u || bl.v != br.v ||
        tl.v != tr.v)
        return false;
    for (const UIVertex* v : {&tl, &tr, &br})
        if (v->r != bl.r || v->g != bl.g || v->b != bl.b || v->a != bl.a)
            return false;
    if (tr.x <= bl.x || tl.y <= bl.y || tr.u < bl.u || bl.v < tl.v)
        return false;                                      // mirrored: leave it to the triangles
    dst = SDL_FRect{bl.x, tl.y, tr.x - bl.x, tl.y - bl.y}; // canvas units, y up: converted by the caller
    uv = SDL_FRect{bl.u, tl.v, tr.u - bl.u, bl.v - tl.v};
    color = SDL_Color{bl.r, bl.g, bl.b, bl.a};
    return true;
}

} // namespace

void SdlCanvasRenderer::DrawCommandVertices(const DrawCommand& command, SDL_Texture* texture, float sx, float sy,
                                            float ox, float oy) {
    int tw = 1, th = 1;
    if (texture)
        SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    mVertices.clear();
    mIndices.clear();
    auto flush = [&] {
        if (!mIndices.empty())
            SDL_RenderGeometry(mRenderer, texture, mVertices.data(), static_cast<int>(mVertices.size()),
                               mIndices.data(), static_cast<int>(mIndices.size()));
        mVertices.clear();
        mIndices.clear();
    };
    auto toTarget = [&](const UIVertex& v) {
        SDL_Vertex out;
        out.position = SDL_FPoint{ox + v.x * sx, oy - v.y * sy};
        out.color = SDL_Color{v.r, v.g, v.b, v.a};
        out.tex_coord = SDL_FPoint{v.u, v.v};
        return out;
    };
    std::size_t i = 0;
    while (i < command.indices.size()) {
        SDL_FRect dst, uv;
        SDL_Color color;
        if (AxisAlignedQuad(command, i, dst, uv, color)) {
            flush();
            SDL_FRect target{ox + dst.x * sx, oy - dst.y * sy, dst.w * sx, dst.h * sy};
            if (texture) {
                SDL_Rect src{static_cast<int>(std::lround(uv.x * static_cast<float>(tw))),
                             static_cast<int>(std::lround(uv.y * static_cast<float>(th))),
                             std::max(1, static_cast<int>(std::lround(uv.w * static_cast<float>(tw)))),
                             std::max(1, static_cast<int>(std::lround(uv.h * static_cast<float>(th))))};
                SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
                SDL_SetTextureAlphaMod(texture, color.a);
                SDL_RenderCopyF(mRenderer, texture, &src, &target);
            } else {
                SDL_SetRenderDrawBlendMode(mRenderer, SDL_BLENDMODE_BLEND);
                SDL_SetRenderDrawColor(mRenderer, color.r, color.g, color.b, color.a);
                SDL_RenderFillRectF(mRenderer, &target);
            }
            i += 6;
            continue;
        }
        // Anything else goes through the triangles, in order.
        for (int k = 0; k < 3 && i < command.indices.size(); ++k, ++i) {
            int index = command.indices[i];
            if (index < 0 || static_cast<std::size_t>(index) >= command.vertices.size())
                continue;
            mIndices.push_back(static_cast<int>(mVertices.size()));
            mVertices.push_back(toTarget(command.vertices[static_cast<std::size_t>(index)]));
        }
    }
    flush();
    if (texture) {
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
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
