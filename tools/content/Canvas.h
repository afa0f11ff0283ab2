#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/content/Color.h"

namespace Content {

struct Point {
    float x = 0, y = 0;
};

// A small software painter for generated art. Every shape is a signed-distance
// function (negative inside), so edges are antialiased and `softness` (in pixels)
// blurs them into the painted look the sample art wants.
class Canvas {
public:
    Canvas(int width, int height);

    int Width() const { return mWidth; }
    int Height() const { return mHeight; }

    void Clear(const Color& color);
    void VerticalGradient(const Color& top, const Color& bottom);
    // Fills the region of `clip` (an SDF) with a vertical gradient between the two rows.
    void ShapeGradient(const std::function<float(float, float)>& sdf, float top, float bottom, const Color& topColor,
                       const Color& bottomColor, float softness = 1.0f);

    void Ellipse(float cx, float cy, float rx, float ry, const Color& color, float softness = 1.0f);
    void RoundedRect(float x, float y, float w, float h, float radius, const Color& color, float softness = 1.0f);
    void RoundedRectOutline(float x, float y, float w, float h, float radius, float thickness, const Color& color);
    void Polygon(const std::vector<Point>& points, const Color& color, float softness = 1.0f);
    void Capsule(Point a, Point b, float radius, const Color& color, float softness = 1.0f);
    void Ring(float cx, float cy, float outer, float inner, float startDegrees, float sweepDegrees, const Color& color);

    // Paints `color` wherever `sdf` is inside, composited over what is there.
    void Shape(const std::function<float(float, float)>& sdf, const Color& color, float softness, int minX = 0,
               int minY = 0, int maxX = -1, int maxY = -1);

    // Copies `source` with its top-left corner at (x, y), composited.
    void Draw(const Canvas& source, int x, int y);

    // 8-bit RGBA rows, top row first.
    std::vector<std::uint8_t> ToRgba8() const;

    static float EllipseSdf(float px, float py, float cx, float cy, float rx, float ry);
    static float RoundedRectSdf(float px, float py, float x, float y, float w, float h, float radius);
    static float PolygonSdf(float px, float py, const std::vector<Point>& points);

private:
    void Blend(int x, int y, const Color& color, float coverage);

    int mWidth;
    int mHeight;
    std::vector<float> mPixels; // straight RGBA
};

} // namespace Content
