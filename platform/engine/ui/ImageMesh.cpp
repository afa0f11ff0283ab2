/*
 * Appends an image's vertices and triangles to a mesh. Build may first shrink the rect to the
 * sprite's aspect, then hands over to the simple, sliced or filled path. Each vertex comes from a
 * Mapper. Simple and filled shapes derive the UV from the position, so a partial fill cuts the
 * sprite off instead of squeezing it, while slicing supplies its own UV fractions.
 */
#include "engine/ui/ImageMesh.h"

#include "engine/core/Color32.h"
#include "engine/ui/Sprite.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace Engine {

namespace {

constexpr float kPi = 3.14159265358979f;

struct Mapper {
    Rect rect;
    const Sprite* sprite;
    Color32 color;
    // A point of the rect to a vertex whose UV is the same fraction of the sprite.
    UIVertex At(float x, float y) const {
        // A rect without width gives fraction 0 instead of a division by zero.
        float fx = rect.width != 0 ? (x - rect.x) / rect.width : 0;
        float fy = rect.height != 0 ? (y - rect.y) / rect.height : 0;
        return WithUv(x, y, fx, fy);
    }
    UIVertex WithUv(float x, float y, float fx, float fy) const {
        UIVertex v;
        v.x = x;
        v.y = y;
        // Without a sprite v runs against y: the bottom edge gets v = 1.
        Vector2 uv = sprite ? sprite->Uv(fx, fy) : Vector2{fx, 1 - fy};
        v.u = uv.x;
        v.v = uv.y;
        v.r = color.r;
        v.g = color.g;
        v.b = color.b;
        v.a = color.a;
        return v;
    }
};

void SimpleQuad(UIMesh& mesh, const Mapper& m, float x0, float y0, float x1, float y1) {
    mesh.AddQuad(m.At(x0, y0), m.At(x0, y1), m.At(x1, y1), m.At(x1, y0));
}

void Sliced(UIMesh& mesh, const Mapper& m, const Sprite& sprite, const ImageMeshSettings& s) {
    const Rect& r = m.rect;
    // Borders in canvas units: pixels at 100 pixels per unit, like the canvas's reference.
    float unit = (100.0f / sprite.pixelsPerUnit) / std::max(0.0001f, s.pixelsPerUnitMultiplier);
    // Example: a 20-pixel border at 200 pixels per unit gives unit 0.5 and so 10 canvas units, or
    // 5 with a multiplier of 2.
    float left = sprite.border.x * unit, bottom = sprite.border.y * unit;
    float right = sprite.border.z * unit, top = sprite.border.w * unit;
    // Borders wider than the rect shrink in proportion so that they meet without overlapping. For
    // 30 and 10 in a width of 20, k is 0.5, which leaves 15 and 5 and no centre column.
    if (left + right > r.width && left + right > 0) {
        float k = r.width / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > r.height && bottom + top > 0) {
        float k = r.height / (bottom + top);
        bottom *= k;
        top *= k;
    }
    const float xs[4] = {r.x, r.x + left, r.xMax() - right, r.xMax()};
    const float ys[4] = {r.y, r.y + bottom, r.yMax() - top, r.yMax()};
    const float sw = sprite.rect.width > 0 ? sprite.rect.width : 1,
                sh = sprite.rect.height > 0 ? sprite.rect.height : 1;
    // Taken from the unscaled pixel borders, so a squeezed corner still shows its whole piece of
    // the sprite. A 30-pixel border on a 100-pixel sprite ends at 0.3.
    const float us[4] = {0, sprite.border.x / sw, 1 - sprite.border.z / sw, 1};
    const float vs[4] = {0, sprite.border.y / sh, 1 - sprite.border.w / sh, 1};
    for (int iy = 0; iy < 3; ++iy)
        for (int ix = 0; ix < 3; ++ix) {
            if (ix == 1 && iy == 1 && !s.fillCenter)
                continue;
            // Drops cells without area, such as those of a zero border or a centre squeezed away.
            if (xs[ix + 1] - xs[ix] <= 0 || ys[iy + 1] - ys[iy] <= 0)
                continue;
            mesh.AddQuad(m.WithUv(xs[ix], ys[iy], us[ix], vs[iy]), m.WithUv(xs[ix], ys[iy + 1], us[ix], vs[iy + 1]),
                         m.WithUv(xs[ix + 1], ys[iy + 1], us[ix + 1], vs[iy + 1]),
                         m.WithUv(xs[ix + 1], ys[iy], us[ix + 1], vs[iy]));
        }
}

// Where a ray from c (inside or on the rect) leaves the rect.
Vector2 Exit(const Rect& r, Vector2 c, Vector2 d) {
    // t is the distance to the first side the ray meets. From (0, 0) at 45 degrees in a 100 by 50
    // rect, the right side is 141 away and the top 70.7, so the ray leaves at (50, 50). The 1e-6
    // limit matters when c lies on a side: the cosine of 90 degrees comes out slightly off zero,
    // and without the limit t would become 0 and the ray would end where it began.
    float t = std::numeric_limits<float>::max();
    if (d.x > 1e-6f)
        t = std::min(t, (r.xMax() - c.x) / d.x);
    else if (d.x < -1e-6f)
        t = std::min(t, (r.x - c.x) / d.x);
    if (d.y > 1e-6f)
        t = std::min(t, (r.yMax() - c.y) / d.y);
    else if (d.y < -1e-6f)
        t = std::min(t, (r.y - c.y) / d.y);
    if (t == std::numeric_limits<float>::max() || t < 0)
        t = 0;
    return c + d * t;
}

// Builds a fan around center. Angles are in degrees, counterclockwise from +x, and a negative
// sweep runs clockwise. Rect corners passed on the way become fan points; without them a triangle
// would cut straight across the corner.
void Radial(UIMesh& mesh, const Mapper& m, Vector2 center, float startDeg, float sweepDeg) {
    const Rect& r = m.rect;
    if (std::fabs(sweepDeg) < 1e-4f)
        return;
    auto dir = [](float deg) { return Vector2{std::cos(deg * kPi / 180), std::sin(deg * kPi / 180)}; };
    std::vector<std::pair<float, Vector2>> points; // (progress along the sweep in degrees, point)
    points.emplace_back(0.0f, Exit(r, center, dir(startDeg)));
    const Vector2 corners[4] = {{r.x, r.y}, {r.x, r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.y}};
    const float sign = sweepDeg < 0 ? -1.0f : 1.0f;
    for (const Vector2& corner : corners) {
        Vector2 d = corner - center;
        // A corner that is itself the centre has no direction.
        if (d.SqrMagnitude() < 1e-6f)
            continue;
        float angle = std::atan2(d.y, d.x) * 180 / kPi;
        // How far along the sweep the corner lies, from 0 to 360. Adding 720 keeps the fmod
        // argument positive, since fmod keeps the sign. Clockwise from 90, a corner at 135 degrees
        // gives -45 + 720 = 675, hence 315.
        float rel = std::fmod((angle - startDeg) * sign + 720.0f, 360.0f);
        // Corners at either end are left out because the two Exit points already cover them.
        if (rel > 1e-3f && rel < std::fabs(sweepDeg) - 1e-3f)
            points.emplace_back(rel, corner);
    }
    points.emplace_back(std::fabs(sweepDeg), Exit(r, center, dir(startDeg + sweepDeg)));
    std::sort(points.begin(), points.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // The mesh may already hold vertices, so indices start from its current size.
    int base = static_cast<int>(mesh.vertices.size());
    mesh.vertices.push_back(m.At(center.x, center.y));
    for (const auto& [rel, p] : points)
        mesh.vertices.push_back(m.At(p.x, p.y));
    for (int i = 1; i + 1 < static_cast<int>(points.size()) + 1; ++i)
        mesh.AddTriangle(base, base + i, base + i + 1);
}

void Filled(UIMesh& mesh, const Mapper& m, const ImageMeshSettings& s) {
    const Rect& r = m.rect;
    const float amount = std::clamp(s.fillAmount, 0.0f, 1.0f);
    if (amount <= 0)
        return;
    const int origin = s.fillOrigin;
    const float cw = s.fillClockwise ? -1.0f : 1.0f;
    switch (s.fillMethod) {
    // The quad grows from the origin's side. At 0.25 a 200-unit rect gets a 50-unit strip showing
    // the matching quarter of the sprite.
    case FillMethod::Horizontal: {
        float w = r.width * amount;
        if (origin == 1)
            SimpleQuad(mesh, m, r.xMax() - w, r.y, r.xMax(), r.yMax());
        else
            SimpleQuad(mesh, m, r.x, r.y, r.x + w, r.yMax());
        return;
    }
    case FillMethod::Vertical: {
        float h = r.height * amount;
        if (origin == 1)
            SimpleQuad(mesh, m, r.x, r.yMax() - h, r.xMax(), r.yMax());
        else
            SimpleQuad(mesh, m, r.x, r.y, r.xMax(), r.y + h);
        return;
    }
    // The fan's centre is a corner, and its quarter turn spans the rect. Both directions cover
    // that same quarter, so counterclockwise starts 90 degrees lower. From the bottom left at half
    // fill, clockwise runs from 90 to 45 and counterclockwise from 0 to 45.
    case FillMethod::Radial90: {
        static const float kCorner[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        static const float kStartCw[4] = {90, 0, -90, 180};
        int o = std::clamp(origin, 0, 3);
        Vector2 c{r.x + r.width * kCorner[o][0], r.y + r.height * kCorner[o][1]};
        float start = s.fillClockwise ? kStartCw[o] : kStartCw[o] - 90;
        Radial(mesh, m, c, start, cw * 90 * amount);
        return;
    }
    // The same scheme from the middle of a side, with a half turn: from the bottom, clockwise goes
    // from 180 over the top to 0.
    case FillMethod::Radial180: {
        static const float kMid[4][2] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        static const float kStartCw[4] = {180, 90, 0, -90};
        int o = std::clamp(origin, 0, 3);
        Vector2 c{r.x + r.width * kMid[o][0], r.y + r.height * kMid[o][1]};
        float start = s.fillClockwise ? kStartCw[o] : kStartCw[o] - 180;
        Radial(mesh, m, c, start, cw * 180 * amount);
        return;
    }
    // A full turn has no far edge, so both directions share one start angle.
    case FillMethod::Radial360: {
        static const float kStart[4] = {-90, 0, 90, 180};
        Radial(mesh, m, r.center(), kStart[std::clamp(origin, 0, 3)], cw * 360 * amount);
        return;
    }
    }
}

} // namespace

// The pivot places the spare space. A 200 by 100 rect with aspect 1 becomes 100 wide and, with
// pivot 0.5, moves right by 50; with pivot 0 it stays at the left.
Rect ImageMesh::FitAspect(const Rect& rect, float aspect, Vector2 pivot) {
    if (aspect <= 0 || rect.width <= 0 || rect.height <= 0)
        return rect;
    Rect r = rect;
    if (aspect > rect.width / rect.height) {
        r.height = rect.width / aspect;
        r.y += (rect.height - r.height) * pivot.y;
    } else {
        r.width = rect.height * aspect;
        r.x += (rect.width - r.width) * pivot.x;
    }
    return r;
}

void ImageMesh::Build(UIMesh& mesh, const Rect& rect, const Sprite* sprite, Color color,
                      const ImageMeshSettings& settings) {
    Rect r = rect;
    if (settings.preserveAspect && sprite && sprite->rect.height > 0 && settings.type != ImageType::Sliced)
        r = FitAspect(rect, sprite->rect.width / sprite->rect.height, settings.pivot);
    Mapper m{r, sprite, Color32::FromColor(color)};
    switch (settings.type) {
    case ImageType::Simple: SimpleQuad(mesh, m, r.x, r.y, r.xMax(), r.yMax()); break;
    case ImageType::Sliced:
        // Slicing needs a sprite with at least one border; otherwise a single stretched quad does.
        if (sprite && (sprite->border.x > 0 || sprite->border.y > 0 || sprite->border.z > 0 || sprite->border.w > 0))
            Sliced(mesh, m, *sprite, settings);
        else
            SimpleQuad(mesh, m, r.x, r.y, r.xMax(), r.yMax());
        break;
    case ImageType::Filled: Filled(mesh, m, settings); break;
    }
}

} // namespace Engine
