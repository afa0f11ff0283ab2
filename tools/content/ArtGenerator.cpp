/*
 * Turns a JSON recipe into an encoded PNG, with a JSON sidecar for the kinds that have borders or
 * frames to describe and null for the others. ArtGenerator::Generate reads the recipe's kind,
 * pairs the JSON with its file name in a Recipe, and hands that to one builder. The builders paint
 * on a Canvas, where later calls cover earlier ones, so the order of drawing calls is the order of
 * layers; noise and ramp fill the pixel bytes themselves. No state lives between calls: random
 * numbers come from a Random made for one image and seeded by its recipe. Values found to be bad
 * end as a ContentError naming the file.
 */
#include "tools/content/ArtGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "tools/content/Canvas.h"
#include "tools/content/ContentError.h"
#include "tools/content/PngEncoder.h"

namespace Content {

namespace {

constexpr float kPi = 3.14159265358979f;
// Limits a single side given in a recipe and also the full width and height of a sheet. The error
// text in Recipe::Size spells the number out, so change both together.
constexpr int kMaxSide = 4096;

// A linear congruential generator whose 32-bit state wraps on overflow, which is well defined for
// unsigned arithmetic. The same seed gives the same sequence, so adding or removing a draw shifts
// every value drawn after it.
class Random {
public:
    // Multiplying by an odd constant maps different seeds to different states, and the added 1
    // means seed 0 starts from state 1.
    explicit Random(std::uint32_t seed) : mState(seed * 2654435761u + 1u) {}
    float Next() {
        mState = mState * 1664525u + 1013904223u;
        // Keeps the upper 24 bits, because the low bits of such a generator repeat after short
        // periods. A float holds 24 bits exactly, so the result runs from 0 to 16777215/16777216
        // and never reaches 1; Noise and Range build on that.
        return float(mState >> 8) / float(1u << 24);
    }
    float Range(float low, float high) { return low + (high - low) * Next(); }

private:
    std::uint32_t mState;
};

// A view of one JSON object and the file it came from, used for the whole recipe and also for
// nested hills, shapes and frames. It holds references, so both must outlive it.
struct Recipe {
    const Json& json;
    const std::string& file;

    // The fallback is parsed just like a value from the file, so it must be written as a colour
    // string that Color::Parse accepts.
    Color ColorOf(const char* name, const char* fallback) const {
        return Color::Parse(JsonFile::StringOr(json, name, fallback, file), file);
    }
    float Number(const char* name, float fallback) const {
        return float(JsonFile::NumberOr(json, name, fallback, file));
    }
    int Size(const char* name, int fallback) const {
        const long long value = JsonFile::IntegerOr(json, name, fallback, file);
        // The range is tested while the value is still a long long. Narrowed first, 4294967297
        // would become 1 on common platforms and pass. A fallback taken from another field, as in
        // Icon, goes through the same test.
        if (value < 1 || value > kMaxSide) {
            throw ContentError(file, std::string("field \"") + name + "\" must be between 1 and 4096");
        }
        return int(value);
    }
};

// Returns points * 2 vertices, outer and inner in turn. The angle starts at -90 degrees, which is
// straight up because y grows downwards, and advances by 180 / points: five points give ten
// vertices 36 degrees apart. An inner radius close to the outer one makes a badge or a gear
// instead of a star.
std::vector<Point> Star(float cx, float cy, float outer, float inner, int points) {
    std::vector<Point> result;
    for (int i = 0; i < points * 2; ++i) {
        const float radius = i % 2 == 0 ? outer : inner;
        const float angle = -kPi / 2 + float(i) * kPi / float(points);
        result.push_back({cx + radius * std::cos(angle), cy + radius * std::sin(angle)});
    }
    return result;
}

// Samples the classic parametric heart curve at 64 steps. Its y grows upwards, hence cy - y. The
// lower tip is at t = pi, where y = -13 - 5 + 2 - 1 = -17, so dividing by 34 puts it exactly size
// / 2 below the centre.
std::vector<Point> Heart(float cx, float cy, float size) {
    std::vector<Point> result;
    for (int i = 0; i < 64; ++i) {
        const float t = float(i) / 64.0f * 2 * kPi;
        const float x = 16 * std::pow(std::sin(t), 3.0f);
        const float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        result.push_back({cx + x * size / 34.0f, cy - y * size / 34.0f});
    }
    return result;
}

// Here x is the tail's left end, not a centre, while cy is the axis. The head takes the last 40%
// of the length and is 0.8 * size tall; the shaft is 0.36 * size thick.
std::vector<Point> Arrow(float x, float cy, float length, float size) {
    const float shaft = size * 0.18f;
    return {{x, cy - shaft},  {x + length * 0.6f, cy - shaft},       {x + length * 0.6f, cy - size * 0.4f},
            {x + length, cy}, {x + length * 0.6f, cy + size * 0.4f}, {x + length * 0.6f, cy + shaft},
            {x, cy + shaft}};
}

// Draws one symbol centred in the square (x, y, size).
void DrawIcon(Canvas& canvas, const std::string& shape, float x, float y, float size, const Color& color,
              const Color& accent, const std::string& file) {
    // The shapes below are measured in r, so they scale with the square. At 0.42 of the side, r
    // leaves a margin of 8%: a 128 pixel square gives r = 53.76 and about 10 pixels free around a
    // disc of that radius.
    const float cx = x + size / 2, cy = y + size / 2, r = size * 0.42f;
    const Color shadow{0, 0, 0, 0.35f};
    if (shape == "coin") {
        canvas.Ellipse(cx + size * 0.02f, cy + size * 0.03f, r, r, shadow, 3);
        canvas.Ellipse(cx, cy, r, r, color);
        canvas.Ellipse(cx, cy, r * 0.78f, r * 0.78f, accent);
        canvas.Polygon(Star(cx, cy, r * 0.5f, r * 0.22f, 5), color);
    } else if (shape == "key") {
        canvas.Ring(cx - r * 0.45f, cy, r * 0.45f, r * 0.22f, 0, 360, color);
        // The shaft starts r * 0.05 inside the bow, whose right edge lies at cx, so no gap shows
        // between them. The two teeth start on the shaft's axis for the same reason.
        canvas.RoundedRect(cx - r * 0.05f, cy - r * 0.1f, r * 1.1f, r * 0.2f, r * 0.05f, color);
        canvas.RoundedRect(cx + r * 0.6f, cy, r * 0.16f, r * 0.38f, r * 0.04f, color);
        canvas.RoundedRect(cx + r * 0.85f, cy, r * 0.16f, r * 0.28f, r * 0.04f, color);
        canvas.Ellipse(cx - r * 0.45f, cy, r * 0.12f, r * 0.12f, accent);
    } else if (shape == "heart") {
        canvas.Polygon(Heart(cx, cy, size * 0.9f), color);
        canvas.Ellipse(cx - r * 0.35f, cy - r * 0.3f, r * 0.14f, r * 0.1f, accent, 3);
    } else if (shape == "star") {
        canvas.Polygon(Star(cx, cy, r, r * 0.45f, 5), color);
    } else if (shape == "ring") {
        canvas.Ring(cx, cy, r, r * 0.8f, 0, 300, color);
        canvas.Ring(cx, cy, r * 0.7f, r * 0.62f, 180, 200, accent);
    } else if (shape == "arrow") {
        canvas.Polygon(Arrow(cx - r, cy, 2 * r, size * 0.5f), color);
    } else if (shape == "arrows") {
        canvas.Polygon(Arrow(cx - r, cy - r * 0.4f, 2 * r, size * 0.36f), color);
        canvas.Polygon(Arrow(cx - r, cy + r * 0.4f, 2 * r, size * 0.36f), accent);
    } else if (shape == "swipe") {
        // A double-headed arrow across the square: drag either way.
        const float shaft = size * 0.08f, head = size * 0.2f, left = cx - r, right = cx + r;
        const float neckL = left + r * 0.45f, neckR = right - r * 0.45f;
        // The outline goes clockwise on screen from the left tip. Both necks are r * 0.45 in from
        // their tips, so the figure stays symmetrical when one proportion is changed for both
        // sides.
        canvas.Polygon({{left, cy},
                        {neckL, cy - head},
                        {neckL, cy - shaft},
                        {neckR, cy - shaft},
                        {neckR, cy - head},
                        {right, cy},
                        {neckR, cy + head},
                        {neckR, cy + shaft},
                        {neckL, cy + shaft},
                        {neckL, cy + head}},
                       color);
    } else if (shape == "summon") {
        canvas.Ellipse(cx, cy - r * 0.4f, r * 0.3f, r * 0.3f, color);
        canvas.Polygon({{cx - r * 0.6f, cy + r * 0.8f},
                        {cx - r * 0.35f, cy},
                        {cx + r * 0.35f, cy},
                        {cx + r * 0.6f, cy + r * 0.8f}},
                       color);
        canvas.Polygon(Star(cx + r * 0.6f, cy - r * 0.6f, r * 0.3f, r * 0.12f, 4), accent);
    } else if (shape == "new") {
        canvas.Polygon(Star(cx, cy, r, r * 0.7f, 12), color);
        canvas.Ellipse(cx, cy, r * 0.4f, r * 0.4f, accent);
    } else if (shape == "infinity") {
        // Centre offset and outer radius are both r * 0.45, so the two rings meet exactly at cx.
        // Change one without the other and they overlap or come apart.
        canvas.Ring(cx - r * 0.45f, cy, r * 0.45f, r * 0.27f, 0, 360, color);
        canvas.Ring(cx + r * 0.45f, cy, r * 0.45f, r * 0.27f, 0, 360, color);
    } else if (shape == "lock") {
        // A half ring for the shackle. Its centre is at the height of the body's top edge, cy - r
        // * 0.25, so its ends land on the body.
        canvas.Ring(cx, cy - r * 0.25f, r * 0.5f, r * 0.32f, 180, 180, color);
        canvas.RoundedRect(cx - r * 0.7f, cy - r * 0.25f, r * 1.4f, r * 1.1f, r * 0.15f, color);
        canvas.Ellipse(cx, cy + r * 0.2f, r * 0.14f, r * 0.14f, accent);
    } else if (shape == "gear") {
        canvas.Polygon(Star(cx, cy, r, r * 0.78f, 8), color, 2);
        canvas.Ellipse(cx, cy, r * 0.35f, r * 0.35f, accent);
    } else if (shape == "back") {
        // Both strokes share the point (cx - r * 0.35, cy), where their round ends form the
        // corner. The check mark below joins its strokes in the same way.
        canvas.Capsule({cx + r * 0.3f, cy - r * 0.6f}, {cx - r * 0.35f, cy}, r * 0.14f, color);
        canvas.Capsule({cx - r * 0.35f, cy}, {cx + r * 0.3f, cy + r * 0.6f}, r * 0.14f, color);
    } else if (shape == "close") {
        canvas.Capsule({cx - r * 0.55f, cy - r * 0.55f}, {cx + r * 0.55f, cy + r * 0.55f}, r * 0.13f, color);
        canvas.Capsule({cx + r * 0.55f, cy - r * 0.55f}, {cx - r * 0.55f, cy + r * 0.55f}, r * 0.13f, color);
    } else if (shape == "check") {
        canvas.Capsule({cx - r * 0.6f, cy}, {cx - r * 0.15f, cy + r * 0.45f}, r * 0.14f, color);
        canvas.Capsule({cx - r * 0.15f, cy + r * 0.45f}, {cx + r * 0.65f, cy - r * 0.5f}, r * 0.14f, color);
    } else if (shape == "moon") {
        canvas.Ellipse(cx, cy, r, r, color);
        // Nothing is cut out: this disc is painted in the accent over the first one, and the
        // crescent is what remains of the main colour. It reaches to cx + r * 1.22, beyond the
        // moon's own edge.
        canvas.Ellipse(cx + r * 0.42f, cy - r * 0.2f, r * 0.8f, r * 0.8f, accent);
    } else if (shape == "diamond") {
        canvas.Polygon({{cx, cy - r}, {cx + r * 0.7f, cy}, {cx, cy + r}, {cx - r * 0.7f, cy}}, color);
        canvas.Polygon({{cx, cy - r * 0.55f}, {cx + r * 0.38f, cy}, {cx, cy + r * 0.55f}, {cx - r * 0.38f, cy}},
                       accent);
    } else if (shape == "wheel") {
        // Eight slices in turn of the two colours, a rim and a hub.
        for (int slice = 0; slice < 8; ++slice) {
            // An inner radius of 0 makes each ring piece a full wedge. The pieces start at 0, 45
            // and so on to 315 degrees, and the rim drawn afterwards covers their outer edges.
            canvas.Ring(cx, cy, r, 0, float(slice) * 45.0f, 45.0f, slice % 2 == 0 ? color : accent);
        }
        canvas.Ring(cx, cy, r * 1.05f, r * 0.97f, 0, 360, accent);
        canvas.Ellipse(cx, cy, r * 0.12f, r * 0.12f, accent);
    } else if (shape == "glow") {
        // A radial falloff to nothing at the edge, with a brighter core.
        canvas.Ellipse(cx, cy, r * 0.5f, r * 0.5f, color, r);
        canvas.Ellipse(cx, cy, r * 0.2f, r * 0.2f, accent, r * 0.4f);
    } else if (shape == "sparkle") {
        canvas.Polygon(Star(cx, cy, r, r * 0.18f, 4), color);
        canvas.Ellipse(cx, cy, r * 0.15f, r * 0.15f, accent, r * 0.3f);
    } else if (shape == "none") {
        // An empty cell keeps a sheet's indices stable.
    } else {
        throw ContentError(file, "field \"shape\": unknown shape \"" + shape + "\"");
    }
}

// Shapes listed in a recipe: coordinates and radii are fractions of the canvas
// (x and rx of the width, y and ry of the height), so one recipe paints at any size.
void DrawShapes(Canvas& canvas, const Json& shapes, const std::string& file) {
    if (!shapes.is_array())
        throw ContentError(file, "field \"shapes\" must be an array");
    const float w = float(canvas.Width()), h = float(canvas.Height());
    // Shapes are painted in list order, so later entries cover earlier ones.
    for (const Json& shape : shapes) {
        const Recipe s{shape, file};
        const std::string type = JsonFile::String(shape, "type", file);
        const Color color = s.ColorOf("color", "#ffffffff");
        // Passed on as given, not as a fraction of the canvas, so unlike the positions it does not
        // grow with the picture. Icons do not use it.
        const float softness = s.Number("softness", 1);
        if (type == "ellipse") {
            // Without "ry" the ellipse becomes a circle in pixels: rx 0.1 on a 540 x 960 canvas is
            // 54 pixels, and the fallback 0.1 * 540 / 960 = 0.05625 times 960 is 54 as well.
            canvas.Ellipse(s.Number("x", 0.5f) * w, s.Number("y", 0.5f) * h, s.Number("rx", 0.1f) * w,
                           s.Number("ry", s.Number("rx", 0.1f) * w / h) * h, color, softness);
        } else if (type == "rect") {
            // x and y are the top left corner here, while for the other two types they are the
            // centre. With the defaults the rectangle covers the whole canvas.
            canvas.RoundedRect(s.Number("x", 0) * w, s.Number("y", 0) * h, s.Number("w", 1) * w, s.Number("h", 1) * h,
                               s.Number("radius", 0) * w, color, softness);
        } else if (type == "icon") {
            // The size is a fraction of the width for both directions, so the icon stays square.
            // DrawIcon wants the top left corner, hence the shift by half: on a 540 wide canvas
            // the defaults give size 108 and x = 270 - 54 = 216.
            const float size = s.Number("size", 0.2f) * w;
            DrawIcon(canvas, JsonFile::String(shape, "shape", file), s.Number("x", 0.5f) * w - size / 2,
                     s.Number("y", 0.5f) * h - size / 2, size, color, s.ColorOf("accent", "#ffffffff"), file);
        } else {
            throw ContentError(file, "field \"type\": unknown shape type \"" + type + "\"");
        }
    }
}

GeneratedArt Background(const Recipe& recipe) {
    Canvas canvas(recipe.Size("width", 540), recipe.Size("height", 960));
    const float w = float(canvas.Width()), h = float(canvas.Height());
    canvas.VerticalGradient(recipe.ColorOf("top", "#202040"), recipe.ColorOf("bottom", "#604080"));

    Random random(std::uint32_t(JsonFile::IntegerOr(recipe.json, "seed", 1, recipe.file)));
    std::vector<Color> palette;
    if (recipe.json.contains("palette")) {
        // An entry that is not a string makes get throw a JSON exception, which Generate turns
        // into a ContentError.
        for (const Json& c : recipe.json.at("palette"))
            palette.push_back(Color::Parse(c.get<std::string>(), recipe.file));
    }
    // The blob loop takes an index modulo the palette size, so the palette must not be empty;
    // white stands in for a missing or empty list.
    if (palette.empty())
        palette.push_back({1, 1, 1, 1});
    const int blobs = int(JsonFile::IntegerOr(recipe.json, "blobs", 8, recipe.file));
    // The count is held between 0 and 200, so a negative number simply draws none. Colours repeat
    // in order: with three in the palette, blob 4 takes entry 1.
    for (int i = 0; i < std::clamp(blobs, 0, 200); ++i) {
        const Color c = palette[std::size_t(i) % palette.size()].WithAlpha(random.Range(0.08f, 0.3f));
        const float radius = random.Range(0.08f, 0.3f) * w;
        canvas.Ellipse(random.Range(0, w), random.Range(0, h), radius, radius * random.Range(0.6f, 1.4f), c,
                       radius * 0.8f);
    }
    if (recipe.json.contains("hills")) {
        // Hills are painted in list order, so distant ones belong first. Each falls back to its
        // own defaults field by field.
        for (const Json& hill : recipe.json.at("hills")) {
            const Recipe r{hill, recipe.file};
            const float base = r.Number("y", 0.75f) * h, amplitude = r.Number("amplitude", 0.03f) * h;
            const float waves = r.Number("waves", 2), phase = r.Number("phase", 0);
            const Color color = r.ColorOf("color", "#102030ff");
            canvas.Shape(
                [=](float x, float y) {
                    // Canvas::Shape fills where the function is negative, here for every y below
                    // the wavy line. "waves" counts full sine periods across the width and "phase"
                    // is in radians. On a 960 high canvas the defaults swing 28.8 pixels around y
                    // = 720.
                    const float top = base + amplitude * std::sin(x / w * waves * 2 * kPi + phase);
                    return top - y;
                },
                color, r.Number("softness", 2));
        }
    }
    if (recipe.json.contains("shapes"))
        DrawShapes(canvas, recipe.json.at("shapes"), recipe.file);
    if (recipe.Number("vignette", 0.35f) > 0) {
        const float strength = recipe.Number("vignette", 0.35f);
        // The minus sign turns the ellipse inside out, so the area around it is filled. Even the
        // corners lie just inside the ellipse (0.5 / 0.75 and 0.5 / 0.7 squared add up to about
        // 0.95), so it is the wide softness that has to bring the darkening into the picture.
        canvas.Shape([=](float x, float y) { return -Canvas::EllipseSdf(x, y, w / 2, h / 2, w * 0.75f, h * 0.7f); },
                     Color{0, 0, 0, strength}, w * 0.6f);
    }
    return {PngEncoder::Encode(canvas.Width(), canvas.Height(), canvas.ToRgba8()), nullptr};
}

// The part of a hair style behind the head; the fringe on top is the same for all.
void DrawHairBack(Canvas& canvas, const std::string& style, float cx, float cy, float rx, float ry, const Color& color,
                  const std::string& file) {
    // PaintPortrait draws the head over this, so what stays visible is the part that sticks out.
    // An ellipse at rx * 1.06 leaves a thin edge of hair at the sides, and its upward shift puts
    // the top at cy - ry * 1.1.
    if (style == "short") {
        canvas.Ellipse(cx, cy - ry * 0.2f, rx * 1.06f, ry * 0.9f, color, 2);
    } else if (style == "long") {
        canvas.Ellipse(cx, cy - ry * 0.2f, rx * 1.12f, ry * 0.95f, color, 2);
        // Reaches down to cy + ry * 1.9. The torso is already painted by then, so long hair falls
        // over the shoulders.
        canvas.RoundedRect(cx - rx * 1.15f, cy - ry * 0.2f, rx * 2.3f, ry * 2.1f, rx * 0.5f, color, 2);
    } else if (style == "bun") {
        canvas.Ellipse(cx, cy - ry * 1.05f, rx * 0.5f, ry * 0.38f, color, 2);
        canvas.Ellipse(cx, cy - ry * 0.2f, rx * 1.06f, ry * 0.9f, color, 2);
    } else if (style == "spiky") {
        canvas.Polygon(Star(cx, cy - ry * 0.35f, rx * 1.35f, rx * 0.95f, 9), color, 2);
    } else if (style == "hood") {
        canvas.Ellipse(cx, cy + ry * 0.05f, rx * 1.4f, ry * 1.3f, color, 2);
    } else if (style == "horns") {
        canvas.Polygon(
            {{cx - rx * 0.7f, cy - ry * 0.5f}, {cx - rx * 1.3f, cy - ry * 1.5f}, {cx - rx * 0.2f, cy - ry * 0.8f}},
            color);
        canvas.Polygon(
            {{cx + rx * 0.7f, cy - ry * 0.5f}, {cx + rx * 1.3f, cy - ry * 1.5f}, {cx + rx * 0.2f, cy - ry * 0.8f}},
            color);
        canvas.Ellipse(cx, cy - ry * 0.2f, rx * 1.06f, ry * 0.9f, color, 2);
    } else {
        throw ContentError(file, "field \"hair\": unknown style \"" + style + "\"");
    }
}

// Draws eyes, brows and mouth in one colour and nothing behind them, which lets it serve as a
// layer of its own. All measures derive from the head's radii. eyesOpen scales only the eyes'
// height.
void DrawFace(Canvas& canvas, const std::string& expression, float cx, float cy, float rx, float ry, const Color& color,
              const std::string& file, float eyesOpen = 1.0f) {
    const float eyeY = cy + ry * 0.05f, eyeDx = rx * 0.38f, eye = rx * 0.1f, line = rx * 0.045f;
    const float mouthY = cy + ry * 0.5f, mouth = rx * 0.3f;
    auto eyes = [&](float open) {
        // The blink multiplies the expression's own opening: a happy face at 0.6 blinking at 0.15
        // ends at 0.09.
        open *= eyesOpen;
        canvas.Ellipse(cx - eyeDx, eyeY, eye, eye * open, color);
        canvas.Ellipse(cx + eyeDx, eyeY, eye, eye * open, color);
    };
    // A parabola in eight round-ended strokes, each starting where the last one ended so the line
    // has no gaps. With t from -1 to 1 the ends stay at y and the middle moves by the full bend;
    // since y grows downwards, a positive bend smiles and a negative one frowns.
    auto arc = [&](float y, float width, float bend) {
        Point previous{cx - width, y};
        for (int i = 1; i <= 8; ++i) {
            const float t = float(i) / 8.0f * 2 - 1;
            const Point next{cx + t * width, y + bend * (1 - t * t)};
            canvas.Capsule(previous, next, line, color);
            previous = next;
        }
    };
    if (expression == "neutral") {
        eyes(1);
        canvas.Capsule({cx - mouth * 0.6f, mouthY}, {cx + mouth * 0.6f, mouthY}, line, color);
    } else if (expression == "happy") {
        eyes(0.6f);
        arc(mouthY - ry * 0.04f, mouth, ry * 0.14f);
    } else if (expression == "sad") {
        eyes(1);
        // The brows' inner ends are higher than the outer ones, 2.4 against 1.6 eye radii above
        // the eyes. The angry face slopes them the other way, and that slope is much of what tells
        // the two apart.
        canvas.Capsule({cx - eyeDx - eye, eyeY - eye * 1.6f}, {cx - eyeDx + eye, eyeY - eye * 2.4f}, line, color);
        canvas.Capsule({cx + eyeDx - eye, eyeY - eye * 2.4f}, {cx + eyeDx + eye, eyeY - eye * 1.6f}, line, color);
        arc(mouthY + ry * 0.08f, mouth * 0.8f, -ry * 0.1f);
    } else if (expression == "angry") {
        eyes(0.7f);
        canvas.Capsule({cx - eyeDx - eye, eyeY - eye * 2.4f}, {cx - eyeDx + eye, eyeY - eye * 1.4f}, line, color);
        canvas.Capsule({cx + eyeDx - eye, eyeY - eye * 1.4f}, {cx + eyeDx + eye, eyeY - eye * 2.4f}, line, color);
        canvas.Capsule({cx - mouth * 0.5f, mouthY}, {cx + mouth * 0.5f, mouthY}, line * 1.3f, color);
    } else if (expression == "surprised") {
        eyes(1.3f);
        canvas.Ellipse(cx, mouthY, mouth * 0.3f, mouth * 0.4f, color);
    } else {
        throw ContentError(file, "field \"expression\": unknown expression \"" + expression + "\"");
    }
}

// Paints a portrait over the whole canvas; `eyesOpen` below 1 narrows the eyes (a blink).
void PaintPortrait(Canvas& canvas, const Recipe& recipe, float eyesOpen = 1.0f) {
    const float w = float(canvas.Width()), h = float(canvas.Height());
    // Colours are read before the layer is known, so a malformed body colour fails even a recipe
    // that draws only the face. The hair style, by contrast, is checked only when the body is
    // painted, and the expression only when the face is.
    const Color body = recipe.ColorOf("body", "#2a2040");
    const Color hair = recipe.ColorOf("hairColor", "#140f20");
    const Color accent = recipe.ColorOf("accent", "#c080ff");
    const Color features = recipe.ColorOf("features", "#f0e0ff");
    const float build = recipe.Number("build", 1.0f);

    const float headX = w * 0.5f, headY = h * 0.3f, headRx = w * 0.2f, headRy = h * 0.12f;
    const float shoulderY = h * 0.47f;
    // "body" leaves the face out, "face" draws only the face: layers of one picture that a
    // layered image stacks, so an expression change swaps one layer.
    const std::string layer = JsonFile::StringOr(recipe.json, "layer", "all", recipe.file);
    if (layer != "all" && layer != "body" && layer != "face")
        throw ContentError(recipe.file, "field \"layer\": unknown layer \"" + layer + "\"");
    const auto face = [&] {
        DrawFace(canvas, JsonFile::StringOr(recipe.json, "expression", "neutral", recipe.file), headX,
                 headY + headRy * 0.1f, headRx, headRy, features, recipe.file, eyesOpen);
    };
    // Returns before anything else is painted, leaving the rest of the canvas untouched. The face
    // uses the same head position as the full picture, so layers line up when they are made at the
    // same size.
    if (layer == "face") {
        face();
        return;
    }
    // Torso, neck, hair behind the head, head, fringe, face: back to front.
    canvas.ShapeGradient(
        [&](float x, float y) {
            // The box runs h * 0.2 past the bottom edge to push its lower rounded corners off the
            // picture: at 400 x 800 the corner radius is 72 and the overrun 160 pixels. A build of
            // 1 makes the torso 80% of the width.
            const float half = w * 0.4f * build;
            return Canvas::RoundedRectSdf(x, y, w * 0.5f - half, shoulderY, half * 2, h - shoulderY + h * 0.2f,
                                          w * 0.18f);
        },
        shoulderY, h, body.Scaled(1.2f), body.Scaled(0.7f), 2);
    canvas.Polygon({{w * 0.5f - w * 0.13f, shoulderY}, {w * 0.5f, h * 0.62f}, {w * 0.5f + w * 0.13f, shoulderY}},
                   accent.WithAlpha(0.8f), 2);
    // Both ends of the neck are hidden in its neighbours. At a height of 800 it spans y 288 to
    // 424, while the head, painted later, ends at 336 and the shoulders start at 376.
    canvas.RoundedRect(headX - w * 0.07f, headY + headRy * 0.5f, w * 0.14f, shoulderY - headY, w * 0.05f,
                       body.Scaled(1.1f), 2);
    const std::string hairStyle = JsonFile::StringOr(recipe.json, "hair", "short", recipe.file);
    DrawHairBack(canvas, hairStyle, headX, headY, headRx, headRy, hair, recipe.file);
    canvas.Ellipse(headX, headY, headRx, headRy, body.Scaled(1.25f), 2);
    canvas.Shape(
        [&](float x, float y) {
            // The fringe: the head's own outline above a gently curved hairline.
            const float hairline = headY - headRy * 0.25f + headRy * 0.15f * std::cos((x - headX) / headRx * 1.5f);
            // The larger of two signed distances is their intersection, so hair appears only where
            // a point is inside the slightly enlarged head and also above the hairline.
            return std::max(Canvas::EllipseSdf(x, y, headX, headY, headRx * 1.03f, headRy * 1.03f), y - hairline);
        },
        hair, 2);
    if (layer == "all")
        face();
    // A rim of accent light keeps the silhouette readable on dark backgrounds.
    canvas.Ellipse(headX + headRx * 0.7f, headY - headRy * 0.2f, headRx * 0.25f, headRy * 0.6f, accent.WithAlpha(0.25f),
                   headRx * 0.3f);
}

GeneratedArt Portrait(const Recipe& recipe) {
    Canvas canvas(recipe.Size("width", 400), recipe.Size("height", 800));
    PaintPortrait(canvas, recipe);
    return {PngEncoder::Encode(canvas.Width(), canvas.Height(), canvas.ToRgba8()), nullptr};
}

// Returns the recipe's border, or the fallback on all four sides if none is given. Note the order
// of the sides: bottom comes before top.
Json BorderOf(const Json& recipe, int fallback, const std::string& file) {
    if (!recipe.contains("border"))
        return Json::array({fallback, fallback, fallback, fallback});
    const Json& border = recipe.at("border");
    if (!border.is_array() || border.size() != 4)
        throw ContentError(file, "field \"border\" must be [left, bottom, right, top]");
    for (const Json& v : border) {
        if (!v.is_number_integer() || v.get<int>() < 0)
            throw ContentError(file, "field \"border\" must hold whole pixels");
    }
    return border;
}

GeneratedArt Panel(const Recipe& recipe) {
    Canvas canvas(recipe.Size("width", 96), recipe.Size("height", 96));
    const float w = float(canvas.Width()), h = float(canvas.Height());
    const float radius = recipe.Number("radius", 24), outline = recipe.Number("outlineWidth", 4);
    // With a shadow the panel gives up 4 pixels at the right and the bottom, and everything after
    // the shadow is laid out in the smaller pw x ph box. The shadow goes first so the panel covers
    // most of it.
    const float inset = recipe.json.value("shadow", false) ? 4.0f : 0.0f;
    if (inset > 0)
        canvas.RoundedRect(2, 4, w - 4, h - 4, radius, Color{0, 0, 0, 0.35f}, 4);
    const float pw = w - inset, ph = h - inset;
    canvas.ShapeGradient([=](float x, float y) { return Canvas::RoundedRectSdf(x, y, 0, 0, pw, ph, radius); }, 0, ph,
                         recipe.ColorOf("top", "#8050c0"), recipe.ColorOf("bottom", "#4a2a80"));
    if (outline > 0)
        canvas.RoundedRectOutline(0, 0, pw, ph, radius, outline, recipe.ColorOf("outline", "#ffffffc0"));
    if (recipe.json.value("gloss", false)) {
        // The highlight keeps 2 pixels clear of the outline at the left, right and top, and covers
        // 40% of the panel's height.
        canvas.RoundedRect(outline + 2, outline + 2, pw - 2 * outline - 4, ph * 0.4f, radius * 0.7f,
                           Color{1, 1, 1, 0.15f}, 2);
    }
    if (recipe.json.contains("icon")) {
        const float size = std::min(pw, ph) * 0.6f;
        DrawIcon(canvas, recipe.json.at("icon").get<std::string>(), (pw - size) / 2, (ph - size) / 2, size,
                 recipe.ColorOf("iconColor", "#ffffff"), recipe.ColorOf("iconAccent", "#ffffff"), recipe.file);
    }
    Json sidecar = Json::object();
    sidecar["width"] = canvas.Width();
    sidecar["height"] = canvas.Height();
    // The default border contains the curved corner and the outline: radius 24 plus outline 4
    // gives 28, leaving 40 pixels between the borders of a 96 pixel panel. Rounding up keeps a
    // fractional radius inside.
    sidecar["border"] = BorderOf(recipe.json, int(std::ceil(radius + outline)), recipe.file);
    return {PngEncoder::Encode(canvas.Width(), canvas.Height(), canvas.ToRgba8()), sidecar};
}

GeneratedArt Icon(const Recipe& recipe) {
    // "size" is only the default for both sides; "width" and "height" can override it one at a
    // time.
    const int size = recipe.Size("size", 128);
    Canvas canvas(recipe.Size("width", size), recipe.Size("height", size));
    // The icon fills the largest centred square: on 200 x 100 the side is 100 and the square
    // starts at x = 50, y = 0.
    const float side = float(std::min(canvas.Width(), canvas.Height()));
    DrawIcon(canvas, JsonFile::String(recipe.json, "shape", recipe.file), (float(canvas.Width()) - side) / 2,
             (float(canvas.Height()) - side) / 2, side, recipe.ColorOf("color", "#ffd040"),
             recipe.ColorOf("accent", "#ffffff"), recipe.file);
    return {PngEncoder::Encode(canvas.Width(), canvas.Height(), canvas.ToRgba8()), nullptr};
}

GeneratedArt SpriteSheet(const Recipe& recipe) {
    const int cell = recipe.Size("cell", 128);
    const Json& frames = JsonFile::Member(recipe.json, "frames", recipe.file);
    if (!frames.is_array() || frames.empty())
        throw ContentError(recipe.file, "field \"frames\" must be a non-empty array");
    // Never more columns than frames, so a short list leaves no blank columns. Rows are rounded
    // up: 10 frames with 8 columns need (10 + 7) / 8 = 2.
    const int columns = int(std::min<std::size_t>(frames.size(), std::size_t(recipe.Size("columns", 8))));
    const int rows = int((frames.size() + std::size_t(columns) - 1) / std::size_t(columns));
    if (cell * columns > kMaxSide || cell * rows > kMaxSide)
        throw ContentError(recipe.file, "sprite sheet too large");
    Canvas canvas(cell * columns, cell * rows);
    Json records = Json::array();
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const Json& frame = frames[i];
        const Recipe f{frame, recipe.file};
        // Cells fill row by row. With 8 columns of 128 pixels, frame 9 lands in column 1 of row 1,
        // at (128, 128).
        const int x = int(i % std::size_t(columns)) * cell, y = int(i / std::size_t(columns)) * cell;
        DrawIcon(canvas, JsonFile::String(frame, "shape", recipe.file), float(x), float(y), float(cell),
                 f.ColorOf("color", "#ffd040"), f.ColorOf("accent", "#ffffff"), recipe.file);
        // Every frame gets a record, one with the shape "none" included, so record index and cell
        // position stay in step.
        Json record = Json::object();
        record["index"] = i;
        record["name"] = JsonFile::String(frame, "name", recipe.file);
        record["rect"] = Json::array({x, y, cell, cell});
        records.push_back(record);
    }
    Json sidecar = Json::object();
    sidecar["width"] = canvas.Width();
    sidecar["height"] = canvas.Height();
    sidecar["frames"] = records;
    return {PngEncoder::Encode(canvas.Width(), canvas.Height(), canvas.ToRgba8()), sidecar};
}

// A greyscale value noise stretched to the full 0..255 range, so a dissolve's slice amount
// sweeps evenly from nothing cut to everything cut.
GeneratedArt Noise(const Recipe& recipe) {
    const int width = recipe.Size("width", 128), height = recipe.Size("height", 128);
    const int cells = std::clamp(int(JsonFile::IntegerOr(recipe.json, "cells", 8, recipe.file)), 1, 256);
    const int octaves = std::clamp(int(JsonFile::IntegerOr(recipe.json, "octaves", 3, recipe.file)), 1, 8);
    Random random(std::uint32_t(JsonFile::IntegerOr(recipe.json, "seed", 1, recipe.file)));
    std::vector<float> value(std::size_t(width) * std::size_t(height), 0.0f);
    float amplitude = 1.0f;
    // Each octave doubles the grid and halves the weight, adding finer and fainter detail. The
    // coarse octaves draw their random numbers first, so raising the octave count keeps the
    // earlier lattices as they were.
    for (int o = 0, grid = cells; o < octaves; ++o, grid *= 2, amplitude *= 0.5f) {
        // One more point than cells in each direction, because the last cell also reads its right
        // and lower neighbours at gx + 1 and gy + 1.
        std::vector<float> lattice(std::size_t(grid + 1) * std::size_t(grid + 1));
        for (float& v : lattice)
            v = random.Next();
        auto at = [&](int gx, int gy) { return lattice[std::size_t(gy) * std::size_t(grid + 1) + std::size_t(gx)]; };
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const float fx = float(x) / float(width) * float(grid), fy = float(y) / float(height) * float(grid);
                const int gx = int(fx), gy = int(fy);
                float tx = fx - float(gx), ty = fy - float(gy);
                // Smoothstep flattens the blend at both ends (0.25 becomes 0.15625), so the slope
                // does not jump at lattice lines and the grid does not show.
                tx = tx * tx * (3 - 2 * tx);
                ty = ty * ty * (3 - 2 * ty);
                const float top = at(gx, gy) + (at(gx + 1, gy) - at(gx, gy)) * tx;
                const float bottom = at(gx, gy + 1) + (at(gx + 1, gy + 1) - at(gx, gy + 1)) * tx;
                value[std::size_t(y) * std::size_t(width) + std::size_t(x)] += amplitude * (top + (bottom - top) * ty);
            }
    }
    const auto [low, high] = std::minmax_element(value.begin(), value.end());
    // The lower bound avoids dividing by zero when all values are equal, as in a 1 x 1 image; such
    // an image comes out black.
    const float span = std::max(*high - *low, 1e-6f);
    // Filled with 255 so that alpha is already opaque; the loop writes only the three colour
    // bytes.
    std::vector<std::uint8_t> rgba(value.size() * 4, 255);
    for (std::size_t i = 0; i < value.size(); ++i) {
        const auto grey = std::uint8_t(std::lround((value[i] - *low) / span * 255.0f));
        rgba[i * 4] = rgba[i * 4 + 1] = rgba[i * 4 + 2] = grey;
    }
    return {PngEncoder::Encode(width, height, rgba), nullptr};
}

// A left-to-right blend through evenly spaced colour stops (a burn edge's colours).
GeneratedArt Ramp(const Recipe& recipe) {
    const int width = recipe.Size("width", 64), height = recipe.Size("height", 4);
    const Json& stops = JsonFile::Member(recipe.json, "stops", recipe.file);
    if (!stops.is_array() || stops.size() < 2)
        throw ContentError(recipe.file, "field \"stops\" must list at least two colours");
    std::vector<Color> colours;
    for (const Json& c : stops)
        colours.push_back(Color::Parse(c.get<std::string>(), recipe.file));
    std::vector<std::uint8_t> rgba(std::size_t(width) * std::size_t(height) * 4);
    for (int x = 0; x < width; ++x) {
        // Maps the first column to stop 0 and the last one exactly to the final stop. A single
        // column would divide by zero, so it takes the first stop.
        const float t = width > 1 ? float(x) / float(width - 1) * float(colours.size() - 1) : 0.0f;
        // The last column has t equal to the number of stops minus 1, which has no right-hand
        // neighbour. Holding i at the second to last stop makes it a full blend instead: three
        // stops give t = 2, i = 1 and weight 1.
        const std::size_t i = std::min(std::size_t(t), colours.size() - 2);
        const Color c = Color::Lerp(colours[i], colours[i + 1], t - float(i));
        for (int y = 0; y < height; ++y) {
            std::uint8_t* p = rgba.data() + (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4;
            // Clamped before the conversion, since a channel above 1 would not fit in a byte.
            p[0] = std::uint8_t(std::lround(std::clamp(c.r, 0.0f, 1.0f) * 255));
            p[1] = std::uint8_t(std::lround(std::clamp(c.g, 0.0f, 1.0f) * 255));
            p[2] = std::uint8_t(std::lround(std::clamp(c.b, 0.0f, 1.0f) * 255));
            p[3] = std::uint8_t(std::lround(std::clamp(c.a, 0.0f, 1.0f) * 255));
        }
    }
    return {PngEncoder::Encode(width, height, rgba), nullptr};
}

// One frame of a token: the portrait standing on two feet over its shadow, moved as the
// motion says at `phase` (0 to 1 over the clip).
void PaintTokenFrame(Canvas& cell, const Recipe& recipe, const std::string& motion, float phase) {
    const float w = float(cell.Width()), h = float(cell.Height());
    // Reads the same field with the same fallback as PaintPortrait, so the shoes stay a darker
    // shade of the body. Change both defaults together.
    const Color shoes = recipe.ColorOf("body", "#2a2040").Scaled(0.55f);
    float dx = 0, dy = 0, eyesOpen = 1, leftStep = 0, rightStep = 0, leftLift = 0, rightLift = 0;
    if (motion == "breathe") {
        // Rises by two pixels on the breath in and blinks at its top.
        dy = -std::round(phase * 2.0f);
        // Only a phase of exactly 1 shuts the eyes, which TokenFrames produces for the last frame
        // of a breathing clip with at least two frames.
        eyesOpen = phase >= 1.0f ? 0.15f : 1.0f;
    } else if (motion == "walk") {
        const float angle = phase * 2 * kPi;
        // The absolute value makes the body rise twice per cycle, once for each step, while the
        // sideways sway below goes round once. Rounding keeps to whole pixels because Canvas::Draw
        // is given integer offsets.
        dy = -std::round(std::abs(std::sin(angle)) * h * 0.05f);
        dx = std::round(std::sin(angle) * 2.0f);
        leftStep = std::sin(angle) * w * 0.13f;
        rightStep = -leftStep;
        // The cosine is positive while the left foot's sine offset grows, so that foot is lifted
        // as it swings to the right and is down on the way back. The right foot does the same half
        // a cycle later.
        leftLift = std::max(0.0f, std::cos(angle)) * h * 0.04f;
        rightLift = std::max(0.0f, -std::cos(angle)) * h * 0.04f;
    } else if (motion != "still") {
        throw ContentError(recipe.file, "field \"motion\": unknown motion \"" + motion + "\"");
    }
    cell.Ellipse(w * 0.5f, h * 0.95f, w * 0.3f, h * 0.035f, Color{0, 0, 0, 0.3f}, 3);
    const float footY = h * 0.9f, footRx = w * 0.12f, footRy = h * 0.045f;
    cell.Ellipse(w * 0.36f + leftStep, footY - leftLift, footRx, footRy, shoes, 1.5f);
    cell.Ellipse(w * 0.64f + rightStep, footY - rightLift, footRx, footRy, shoes, 1.5f);
    // The portrait gets a shorter canvas of its own and is laid over the feet. In a 138 high cell
    // it is 113 pixels tall and at rest ends at y = 120, just covering the tops of the shoes,
    // which begin near 118.
    Canvas figure(cell.Width(), int(std::lround(h * 0.82f)));
    PaintPortrait(figure, recipe, eyesOpen);
    cell.Draw(figure, int(dx), int(std::lround(h * 0.05f + dy)));
}

GeneratedArt TokenFrames(const Recipe& recipe) {
    const int cellWidth = recipe.Size("cellWidth", 92), cellHeight = recipe.Size("cellHeight", 138);
    const Json& clips = JsonFile::Member(recipe.json, "clips", recipe.file);
    if (!clips.is_array() || clips.empty())
        throw ContentError(recipe.file, "field \"clips\" must be a non-empty array");
    // A first pass checks every clip and finds the longest, since the sheet's size must be known
    // before painting. A missing "frames" reads as 0 here and is refused, so the second pass can
    // rely on 1 to 32.
    int columns = 0;
    for (const Json& clip : clips) {
        const long long frames = JsonFile::IntegerOr(clip, "frames", 0, recipe.file);
        if (frames < 1 || frames > 32)
            throw ContentError(recipe.file, "field \"clips\": each clip needs 1 to 32 frames");
        columns = std::max(columns, int(frames));
    }
    if (cellWidth * columns > kMaxSide || cellHeight * int(clips.size()) > kMaxSide)
        throw ContentError(recipe.file, "token sheet too large");
    // One row per clip, its frames left to right, named "<clip>_<frame>".
    Canvas sheet(cellWidth * columns, cellHeight * int(clips.size()));
    Json records = Json::array();
    for (std::size_t row = 0; row < clips.size(); ++row) {
        const Json& clip = clips[row];
        const std::string name = JsonFile::String(clip, "name", recipe.file);
        const std::string motion = JsonFile::StringOr(clip, "motion", "still", recipe.file);
        const int frames = int(JsonFile::IntegerOr(clip, "frames", 1, recipe.file));
        for (int k = 0; k < frames; ++k) {
            // A breath ends on its last frame; a step cycle comes back round to its first.
            const float phase =
                motion == "breathe" ? (frames > 1 ? float(k) / float(frames - 1) : 0.0f) : float(k) / float(frames);
            // A fresh canvas for each frame keeps a swaying figure or a soft edge from painting
            // into the neighbouring cells.
            Canvas cell(cellWidth, cellHeight);
            PaintTokenFrame(cell, recipe, motion, phase);
            const int x = k * cellWidth, y = int(row) * cellHeight;
            sheet.Draw(cell, x, y);
            Json record = Json::object();
            // Counts the records made so far, not cells. After a first clip of 4 frames the second
            // starts at index 4, even if a longer clip leaves empty cells at the end of the first
            // row.
            record["index"] = records.size();
            record["name"] = name + "_" + std::to_string(k);
            record["rect"] = Json::array({x, y, cellWidth, cellHeight});
            records.push_back(record);
        }
    }
    Json sidecar = Json::object();
    sidecar["width"] = sheet.Width();
    sidecar["height"] = sheet.Height();
    sidecar["frames"] = records;
    return {PngEncoder::Encode(sheet.Width(), sheet.Height(), sheet.ToRgba8()), sidecar};
}

} // namespace

// Picks the builder by exact, case-sensitive kind. A new kind needs a branch here and a builder
// that returns the PNG bytes together with a sidecar or null.
GeneratedArt ArtGenerator::Generate(const Json& recipe, const std::string& file) {
    const std::string kind = JsonFile::String(recipe, "kind", file);
    const Recipe r{recipe, file};
    // Builders read some fields straight from the JSON library, which throws its own exceptions on
    // a wrong type, such as a text value for "shadow". Translating them here lets the builders
    // skip those checks while the error still names the file.
    try {
        if (kind == "background")
            return Background(r);
        if (kind == "portrait")
            return Portrait(r);
        if (kind == "panel")
            return Panel(r);
        if (kind == "icon")
            return Icon(r);
        if (kind == "spritesheet")
            return SpriteSheet(r);
        if (kind == "noise")
            return Noise(r);
        if (kind == "ramp")
            return Ramp(r);
        if (kind == "tokenframes")
            return TokenFrames(r);
    } catch (const Json::exception& error) {
        throw ContentError(file, std::string("bad recipe value: ") + error.what());
    }
    throw ContentError(file, "field \"kind\": unknown art kind \"" + kind + "\"");
}

} // namespace Content
