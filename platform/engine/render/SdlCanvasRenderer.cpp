/*
 * Draws a DrawList through an SDL renderer and leaves out work whose pixels would not show. Draw
 * makes two passes: the first finds each command's texture and clip, measures it and notes opaque
 * pictures that hide what lies below; the second draws either the places FrameDamage names or the
 * whole frame. Both cut commands up with ForEachPiece, so measuring and drawing see the same quads
 * and triangles. The per-command vectors are indexed alike and refilled in the first pass. Uploads
 * and pre-scaled copies are cached with the frame of their last use, by which Trim and TrimScaled
 * drop them.
 */
#include "engine/render/SdlCanvasRenderer.h"

#include "engine/core/Log.h"
#include "engine/render/BlendFill.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Engine {

namespace {

// What pre-scaled pictures may hold at most.
constexpr std::size_t kScaledBudget = 96u << 20;

// Blends the colours towards their luma by level eighths and keeps alpha. At level 4 a pixel of
// 200, 100, 50 has an l of 124.2 and becomes 162, 112, 87; level 8 gives plain grey.
std::vector<std::uint8_t> Desaturated(const std::vector<std::uint8_t>& pixels, int level) {
    std::vector<std::uint8_t> grey(pixels);
    const float amount = static_cast<float>(level) / 8.0f;
    for (std::size_t i = 0; i + 3 < grey.size(); i += 4) {
        float l = 0.299f * grey[i] + 0.587f * grey[i + 1] + 0.114f * grey[i + 2];
        for (int c = 0; c < 3; ++c)
            grey[i + static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(
                std::lround(grey[i + static_cast<std::size_t>(c)] * (1 - amount) + l * amount));
    }
    return grey;
}

} // namespace

SdlCanvasRenderer::SdlCanvasRenderer(SDL_Renderer* renderer, bool keepsPixels, SDL_Surface* surface)
    : mRenderer(renderer), mKeepsPixels(keepsPixels), mSurface(surface) {
    // A missing renderer or a failed query leaves mSoftware false, and ScaledFor then makes no
    // copies.
    SDL_RendererInfo info;
    mSoftware = renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

// The textures belong to the renderer, so this must run before the renderer's owner destroys it.
SdlCanvasRenderer::~SdlCanvasRenderer() {
    for (auto& [id, entry] : mTextures)
        if (entry.texture)
            SDL_DestroyTexture(entry.texture);
    for (auto& [key, scaled] : mScaled)
        if (scaled.texture)
            SDL_DestroyTexture(scaled.texture);
}

// Finds or uploads the texture in the wanted greyscale step and stamps it as used. The upload
// happens again when Version has moved on; null means SDL could not create the texture.
SdlCanvasRenderer::Entry* SdlCanvasRenderer::TextureFor(const Texture2D& texture, float greyscale) {
    // A greyscale variant is its own upload: the renderer has no shader to desaturate.
    const int level = static_cast<int>(std::lround(std::clamp(greyscale, 0.0f, 1.0f) * 8));
    // Levels run from 0 to 8, so four bits hold them: id 5 at greyscale 0.5 gives 5 * 16 + 4 = 84.
    // ScaledFor takes the level back out with & 15.
    const std::uint64_t key = (texture.Id() << 4) | static_cast<std::uint64_t>(level);
    Entry& entry = mTextures[key];
    entry.lastUsed = mFrame;
    if (entry.texture && entry.version == texture.Version())
        return &entry;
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
        SDL_QueryTexture(entry.texture, nullptr, nullptr, &entry.width, &entry.height);
    }
    const auto& pixels = texture.Pixels();
    // The scan stops at the first alpha below 255. The unchanged pixels serve for greyscale
    // variants as well, because Desaturated leaves alpha alone. Drawing without blending and
    // FindCovers both rest on this flag.
    entry.opaque = true;
    for (std::size_t i = 3; i < pixels.size() && entry.opaque; i += 4)
        entry.opaque = pixels[i] == 255;
    if (level == 0)
        SDL_UpdateTexture(entry.texture, nullptr, pixels.data(), texture.Width() * 4);
    else
        SDL_UpdateTexture(entry.texture, nullptr, Desaturated(pixels, level).data(), texture.Width() * 4);
    entry.key = key;
    entry.version = texture.Version();
    return &entry;
}

// Gives a copy of the picture part already stretched to the target size, so a still picture is
// stretched once and not every frame. Null means the caller draws from the full texture: nothing
// to scale, not the software renderer, too large, over budget, or a failed stretch.
SDL_Texture* SdlCanvasRenderer::ScaledFor(const Texture2D& texture, const Entry& entry, const SDL_Rect& source,
                                          const SDL_FRect& target) {
    // As SDL's copy sizes its target: truncated.
    const int w = static_cast<int>(target.w), h = static_cast<int>(target.h);
    SDL_Rect whole{0, 0, entry.width, entry.height}, from;
    if (!mSoftware || w <= 0 || h <= 0 || w > 8192 || h > 8192 || !SDL_IntersectRect(&source, &whole, &from) ||
        (from.w == w && from.h == h))
        return nullptr;
    const ScaledKey key{entry.key, from.x, from.y, from.w, from.h, w, h};
    auto it = mScaled.find(key);
    // A copy of an older version falls through: it is stretched again into the same texture, which
    // already counts in mScaledBytes and so skips the budget check.
    if (it != mScaled.end() && it->second.version == entry.version) {
        it->second.lastUsed = mFrame;
        return it->second.texture;
    }
    const std::size_t bytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
    // The budget is 96 MiB; a 1024x1024 copy takes 4 MiB, so 24 of them fill it.
    if (it == mScaled.end() && mScaledBytes + bytes > kScaledBudget)
        return nullptr;
    const auto& pixels = texture.Pixels();
    // The stretch would read past the end of a shorter buffer.
    if (pixels.size() < static_cast<std::size_t>(entry.width) * static_cast<std::size_t>(entry.height) * 4)
        return nullptr;
    const int level = static_cast<int>(entry.key & 15);
    std::vector<std::uint8_t> grey;
    if (level != 0)
        grey = Desaturated(pixels, level);
    // The surface made next borrows this memory without copying it, so grey is declared outside
    // the if to outlive the stretch.
    const std::uint8_t* data = level != 0 ? grey.data() : pixels.data();
    // The same linear stretch SDL's software copy makes of a scaled picture each time.
    SDL_Surface* in = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(data), entry.width, entry.height, 32,
                                                         entry.width * 4, SDL_PIXELFORMAT_ABGR8888);
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
    SDL_Texture* made = nullptr;
    if (in && out && SDL_SoftStretchLinear(in, &from, out, nullptr) == 0) {
        made = it != mScaled.end()
                   ? it->second.texture
                   : SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, w, h);
        if (made) {
            SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
            SDL_UpdateTexture(made, nullptr, out->pixels, out->pitch);
        }
    }
    if (in)
        SDL_FreeSurface(in);
    if (out)
        SDL_FreeSurface(out);
    // A failed refresh drops the outdated copy and its bytes; null sends the caller to the full
    // texture.
    if (!made) {
        if (it != mScaled.end()) {
            SDL_DestroyTexture(it->second.texture);
            mScaledBytes -= it->second.bytes;
            mScaled.erase(it);
        }
        return nullptr;
    }
    Scaled& scaled = mScaled[key];
    // The slot is empty for a new key alone, so a refreshed copy is not counted twice.
    if (!scaled.texture)
        mScaledBytes += bytes;
    scaled = Scaled{made, entry.version, mFrame, bytes};
    return made;
}

// Must come after mFrame has advanced and the frame's ScaledFor calls have stamped their copies.
// Measure makes those calls even for commands that are not drawn again, so the copies of a still
// picture survive partial frames.
void SdlCanvasRenderer::TrimScaled() {
    // A size not drawn this frame or the last was most likely a step of an animation.
    for (auto it = mScaled.begin(); it != mScaled.end();) {
        if (mFrame - it->second.lastUsed > 1) {
            SDL_DestroyTexture(it->second.texture);
            mScaledBytes -= it->second.bytes;
            it = mScaled.erase(it);
        } else {
            ++it;
        }
    }
}

namespace {

// One drawing step of a command: an axis-aligned quad drawn as a copy or a fill, or a triangle.
struct Piece {
    bool quad = false;
    std::size_t first = 0; // its first index
    SDL_FRect target{};    // quad: target pixels
    SDL_Rect source{};     // quad with a texture: texture pixels
    SDL_Color color{};     // quad
};

// A quad of the AddQuad layout that is an unrotated, uniformly coloured rectangle:
// drawn as a copy, which SDL's renderers (the software one above all) do much faster
// than general triangles.
bool AxisAlignedQuad(const DrawCommand& c, std::size_t i, SDL_FRect& dst, SDL_FRect& uv, SDL_Color& color) {
    if (i + 6 > c.indices.size())
        return false;
    const int b = c.indices[i];
    // The corners run bottom left, top left, top right, bottom right: a quad whose first index is
    // 8 must read 8, 9, 10, 8, 10, 11. Anything else goes to the triangles.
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

// Also false for one or two indices left over at the end, since it needs three from i.
bool ValidTriangle(const DrawCommand& c, std::size_t i) {
    if (i + 3 > c.indices.size())
        return false;
    for (std::size_t k = i; k < i + 3; ++k)
        if (c.indices[k] < 0 || static_cast<std::size_t>(c.indices[k]) >= c.vertices.size())
            return false;
    return true;
}

const UIVertex& Corner(const DrawCommand& c, std::size_t i) {
    return c.vertices[static_cast<std::size_t>(c.indices[i])];
}

// Calls `fn` with each piece of the command in drawing order; a triangle with an index
// outside the vertices is left out whole.
template <class Fn>
void ForEachPiece(const DrawCommand& c, float sx, float sy, float ox, float oy, int tw, int th, Fn&& fn) {
    std::size_t i = 0;
    while (i < c.indices.size()) {
        Piece piece;
        piece.first = i;
        SDL_FRect dst, uv;
        if (AxisAlignedQuad(c, i, dst, uv, piece.color)) {
            piece.quad = true;
            // dst.y is the top edge in canvas units and oy the viewport's bottom, so y flips: with
            // oy 1920 and sy 2, a top at 100 and a height of 40 give a target y of 1720 and a
            // height of 80.
            piece.target = SDL_FRect{ox + dst.x * sx, oy - dst.y * sy, dst.w * sx, dst.h * sy};
            // At least one pixel each way, so a quad whose corners share one texture coordinate
            // still has a source.
            piece.source = SDL_Rect{static_cast<int>(std::lround(uv.x * static_cast<float>(tw))),
                                    static_cast<int>(std::lround(uv.y * static_cast<float>(th))),
                                    std::max(1, static_cast<int>(std::lround(uv.w * static_cast<float>(tw)))),
                                    std::max(1, static_cast<int>(std::lround(uv.h * static_cast<float>(th))))};
            fn(piece);
            i += 6;
            continue;
        }
        if (ValidTriangle(c, i))
            fn(piece);
        // Advances even past a bad triangle, so the loop ends and the next three indices stay
        // aligned.
        i += 3;
    }
}

// Nothing shows of a piece whose alpha is zero everywhere.
bool Visible(const DrawCommand& c, const Piece& piece) {
    if (piece.quad)
        return piece.color.a != 0;
    return Corner(c, piece.first).a != 0 || Corner(c, piece.first + 1).a != 0 || Corner(c, piece.first + 2).a != 0;
}

// The target pixels a piece may touch, with a pixel to spare for rounding and filtering.
SDL_Rect Bounds(const DrawCommand& c, const Piece& piece, float sx, float sy, float ox, float oy) {
    float x0, y0, x1, y1;
    if (piece.quad) {
        x0 = piece.target.x;
        y0 = piece.target.y;
        x1 = piece.target.x + piece.target.w;
        y1 = piece.target.y + piece.target.h;
    } else {
        // Inverted infinities, so the first corner sets all four edges.
        x0 = y0 = INFINITY;
        x1 = y1 = -INFINITY;
        for (std::size_t k = piece.first; k < piece.first + 3; ++k) {
            const UIVertex& v = Corner(c, k);
            x0 = std::min(x0, ox + v.x * sx);
            x1 = std::max(x1, ox + v.x * sx);
            y0 = std::min(y0, oy - v.y * sy);
            y1 = std::max(y1, oy - v.y * sy);
        }
    }
    // Clamped before the cast, since a float outside int's range has no defined conversion. An x
    // span of 10.2 to 19.5 becomes 9 to 21.
    const float limit = 1 << 24;
    const int ix0 = static_cast<int>(std::floor(std::clamp(x0, -limit, limit))) - 1;
    const int iy0 = static_cast<int>(std::floor(std::clamp(y0, -limit, limit))) - 1;
    const int ix1 = static_cast<int>(std::ceil(std::clamp(x1, -limit, limit))) + 1;
    const int iy1 = static_cast<int>(std::ceil(std::clamp(y1, -limit, limit))) + 1;
    return SDL_Rect{ix0, iy0, ix1 - ix0, iy1 - iy0};
}

// Whether drawing part of a copy gives the same pixels as drawing it whole and clipping: an
// unscaled one is copied pixel by pixel, a scaled one is sampled from the part. Fills and
// triangles are always drawn pixel by pixel (each triangle is given vertices of its own, so
// SDL never takes two for one rectangle).
bool UnscaledCopy(const Piece& piece, int tw, int th) {
    SDL_Rect whole{0, 0, tw, th}, source;
    // A source wholly outside the picture draws nothing, so part and whole agree.
    if (!SDL_IntersectRect(&piece.source, &whole, &source))
        return true;
    // As SDL's copy sizes its target: truncated.
    return source.w == static_cast<int>(piece.target.w) && source.h == static_cast<int>(piece.target.h);
}

bool Meet(const SDL_Rect& a, const SDL_Rect& b) { return SDL_HasIntersection(&a, &b) == SDL_TRUE; }

// Whole pixels: SDL truncates a target to them, so only these are placed exactly as given.
bool Integral(const SDL_FRect& r) {
    // Up to 1 << 24 a float holds every whole number exactly, and the casts in Pixels fit an int.
    return r.w >= 1 && r.h >= 1 && std::abs(r.x) < (1 << 24) && std::abs(r.y) < (1 << 24) && r.w < (1 << 24) &&
           r.h < (1 << 24) && r.x == std::floor(r.x) && r.y == std::floor(r.y) && r.w == std::floor(r.w) &&
           r.h == std::floor(r.h);
}

SDL_Rect Pixels(const SDL_FRect& r) {
    return SDL_Rect{static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.w), static_cast<int>(r.h)};
}

bool Inside(const SDL_Rect& inner, const SDL_Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

} // namespace

// A null entry has two meanings: with true the command is a fill in plain colour, with false the
// upload failed and the command is left out of this frame.
bool SdlCanvasRenderer::Resolve(const DrawCommand& command, Entry*& entry) {
    entry = nullptr;
    // The plain white texture adds nothing to a colour: fills are cheaper than copies.
    if (!command.texture || command.texture == Texture2D::White())
        return true;
    entry = TextureFor(*command.texture, command.effect.greyscale);
    return entry != nullptr;
}

bool SdlCanvasRenderer::ClipFor(const DrawCommand& command, const Mapping& map, const SDL_Rect& full,
                                SDL_Rect& clip) const {
    clip = full;
    if (!command.clip.enabled)
        return !SDL_RectEmpty(&full);
    // Rounded outwards, so a pixel the clip touches in part stays. The y axis flips, and yMax
    // gives the top: with oy 960 and sy 1, 100 to 200 becomes rows 760 to 860.
    int x0 = static_cast<int>(std::floor(map.ox + command.clip.xMin * map.sx));
    int x1 = static_cast<int>(std::ceil(map.ox + command.clip.xMax * map.sx));
    int y0 = static_cast<int>(std::floor(map.oy - command.clip.yMax * map.sy));
    int y1 = static_cast<int>(std::ceil(map.oy - command.clip.yMin * map.sy));
    // A clip with its edges the wrong way round becomes empty, and the command is skipped.
    SDL_Rect wanted{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    return SDL_IntersectRect(&wanted, &full, &clip) == SDL_TRUE;
}

void SdlCanvasRenderer::FindCovers(std::size_t index, const DrawCommand& command, Entry* entry, const Mapping& map,
                                   const SDL_Rect& clip) {
    if (!entry || !entry->opaque)
        return;
    // Worth a look from the others only when it hides a good part of the frame.
    const long least = static_cast<long>(clip.w) * clip.h / 16;
    ForEachPiece(command, map.sx, map.sy, map.ox, map.oy, entry->width, entry->height, [&](const Piece& piece) {
        // Copied without blending, pixel for pixel (or from its stretched copy), it writes every
        // pixel of its target: SDL shrinks nothing when the source lies within the picture.
        if (!piece.quad || piece.color.a != 255 || !Integral(piece.target))
            return;
        const SDL_Rect whole{0, 0, entry->width, entry->height};
        const SDL_Rect target = Pixels(piece.target);
        SDL_Rect area;
        if (!Inside(piece.source, whole) || !SDL_IntersectRect(&clip, &target, &area) ||
            static_cast<long>(area.w) * area.h < least)
            return;
        // A stretched picture counts when its pre-scaled copy exists, because that copy is then
        // drawn pixel for pixel.
        if (!UnscaledCopy(piece, entry->width, entry->height) &&
            !ScaledFor(*command.texture, *entry, piece.source, piece.target))
            return;
        // Kept with its command index, as a cover hides just what comes before it in the list.
        mCovers.push_back(Cover{index, area});
    });
}

// One cover must hold the area alone; two that hide it together do not count. Callers pass their
// own index + 1, as a command must not be hidden by itself, or 0 to ask about the cleared
// background.
bool SdlCanvasRenderer::Covered(std::size_t first, const SDL_Rect& area) const {
    for (const Cover& cover : mCovers)
        if (cover.command >= first && Inside(area, cover.area))
            return true;
    return false;
}

// Works out where the command shows, for FrameDamage. The bounds are the union of its visible
// pieces inside the clip and stay empty when there are none, which also keeps the command out of
// the redraw loop in Draw.
void SdlCanvasRenderer::Measure(const DrawCommand& command, Entry* entry, const Mapping& map, const SDL_Rect& clip,
                                FrameDamage::Placement& placement) {
    const int tw = entry ? entry->width : 1, th = entry ? entry->height : 1;
    SDL_Rect bounds{0, 0, 0, 0};
    ForEachPiece(command, map.sx, map.sy, map.ox, map.oy, tw, th, [&](const Piece& piece) {
        if (!Visible(command, piece))
            return;
        SDL_Rect r = Bounds(command, piece, map.sx, map.sy, map.ox, map.oy), seen;
        if (!SDL_IntersectRect(&r, &clip, &seen))
            return;
        SDL_UnionRect(&bounds, &seen, &bounds);
        // Fills, triangles, unscaled copies and pre-scaled ones can be cut anywhere. A copy SDL
        // must stretch itself cannot, so its seen part goes to wholeOnly.
        const bool exact = !piece.quad || !entry || UnscaledCopy(piece, tw, th) ||
                           ScaledFor(*command.texture, *entry, piece.source, piece.target);
        if (!exact)
            placement.wholeOnly.push_back(seen);
    });
    placement.bounds = bounds;
}

void SdlCanvasRenderer::Draw(const DrawList& list, const Viewport& viewport) {
    // Advanced before any cache lookup, so that what this frame uses is stamped with its number.
    ++mFrame;
    const SDL_Rect full{viewport.x, viewport.y, viewport.width, viewport.height};
    if (list.canvasWidth <= 0 || list.canvasHeight <= 0) {
        SDL_RenderSetClipRect(mRenderer, nullptr);
        SDL_SetRenderDrawColor(mRenderer, 0, 0, 0, 255);
        SDL_RenderClear(mRenderer);
        // The target no longer shows the remembered frame, so the next one must be drawn whole.
        mDamage.Forget();
        return;
    }
    // Turns canvas units into target pixels; oy is the viewport's bottom edge, as canvas y goes
    // up.
    const Mapping map{static_cast<float>(viewport.width) / list.canvasWidth,
                      static_cast<float>(viewport.height) / list.canvasHeight, static_cast<float>(viewport.x),
                      static_cast<float>(viewport.y + viewport.height)};
    const std::size_t n = list.commands.size();
    // Commands skipped in the loop below keep a null entry, an empty clip and empty bounds, which
    // both ways of drawing pass over.
    mEntries.assign(n, nullptr);
    mClips.assign(n, SDL_Rect{0, 0, 0, 0});
    mPlacements.resize(n);
    mCovers.clear();
    bool uploaded = true;
    for (std::size_t k = 0; k < n; ++k) {
        const DrawCommand& command = list.commands[k];
        FrameDamage::Placement& placement = mPlacements[k];
        placement.bounds = SDL_Rect{0, 0, 0, 0};
        placement.wholeOnly.clear();
        SDL_Rect clip;
        if (command.indices.empty() || !ClipFor(command, map, full, clip))
            continue;
        if (!Resolve(command, mEntries[k])) {
            uploaded = false;
            continue;
        }
        mClips[k] = clip;
        if (mKeepsPixels)
            Measure(command, mEntries[k], map, clip, placement);
        // The covers must all be known before drawing starts, since a command looks for those that
        // come after it.
        FindCovers(k, command, mEntries[k], map, clip);
    }
    SDL_SetRenderDrawColor(mRenderer, 0, 0, 0, 255);
    if (mKeepsPixels && mDamage.Find(list, mPlacements, full, mPlaces)) {
        // The rest of the target still shows this very frame.
        for (const SDL_Rect& place : mPlaces) {
            // Each place is blackened without blending and then gets the commands that meet it in
            // list order, changed or not, as blending needs what lies below to be drawn again too.
            SDL_RenderSetClipRect(mRenderer, &place);
            SDL_SetRenderDrawBlendMode(mRenderer, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(mRenderer, 0, 0, 0, 255);
            SDL_RenderFillRect(mRenderer, &place);
            for (std::size_t k = 0; k < n; ++k) {
                SDL_Rect clip;
                if (!Meet(mPlacements[k].bounds, place) || !SDL_IntersectRect(&mClips[k], &place, &clip))
                    continue;
                SDL_RenderSetClipRect(mRenderer, &clip);
                DrawCommandVertices(k, list.commands[k], mEntries[k], map, clip, &place);
            }
        }
    } else {
        SDL_RenderSetClipRect(mRenderer, nullptr);
        int tw = 0, th = 0;
        SDL_GetRendererOutputSize(mRenderer, &tw, &th);
        // Clears the whole target, bars beside the viewport included, unless a single cover spans
        // it.
        if (!Covered(0, SDL_Rect{0, 0, tw, th}))
            SDL_RenderClear(mRenderer);
        for (std::size_t k = 0; k < n; ++k) {
            // A later opaque picture hides all of it.
            if (SDL_RectEmpty(&mClips[k]) || Covered(k + 1, mClips[k]))
                continue;
            SDL_RenderSetClipRect(mRenderer, &mClips[k]);
            DrawCommandVertices(k, list.commands[k], mEntries[k], map, mClips[k], nullptr);
        }
    }
    SDL_RenderSetClipRect(mRenderer, nullptr);
    // After a failed upload the frame lacks a picture. Remembering it would make an unchanged list
    // look finished, and the picture would stay missing; forgetting draws the next frame whole.
    if (mKeepsPixels && uploaded)
        mDamage.Remember(list, mPlacements, full);
    else
        mDamage.Forget();
    TrimScaled();
}

void SdlCanvasRenderer::DrawCommandVertices(std::size_t index, const DrawCommand& command, Entry* entry,
                                            const Mapping& map, const SDL_Rect& clip, const SDL_Rect* only) {
    SDL_Texture* texture = entry ? entry->texture : nullptr;
    const int tw = entry ? entry->width : 1, th = entry ? entry->height : 1;
    mVertices.clear();
    mIndices.clear();
    // Sends the collected triangles in one call. Each quad calls it first, so triangles that
    // precede the quad in the command are drawn under it.
    auto flush = [&] {
        if (mIndices.empty())
            return;
        // An opaque quad drawn earlier may have left the texture set to SDL_BLENDMODE_NONE.
        if (texture)
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        else
            SDL_SetRenderDrawBlendMode(mRenderer, SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(mRenderer, texture, mVertices.data(), static_cast<int>(mVertices.size()), mIndices.data(),
                           static_cast<int>(mIndices.size()));
        mVertices.clear();
        mIndices.clear();
    };
    ForEachPiece(command, map.sx, map.sy, map.ox, map.oy, tw, th, [&](const Piece& piece) {
        if (!Visible(command, piece))
            return;
        const SDL_Rect bounds = Bounds(command, piece, map.sx, map.sy, map.ox, map.oy);
        SDL_Rect seen;
        // Skips a piece outside the place being redrawn, outside the clip, or hidden by a later
        // command. The pointer only is null when the whole frame is drawn.
        if ((only && !Meet(bounds, *only)) || !SDL_IntersectRect(&bounds, &clip, &seen) || Covered(index + 1, seen))
            return;
        if (piece.quad) {
            flush();
            if (texture) {
                SDL_Texture* drawn = texture;
                SDL_Rect source = piece.source;
                // The pre-scaled copy holds the source part alone at its final size, so it is
                // drawn whole, from 0, 0.
                if (SDL_Texture* scaled = ScaledFor(*command.texture, *entry, piece.source, piece.target)) {
                    drawn = scaled;
                    source = SDL_Rect{0, 0, static_cast<int>(piece.target.w), static_cast<int>(piece.target.h)};
                }
                SDL_SetTextureColorMod(drawn, piece.color.r, piece.color.g, piece.color.b);
                SDL_SetTextureAlphaMod(drawn, piece.color.a);
                // A picture with no see-through pixel, drawn at full alpha, covers what is under it.
                SDL_SetTextureBlendMode(drawn, entry->opaque && piece.color.a == 255 ? SDL_BLENDMODE_NONE
                                                                                     : SDL_BLENDMODE_BLEND);
                SDL_RenderCopyF(mRenderer, drawn, &source, &piece.target);
            } else if (SDL_Rect pixels; mSurface && FillPixels(piece.target, pixels)) {
                // SDL blends a fill pixel by pixel through format conversions on these surfaces.
                SDL_RenderFlush(mRenderer);
                // The surface is written directly here, so what SDL still held in its queue had to
                // go out first to keep the drawing order. SDL's clip rectangle does not apply,
                // hence clip is passed along.
                if (!BlendFillRect(mSurface, pixels, clip, piece.color)) {
                    SDL_SetRenderDrawBlendMode(mRenderer, SDL_BLENDMODE_BLEND);
                    SDL_SetRenderDrawColor(mRenderer, piece.color.r, piece.color.g, piece.color.b, piece.color.a);
                    SDL_RenderFillRectF(mRenderer, &piece.target);
                }
            } else {
                SDL_SetRenderDrawBlendMode(mRenderer, SDL_BLENDMODE_BLEND);
                SDL_SetRenderDrawColor(mRenderer, piece.color.r, piece.color.g, piece.color.b, piece.color.a);
                SDL_RenderFillRectF(mRenderer, &piece.target);
            }
            return;
        }
        // Anything else goes through the triangles, in order.
        for (std::size_t k = piece.first; k < piece.first + 3; ++k) {
            const UIVertex& v = Corner(command, k);
            SDL_Vertex out;
            out.position = SDL_FPoint{map.ox + v.x * map.sx, map.oy - v.y * map.sy};
            out.color = SDL_Color{v.r, v.g, v.b, v.a};
            out.tex_coord = SDL_FPoint{v.u, v.v};
            // Taken before the push, so it is the position the new vertex gets.
            mIndices.push_back(static_cast<int>(mVertices.size()));
            mVertices.push_back(out);
        }
    });
    flush();
    if (texture) {
        // Each quad copy sets its own tint; the texture is shared with other commands, so it goes
        // back untinted.
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
}

// Drops uploads not used in the last 600 calls of Draw. Draw does not call it, and it must not run
// in the middle of one, as mEntries points at the entries erased here.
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
