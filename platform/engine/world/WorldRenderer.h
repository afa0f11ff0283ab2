#pragma once
// The world pass: every enabled camera, lowest depth first, clears its viewport when
// it should and draws the enabled renderers in sorting order, below the canvases.
// Registered with the UI's render passes by the first camera or renderer enabled.

namespace Engine {

class DrawList;

class WorldRenderer {
public:
    static void EnsureRegistered();
    static void Draw(DrawList& list);
};

} // namespace Engine
