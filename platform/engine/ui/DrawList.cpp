/*
 * Gathers canvas geometry into draw commands, joining neighbours that share the same state so that
 * a backend gets fewer of them. A graphic asks Begin for a command and then appends vertices and
 * indices, the indices counting from that command's own first vertex. ClipRect supplies the
 * rectangles that Begin compares.
 */
#include "engine/ui/DrawList.h"

#include "engine/core/Rect.h"

#include <algorithm>

namespace Engine {

ClipRect ClipRect::Of(const Rect& r) {
    ClipRect clip;
    clip.enabled = true;
    clip.xMin = r.xMin();
    clip.yMin = r.yMin();
    clip.xMax = r.xMax();
    clip.yMax = r.yMax();
    return clip;
}

ClipRect ClipRect::Intersect(const ClipRect& other) const {
    if (!enabled)
        return other;
    if (!other.enabled)
        return *this;
    ClipRect r;
    r.enabled = true;
    r.xMin = std::max(xMin, other.xMin);
    r.yMin = std::max(yMin, other.yMin);
    // Where the two rectangles don't meet, the maximum is held at the minimum so no size goes
    // negative: x ranges 0..10 and 20..30 give xMin 20 and xMax 20.
    r.xMax = std::max(r.xMin, std::min(xMax, other.xMax));
    r.yMax = std::max(r.yMin, std::min(yMax, other.yMax));
    return r;
}

DrawCommand& DrawList::Begin(const std::shared_ptr<Texture2D>& texture, const ClipRect& clip,
                             const DrawEffect& effect) {
    // Only the last command is compared, since joining an older one would draw this geometry
    // beneath the commands added after it. The returned reference holds until another command is
    // added, which may move the vector's storage.
    if (!commands.empty()) {
        DrawCommand& last = commands.back();
        bool sameClip = last.clip.enabled == clip.enabled &&
                        (!clip.enabled || (last.clip.xMin == clip.xMin && last.clip.yMin == clip.yMin &&
                                           last.clip.xMax == clip.xMax && last.clip.yMax == clip.yMax));
        if (last.texture == texture && sameClip && last.effect == effect)
            return last;
    }
    DrawCommand& command = commands.emplace_back();
    command.texture = texture;
    command.clip = clip;
    command.effect = effect;
    return command;
}

void DrawList::AddQuad(DrawCommand& command, const UIVertex& bl, const UIVertex& tl, const UIVertex& tr,
                       const UIVertex& br) {
    // Taken before the vertices go in: with 4 already there, the new triangles are 4, 5, 6 and 4,
    // 6, 7.
    int base = static_cast<int>(command.vertices.size());
    command.vertices.push_back(bl);
    command.vertices.push_back(tl);
    command.vertices.push_back(tr);
    command.vertices.push_back(br);
    for (int i : {0, 1, 2, 0, 2, 3})
        command.indices.push_back(base + i);
}

void UIMesh::AddQuad(const UIVertex& bl, const UIVertex& tl, const UIVertex& tr, const UIVertex& br) {
    int base = static_cast<int>(vertices.size());
    vertices.push_back(bl);
    vertices.push_back(tl);
    vertices.push_back(tr);
    vertices.push_back(br);
    for (int i : {0, 1, 2, 0, 2, 3})
        indices.push_back(base + i);
}

std::size_t DrawList::VertexCount() const {
    std::size_t n = 0;
    for (const auto& c : commands)
        n += c.vertices.size();
    return n;
}

} // namespace Engine
