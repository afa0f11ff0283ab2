/*
 * Draws antialiased shapes into a buffer of float RGBA pixels, row by row. A shape is a signed
 * distance function, negative inside and positive outside; Shape samples it at pixel centres,
 * Coverage turns the distance into a fraction, and Blend mixes the colour in. The drawing methods
 * mostly supply such a function and a bounding box. Colour is stored unmultiplied by alpha, and
 * later calls paint over earlier ones. ToRgba8 converts the result to bytes at the end.
 */
#include "tools/content/Canvas.h"

#include <algorithm>
#include <cmath>

namespace Content {

namespace {

constexpr float kPi = 3.14159265358979f;

// Softness is the width of the fade, centred on the outline and at least one pixel. With softness
// 4, distance -2 gives 1, distance 0 gives 0.5 and distance 2 gives 0.
float Coverage(float distance, float softness) {
    const float edge = std::max(softness, 1.0f);
    return std::clamp(0.5f - distance / edge, 0.0f, 1.0f);
}

// Projects the point onto the line and clamps it to the segment, so beyond the ends the distance
// is to the nearer end point. If both ends coincide, t stays 0 and the division by zero is
// avoided.
float SegmentDistance(float px, float py, Point a, Point b) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float length2 = dx * dx + dy * dy;
    float t = length2 > 0 ? ((px - a.x) * dx + (py - a.y) * dy) / length2 : 0;
    t = std::clamp(t, 0.0f, 1.0f);
    const float ex = px - (a.x + t * dx), ey = py - (a.y + t * dy);
    return std::sqrt(ex * ex + ey * ey);
}

} // namespace

// Sizes below 1 become 1, so there is always a pixel to write. The buffer is sized from the
// clamped members, which must therefore be declared before mPixels. Widening to size_t first keeps
// the product from overflowing int.
Canvas::Canvas(int width, int height)
    : mWidth(std::max(width, 1)), mHeight(std::max(height, 1)), mPixels(std::size_t(mWidth) * mHeight * 4, 0.0f) {}

void Canvas::Clear(const Color& color) {
    for (std::size_t i = 0; i < mPixels.size(); i += 4) {
        mPixels[i] = color.r;
        mPixels[i + 1] = color.g;
        mPixels[i + 2] = color.b;
        mPixels[i + 3] = color.a;
    }
}

void Canvas::VerticalGradient(const Color& top, const Color& bottom) {
    for (int y = 0; y < mHeight; ++y) {
        // Dividing by the height minus one makes the last row reach 1: five rows give 0, 0.25,
        // 0.5, 0.75 and 1. A single row takes the top colour.
        const Color row = Color::Lerp(top, bottom, mHeight > 1 ? float(y) / float(mHeight - 1) : 0.0f);
        for (int x = 0; x < mWidth; ++x) {
            float* p = &mPixels[(std::size_t(y) * mWidth + x) * 4];
            p[0] = row.r;
            p[1] = row.g;
            p[2] = row.b;
            p[3] = row.a;
        }
    }
}

// Source-over mixing for unmultiplied colour. Coordinates are not checked, so callers must clip
// them first. Half coverage of an opaque colour over an opaque pixel averages the two; over an
// empty pixel, keep is 0 and the full colour is stored with alpha 0.5, so edges do not darken.
void Canvas::Blend(int x, int y, const Color& color, float coverage) {
    const float alpha = color.a * coverage;
    if (alpha <= 0.0f)
        return;
    float* p = &mPixels[(std::size_t(y) * mWidth + x) * 4];
    const float outAlpha = alpha + p[3] * (1.0f - alpha);
    if (outAlpha <= 0.0f)
        return;
    const float keep = p[3] * (1.0f - alpha);
    p[0] = (color.r * alpha + p[0] * keep) / outAlpha;
    p[1] = (color.g * alpha + p[1] * keep) / outAlpha;
    p[2] = (color.b * alpha + p[2] * keep) / outAlpha;
    p[3] = outAlpha;
}

// The box limits how many pixels are sampled and includes its maximum edges. A negative maximum
// stands for the canvas edge. Clamping to the canvas here is what lets Blend index without a
// check.
void Canvas::Shape(const std::function<float(float, float)>& sdf, const Color& color, float softness, int minX,
                   int minY, int maxX, int maxY) {
    if (maxX < 0)
        maxX = mWidth - 1;
    if (maxY < 0)
        maxY = mHeight - 1;
    minX = std::max(minX, 0);
    minY = std::max(minY, 0);
    maxX = std::min(maxX, mWidth - 1);
    maxY = std::min(maxY, mHeight - 1);
    for (int y = minY; y <= maxY; ++y) {
        for (int x = minX; x <= maxX; ++x) {
            const float coverage = Coverage(sdf(float(x) + 0.5f, float(y) + 0.5f), softness);
            if (coverage > 0.0f)
                Blend(x, y, color, coverage);
        }
    }
}

void Canvas::ShapeGradient(const std::function<float(float, float)>& sdf, float top, float bottom,
                           const Color& topColor, const Color& bottomColor, float softness) {
    for (int y = 0; y < mHeight; ++y) {
        // The top and bottom values are rows of the canvas, not of the shape. Rows outside them
        // give t below 0 or above 1, and if bottom is not greater than top, t is 0 throughout.
        const float t = bottom > top ? (float(y) - top) / (bottom - top) : 0.0f;
        const Color row = Color::Lerp(topColor, bottomColor, t);
        for (int x = 0; x < mWidth; ++x) {
            const float coverage = Coverage(sdf(float(x) + 0.5f, float(y) + 0.5f), softness);
            if (coverage > 0.0f)
                Blend(x, y, row, coverage);
        }
    }
}

// Exact for circles, an estimate for other ellipses: it measures in units of the radii and scales
// by the smaller one. With radii 10 and 20, a point 2 beyond the long end gives 1. Radii are
// raised to 0.5 to avoid dividing by zero.
float Canvas::EllipseSdf(float px, float py, float cx, float cy, float rx, float ry) {
    rx = std::max(rx, 0.5f);
    ry = std::max(ry, 0.5f);
    const float nx = (px - cx) / rx, ny = (py - cy) / ry;
    return (std::sqrt(nx * nx + ny * ny) - 1.0f) * std::min(rx, ry);
}

// Symmetry folds the point into one quadrant, where a smaller box is measured and then grown by
// the radius. For a 10 by 10 box at the origin with radius 2, the point (12, 5) gives 4 - 2 = 2,
// and the centre gives -3 - 2 = -5.
float Canvas::RoundedRectSdf(float px, float py, float x, float y, float w, float h, float radius) {
    radius = std::clamp(radius, 0.0f, std::min(w, h) * 0.5f);
    const float cx = x + w * 0.5f, cy = y + h * 0.5f;
    const float qx = std::fabs(px - cx) - (w * 0.5f - radius);
    const float qy = std::fabs(py - cy) - (h * 0.5f - radius);
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

float Canvas::PolygonSdf(float px, float py, const std::vector<Point>& points) {
    float best = 1e9f;
    bool inside = false;
    // Starting j at the last point closes the outline, so callers need not repeat the first point.
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const Point a = points[j], b = points[i];
        best = std::min(best, SegmentDistance(px, py, a, b));
        // Counts the edges crossed by a ray to the right; an odd count means inside. The first
        // test passes only when the ends lie on different sides of py, so the division never meets
        // equal heights.
        if ((b.y > py) != (a.y > py) && px < (a.x - b.x) * (py - b.y) / (a.y - b.y) + b.x)
            inside = !inside;
    }
    return inside ? -best : best;
}

void Canvas::Ellipse(float cx, float cy, float rx, float ry, const Color& color, float softness) {
    const float pad = softness + 2;
    Shape([=](float x, float y) { return EllipseSdf(x, y, cx, cy, rx, ry); }, color, softness, int(cx - rx - pad),
          int(cy - ry - pad), int(cx + rx + pad), int(cy + ry + pad));
}

void Canvas::RoundedRect(float x, float y, float w, float h, float radius, const Color& color, float softness) {
    const float pad = softness + 2;
    // Casting to int cuts towards zero and can move an edge by up to a pixel; the padding covers
    // that as well as the fade outside the outline.
    Shape([=](float px, float py) { return RoundedRectSdf(px, py, x, y, w, h, radius); }, color, softness, int(x - pad),
          int(y - pad), int(x + w + pad), int(y + h + pad));
}

void Canvas::RoundedRectOutline(float x, float y, float w, float h, float radius, float thickness, const Color& color) {
    Shape(
        [=](float px, float py) {
            const float d = RoundedRectSdf(px, py, x, y, w, h, radius);
            // Turns the filled shape into a band lying wholly inside the rectangle. With thickness
            // 4, d = 0 and d = -4 are its edges and d = -2 is its middle, giving -2.
            return std::fabs(d + thickness * 0.5f) - thickness * 0.5f;
        },
        color, 1.0f, int(x - 2), int(y - 2), int(x + w + 2), int(y + h + 2));
}

void Canvas::Polygon(const std::vector<Point>& points, const Color& color, float softness) {
    if (points.size() < 3)
        return;
    float minX = points[0].x, maxX = minX, minY = points[0].y, maxY = minY;
    for (const Point& p : points) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    const float pad = softness + 2;
    // Capturing the points by reference avoids a copy and is valid because Shape finishes using
    // the function before it returns.
    Shape([&points](float x, float y) { return PolygonSdf(x, y, points); }, color, softness, int(minX - pad),
          int(minY - pad), int(maxX + pad), int(maxY + pad));
}

// All points within the radius of the segment, which gives round ends; equal end points draw a
// disc.
void Canvas::Capsule(Point a, Point b, float radius, const Color& color, float softness) {
    const float pad = radius + softness + 2;
    Shape([=](float x, float y) { return SegmentDistance(x, y, a, b) - radius; }, color, softness,
          int(std::min(a.x, b.x) - pad), int(std::min(a.y, b.y) - pad), int(std::max(a.x, b.x) + pad),
          int(std::max(a.y, b.y) + pad));
}

void Canvas::Ring(float cx, float cy, float outer, float inner, float startDegrees, float sweepDegrees,
                  const Color& color) {
    const float start = startDegrees * kPi / 180.0f, sweep = sweepDegrees * kPi / 180.0f;
    // The ring is described by its middle radius and half its width: outer 10 and inner 6 give 8
    // and 2, so a pixel at distance 9 from the centre gets -1.
    const float middle = (outer + inner) * 0.5f, half = (outer - inner) * 0.5f;
    Shape(
        [=](float x, float y) {
            const float dx = x - cx, dy = y - cy;
            float radial = std::fabs(std::sqrt(dx * dx + dy * dy) - middle) - half;
            if (sweep < 2 * kPi) {
                // Angles start at the positive x axis and grow towards higher rows. Negative
                // differences are raised by full turns: start 90 and a point at -135 degrees give
                // -225, then 135, which lies outside a sweep of 90.
                float angle = std::atan2(dy, dx) - start;
                while (angle < 0)
                    angle += 2 * kPi;
                if (angle > sweep)
                    radial = std::max(radial, 2.0f);
            }
            return radial;
        },
        color, 1.0f, int(cx - outer - 2), int(cy - outer - 2), int(cx + outer + 2), int(cy + outer + 2));
}

// The source's own alpha decides the mix, so its empty pixels leave the target as it was. Offsets
// may be negative; parts beyond the canvas are skipped before Blend, which does no clipping.
void Canvas::Draw(const Canvas& source, int x, int y) {
    for (int sy = 0; sy < source.mHeight; ++sy) {
        const int ty = y + sy;
        if (ty < 0 || ty >= mHeight)
            continue;
        for (int sx = 0; sx < source.mWidth; ++sx) {
            const int tx = x + sx;
            if (tx < 0 || tx >= mWidth)
                continue;
            const float* p = &source.mPixels[(std::size_t(sy) * source.mWidth + sx) * 4];
            Blend(tx, ty, {p[0], p[1], p[2], p[3]}, 1.0f);
        }
    }
}

std::vector<std::uint8_t> Canvas::ToRgba8() const {
    std::vector<std::uint8_t> bytes(mPixels.size());
    for (std::size_t i = 0; i < mPixels.size(); ++i) {
        // Clamping comes first because a value outside 0 to 1 would not fit a byte. Rounding goes
        // to the nearest step, so 0.5 becomes 128. Alpha remains unmultiplied in the output.
        bytes[i] = std::uint8_t(std::lround(std::clamp(mPixels[i], 0.0f, 1.0f) * 255.0f));
    }
    return bytes;
}

} // namespace Content
