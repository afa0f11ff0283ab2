#pragma once
// What the UI hands a display backend each frame: textured triangles in canvas
// units (x right, y up from the canvas's bottom-left), grouped into commands that
// share a texture, a clip rectangle and an effect. Backends only draw these.

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

class Texture2D;
struct Rect;

struct UIVertex {
    float x = 0, y = 0;
    float u = 0, v = 0; // texture coordinates, v = 0 at the texture's top row
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
};

struct ClipRect {
    bool enabled = false;
    float xMin = 0, yMin = 0, xMax = 0, yMax = 0; // canvas units
    bool Contains(float x, float y) const { return !enabled || (x >= xMin && x <= xMax && y >= yMin && y <= yMax); }
    ClipRect Intersect(const ClipRect& other) const;
    static ClipRect Of(const Rect& r); // enabled, exactly r
};

// Material effects the renderer can approximate; 0 means off.
struct DrawEffect {
    float greyscale = 0; // 1: fully desaturated
    bool operator==(const DrawEffect&) const = default;
};

struct DrawCommand {
    std::shared_ptr<Texture2D> texture; // none draws untextured (white)
    ClipRect clip;
    DrawEffect effect;
    std::vector<UIVertex> vertices;
    std::vector<int> indices; // triangles
};

// A graphic's geometry in its own rectangle's units, before its world transform.
struct UIMesh {
    std::vector<UIVertex> vertices;
    std::vector<int> indices;
    void Clear() {
        vertices.clear();
        indices.clear();
    }
    void AddQuad(const UIVertex& bl, const UIVertex& tl, const UIVertex& tr, const UIVertex& br);
    void AddTriangle(int a, int b, int c) {
        indices.push_back(a);
        indices.push_back(b);
        indices.push_back(c);
    }
};

class DrawList {
public:
    float canvasWidth = 1080;
    float canvasHeight = 1920;
    std::vector<DrawCommand> commands;

    void Clear() { commands.clear(); }
    // Starts a new command unless the last one has the same texture, clip and effect.
    DrawCommand& Begin(const std::shared_ptr<Texture2D>& texture, const ClipRect& clip, const DrawEffect& effect = {});
    // Two triangles over a quad given as bottom-left, top-left, top-right, bottom-right.
    static void AddQuad(DrawCommand& command, const UIVertex& bl, const UIVertex& tl, const UIVertex& tr,
                        const UIVertex& br);
    std::size_t VertexCount() const;
};

} // namespace Engine
