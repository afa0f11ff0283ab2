#pragma once
// Draws a DrawList with SDL's renderer (a window's or the software one on a
// surface), scaled into a viewport and flipped from the canvas's y-up units.
// Private to the render module: SDL types stay out of every other header.

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

#include "engine/render/FrameDamage.h"

namespace Engine {

class DrawList;
struct DrawCommand;
class Texture2D;

struct Viewport {
    int x = 0, y = 0, width = 0, height = 0; // pixels of the render target
};

class SdlCanvasRenderer {
public:
    // `keepsPixels`: the target still holds the last frame when the next is drawn (a software
    // surface no one else draws on), so only what changed is drawn again. `surface`: the memory
    // surface a software renderer draws on, for what is quicker written straight into it.
    explicit SdlCanvasRenderer(SDL_Renderer* renderer, bool keepsPixels = false, SDL_Surface* surface = nullptr);
    ~SdlCanvasRenderer();
    SdlCanvasRenderer(const SdlCanvasRenderer&) = delete;
    SdlCanvasRenderer& operator=(const SdlCanvasRenderer&) = delete;

    // Clears the whole target to the letterbox colour, then draws the list into the viewport.
    void Draw(const DrawList& list, const Viewport& viewport);
    // Forgets textures no longer drawn for a while.
    void Trim();

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        std::uint64_t key = 0;
        std::uint64_t version = 0;
        int lastUsed = 0;
        bool opaque = false; // every pixel's alpha is full
        int width = 1, height = 1;
    };
    // Canvas units to target pixels.
    struct Mapping {
        float sx = 1, sy = 1, ox = 0, oy = 0;
    };
    // A picture drawn at another size, scaled once: the software renderer would scale it
    // again each frame. Keyed by the upload, the source pixels and the size.
    struct ScaledKey {
        std::uint64_t upload = 0;
        int x = 0, y = 0, w = 0, h = 0, width = 0, height = 0;
        auto operator<=>(const ScaledKey&) const = default;
    };
    struct Scaled {
        SDL_Texture* texture = nullptr;
        std::uint64_t version = 0;
        int lastUsed = 0;
        std::size_t bytes = 0;
    };
    Entry* TextureFor(const Texture2D& texture, float greyscale);
    // The source of a copy scaled to its target's size; none when the copy is unscaled, on a
    // renderer that scales cheaply, or past the memory kept for it.
    SDL_Texture* ScaledFor(const Texture2D& texture, const Entry& entry, const SDL_Rect& source,
                           const SDL_FRect& target);
    void TrimScaled();
    // The texture a command draws with; none for an untextured one, false when its upload failed.
    bool Resolve(const DrawCommand& command, Entry*& entry);
    // Where the command may draw (its clip within the viewport); false for nowhere.
    bool ClipFor(const DrawCommand& command, const Mapping& map, const SDL_Rect& full, SDL_Rect& clip) const;
    void Measure(const DrawCommand& command, Entry* entry, const Mapping& map, const SDL_Rect& clip,
                 FrameDamage::Placement& placement);
    // Where the command's opaque pictures cover all they are drawn over.
    void FindCovers(std::size_t index, const DrawCommand& command, Entry* entry, const Mapping& map,
                    const SDL_Rect& clip);
    // Whether a later command paints over every pixel of `area`.
    bool Covered(std::size_t index, const SDL_Rect& area) const;
    // Draws the command's pieces that reach `only` (all of them when null) and show in `clip`.
    void DrawCommandVertices(std::size_t index, const DrawCommand& command, Entry* entry, const Mapping& map,
                             const SDL_Rect& clip, const SDL_Rect* only);

    struct Cover {
        std::size_t command = 0;
        SDL_Rect area{0, 0, 0, 0};
    };

    SDL_Renderer* mRenderer;
    bool mKeepsPixels;
    SDL_Surface* mSurface;
    bool mSoftware = false;
    std::unordered_map<std::uint64_t, Entry> mTextures;
    std::vector<SDL_Vertex> mVertices;
    std::vector<int> mIndices;
    int mFrame = 0;
    std::map<ScaledKey, Scaled> mScaled;
    std::size_t mScaledBytes = 0;
    FrameDamage mDamage;
    std::vector<Entry*> mEntries;
    std::vector<SDL_Rect> mClips;
    std::vector<FrameDamage::Placement> mPlacements;
    std::vector<SDL_Rect> mPlaces;
    std::vector<Cover> mCovers;
};

} // namespace Engine
