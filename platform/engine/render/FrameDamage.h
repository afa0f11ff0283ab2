#pragma once
// Where a frame differs from the one before it, for a target that keeps its pixels between
// frames: the places of the draw commands that changed, in target pixels. Private to the
// render module.

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/ui/DrawList.h"

namespace Engine {

class FrameDamage {
public:
    // What the renderer measured of one command this frame, in target pixels.
    struct Placement {
        SDL_Rect bounds{0, 0, 0, 0}; // everything it draws; empty when it draws nothing
        // Pieces that come out the same only when drawn whole (scaled copies): a place that
        // touches one must hold all of it.
        std::vector<SDL_Rect> wholeOnly;
    };

    // The places to draw again; false when the whole frame must be drawn (the first
    // frame, another viewport, another set of commands, or most of the frame changed).
    bool Find(const DrawList& list, const std::vector<Placement>& placements, const SDL_Rect& viewport,
              std::vector<SDL_Rect>& places) const;
    // The frame just drawn, to compare the next one with.
    void Remember(const DrawList& list, const std::vector<Placement>& placements, const SDL_Rect& viewport);
    void Forget();

private:
    bool mValid = false;
    SDL_Rect mViewport{0, 0, 0, 0};
    float mCanvasWidth = 0, mCanvasHeight = 0;
    std::vector<DrawCommand> mCommands; // holding their textures, so no other takes their address
    std::vector<std::uint64_t> mVersions;
    std::vector<SDL_Rect> mBounds;
};

} // namespace Engine
