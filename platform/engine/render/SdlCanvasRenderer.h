#pragma once
// Draws a DrawList with SDL's renderer (a window's or the software one on a
// surface), scaled into a viewport and flipped from the canvas's y-up units.
// Private to the render module: SDL types stay out of every other header.

#include <SDL.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace Engine {

class DrawList;
struct DrawCommand;
class Texture2D;

struct Viewport {
    int x = 0, y = 0, width = 0, height = 0; // pixels of the render target
};

class SdlCanvasRenderer {
public:
    explicit SdlCanvasRenderer(SDL_Renderer* renderer) : mRenderer(renderer) {}
    ~SdlCanvasRenderer();
    SdlCanvasRenderer(const SdlCanvasRenderer&) = delete;
    SdlCanvasRenderer& operator=(const SdlCanvasRenderer&) = delete;

    // Clears the whole target to the letterbox colour, then draws the list into the viewport.
    void Draw(const DrawList& list, const Viewport& viewport);
    // Forgets textures no longer drawn for a while.
    void Trim();

private:
    SDL_Texture* TextureFor(const Texture2D& texture, float greyscale);
    void DrawCommandVertices(const DrawCommand& command, SDL_Texture* texture, float sx, float sy, float ox, float oy);
    SDL_Renderer* mRenderer;
    struct Entry {
        SDL_Texture* texture = nullptr;
        std::uint64_t version = 0;
        int lastUsed = 0;
    };
    std::unordered_map<std::uint64_t, Entry> mTextures;
    std::vector<SDL_Vertex> mVertices;
    std::vector<int> mIndices;
    int mFrame = 0;
};

} // namespace Engine
