/*
 * Loads a font from memory, measures its characters and renders glyph pictures into shared atlas
 * textures. Measuring and rendering both go through FaceFor, which opens one SDL_ttf face per
 * pixel size and style and keeps it. Glyph renders a character once, asks PlaceInPage for room,
 * copies the pixels there and caches the resulting location. Faces read from mBytes for as long as
 * they are open, so those bytes must stay unchanged.
 */
#include "engine/ui/Font.h"

#include "engine/core/Log.h"
#include "engine/ui/Texture2D.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace Engine {

namespace {

bool EnsureTtf() {
    if (TTF_WasInit())
        return true;
    if (TTF_Init() != 0) {
        Debug::LogError(std::string("Font library failed to start: ") + TTF_GetError());
        return false;
    }
    return true;
}

constexpr int kPageSize = 1024;

// Packs the code point above bit 24, the size in bits 8 to 23 and the style in the low 8, so no
// two combinations collide. PixelSize caps sizes at 2000, which fits its 16 bits.
std::uint64_t GlyphKey(char32_t cp, int pixelSize, int style) {
    return (static_cast<std::uint64_t>(cp) << 24) | (static_cast<std::uint64_t>(pixelSize & 0xFFFF) << 8) |
           static_cast<std::uint64_t>(style & 0xFF);
}

} // namespace

struct Font::Face {
    TTF_Font* font = nullptr;
    FontMetrics metrics;
    std::unordered_map<char32_t, float> advances;
    ~Face() {
        if (font)
            TTF_CloseFont(font);
    }
};

// One atlas texture filled in rows, called shelves: cursorX is the next free column of the current
// shelf, shelfY its top and shelfHeight its tallest glyph so far.
struct Font::Page {
    std::shared_ptr<Texture2D> texture;
    int shelfY = 0, shelfHeight = 0, cursorX = 0;
};

Font::Font(std::string name, std::vector<std::uint8_t> bytes) : mName(std::move(name)), mBytes(std::move(bytes)) {}

// Defaulted here, where Face and Page are complete types, as the unique_ptr members need that to
// destroy them.
Font::~Font() = default;

std::shared_ptr<Font> Font::LoadFromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Debug::LogError("Font file not found: " + path);
        return nullptr;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return LoadFromMemory(path, std::move(bytes));
}

std::shared_ptr<Font> Font::LoadFromMemory(std::string name, std::vector<std::uint8_t> bytes) {
    if (!EnsureTtf())
        return nullptr;
    std::shared_ptr<Font> font(new Font(std::move(name), std::move(bytes)));
    // Opening a trial face is what proves the bytes are a font. The face stays cached, and
    // HasGlyph uses the same one.
    if (!font->FaceFor(16, FontStyleNormal)) {
        Debug::LogError("Not a usable font: " + font->mName);
        return nullptr;
    }
    return font;
}

int Font::PixelSize(float size) { return std::clamp(static_cast<int>(std::lround(size)), 1, 2000); }

Font::Face* Font::FaceFor(int pixelSize, int style) {
    // The style takes the low two bits: size 16 in bold gives 16 * 4 + 1 = 65.
    int key = pixelSize * 4 + (style & 3);
    auto it = mFaces.find(key);
    if (it != mFaces.end())
        return it->second.get();
    if (mBytes.empty() || !EnsureTtf())
        return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(mBytes.data(), static_cast<int>(mBytes.size()));
    // The 1 hands the stream to SDL_ttf, which closes it even when opening fails. The stream
    // doesn't copy the bytes; mBytes is declared before mFaces, so it outlives the faces at
    // destruction.
    TTF_Font* ttf = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
    if (!ttf)
        return nullptr;
    int ttfStyle = TTF_STYLE_NORMAL;
    if (style & FontStyleBold)
        ttfStyle |= TTF_STYLE_BOLD;
    if (style & FontStyleItalic)
        ttfStyle |= TTF_STYLE_ITALIC;
    TTF_SetFontStyle(ttf, ttfStyle);
    TTF_SetFontKerning(ttf, 1);
    auto face = std::make_unique<Face>();
    face->font = ttf;
    face->metrics.ascent = static_cast<float>(TTF_FontAscent(ttf));
    // SDL_ttf reports the descent as a negative number below the baseline, while FontMetrics holds
    // it as positive.
    face->metrics.descent = static_cast<float>(-TTF_FontDescent(ttf));
    face->metrics.lineHeight = static_cast<float>(TTF_FontLineSkip(ttf));
    Face* raw = face.get();
    mFaces.emplace(key, std::move(face));
    return raw;
}

FontMetrics Font::Metrics(float size, int style) {
    Face* face = FaceFor(PixelSize(size), style);
    return face ? face->metrics : FontMetrics{};
}

float Font::Advance(char32_t codepoint, float size, int style) {
    Face* face = FaceFor(PixelSize(size), style);
    if (!face)
        return 0;
    auto it = face->advances.find(codepoint);
    if (it != face->advances.end())
        return it->second;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    // A failed lookup counts as width 0, and that result is cached like any other.
    if (TTF_GlyphMetrics32(face->font, static_cast<Uint32>(codepoint), &minx, &maxx, &miny, &maxy, &advance) != 0)
        advance = 0;
    float value = static_cast<float>(advance);
    face->advances.emplace(codepoint, value);
    return value;
}

float Font::Kerning(char32_t previous, char32_t codepoint, float size, int style) {
    if (previous == 0)
        return 0;
    Face* face = FaceFor(PixelSize(size), style);
    if (!face)
        return 0;
    return static_cast<float>(
        TTF_GetFontKerningSizeGlyphs32(face->font, static_cast<Uint32>(previous), static_cast<Uint32>(codepoint)));
}

bool Font::HasGlyph(char32_t codepoint) {
    Face* face = FaceFor(16, FontStyleNormal);
    return face && TTF_GlyphIsProvided32(face->font, static_cast<Uint32>(codepoint)) != 0;
}

bool Font::PlaceInPage(int w, int h, GlyphImage& into) {
    if (w > kPageSize || h > kPageSize)
        return false;
    for (auto& page : mPages) {
        // No room left in this row, so a new shelf opens below the tallest glyph of the old one:
        // at cursorX 1000 a glyph 40 wide would reach 1040, past 1024. The spare pixel between
        // glyphs and shelves keeps neighbours apart when the texture is filtered.
        if (page->cursorX + w > kPageSize) {
            page->shelfY += page->shelfHeight + 1;
            page->shelfHeight = 0;
            page->cursorX = 0;
        }
        if (page->shelfY + h > kPageSize)
            continue;
        into.page = page->texture;
        into.x = page->cursorX;
        into.y = page->shelfY;
        page->cursorX += w + 1;
        page->shelfHeight = std::max(page->shelfHeight, h);
        return true;
    }
    auto page = std::make_unique<Page>();
    page->texture = Texture2D::Create(kPageSize, kPageSize);
    page->texture->name = mName + " glyphs";
    mPages.push_back(std::move(page));
    // The size check at the top guarantees that the glyph fits an empty page, so this recursion
    // goes one level deep.
    return PlaceInPage(w, h, into);
}

// The returned reference stays valid while the font lives, since unordered_map doesn't move its
// elements and nothing here erases them.
const GlyphImage& Font::Glyph(char32_t codepoint, float size, int style) {
    int pixelSize = PixelSize(size);
    auto& cache = mGlyphs;
    std::uint64_t key = GlyphKey(codepoint, pixelSize, style);
    auto it = cache.find(key);
    if (it != cache.end())
        return it->second;
    GlyphImage image;
    Face* face = FaceFor(pixelSize, style);
    // Spaces and control characters are skipped. They are cached without a page, as are glyphs
    // that fail to render, so neither is tried again.
    if (face && codepoint > ' ') {
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        TTF_GlyphMetrics32(face->font, static_cast<Uint32>(codepoint), &minx, &maxx, &miny, &maxy, &advance);
        SDL_Color white{255, 255, 255, 255};
        SDL_Surface* rendered = TTF_RenderGlyph32_Blended(face->font, static_cast<Uint32>(codepoint), white);
        // This format lays the bytes out as R, G, B, A on little-endian machines, the order the
        // page's pixels use.
        SDL_Surface* surface = rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0) : nullptr;
        if (rendered)
            SDL_FreeSurface(rendered);
        if (surface && surface->w > 0 && surface->h > 0 && PlaceInPage(surface->w, surface->h, image)) {
            image.width = surface->w;
            image.height = surface->h;
            // Ink that reaches left of the pen, with a negative minx, moves the picture left by
            // that much; otherwise it starts at the pen.
            image.offsetX = static_cast<float>(std::min(0, minx));
            image.top = 0;
            auto& pixels = image.page->EditPixels();
            SDL_LockSurface(surface);
            for (int row = 0; row < surface->h; ++row) {
                const auto* src = static_cast<const std::uint8_t*>(surface->pixels) + row * surface->pitch;
                // Copied row by row because the surface's pitch can exceed its width. For a glyph
                // at x 10, y 2, row 3 starts at byte (5 * 1024 + 10) * 4 = 20520.
                std::uint8_t* dst = pixels.data() + (static_cast<std::size_t>(image.y + row) * kPageSize + image.x) * 4;
                std::memcpy(dst, src, static_cast<std::size_t>(surface->w) * 4);
            }
            SDL_UnlockSurface(surface);
        }
        if (surface)
            SDL_FreeSurface(surface);
    }
    return cache.emplace(key, image).first->second;
}

} // namespace Engine
