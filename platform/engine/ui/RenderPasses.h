#pragma once
// Draw passes around the UI canvases: the world 2-D layer (sprite renderers seen by
// cameras, sorting layers) registers here and appends to the frame's draw list in
// canvas-screen units before the overlay canvases are drawn.

#include <functional>

namespace Engine {

class DrawList;

class RenderPasses {
public:
    using Pass = std::function<void(DrawList&)>;
    // Passes run by ascending order (a camera's depth, then a sorting layer), then by registration.
    static int AddWorldPass(Pass pass, int order = 0);
    static void Remove(int id);
    static void RunWorldPasses(DrawList& list);
};

} // namespace Engine
