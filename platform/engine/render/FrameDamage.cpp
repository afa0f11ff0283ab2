/*
 * Works out which parts of a target must be drawn again by comparing a DrawList with a copy of the
 * last one drawn. Remember stores the commands, texture versions and bounds of a finished frame;
 * Find goes through the next list in step with them and collects the old and new bounds of each
 * command that differs. Settle merges those rectangles into a few, and Find widens them until no
 * piece that must be drawn whole is cut. Find needs Remember to have been called for the frame the
 * target still shows; Forget makes it answer false.
 */
#include "engine/render/FrameDamage.h"

#include "engine/ui/Texture2D.h"

#include <algorithm>
#include <cstring>

namespace Engine {

namespace {

// Past this share of the viewport, drawing everything is cheaper than drawing in pieces.
constexpr long long kMostOfTheFrame = 2; // half
// More places than this cost more in per-command work than they save in pixels.
constexpr std::size_t kMostPlaces = 12;

bool Empty(const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; }

// Edges are half open: a at x 0 and 10 wide does not meet b at x 10.
bool Meet(const SDL_Rect& a, const SDL_Rect& b) {
    return !Empty(a) && !Empty(b) && a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool Holds(const SDL_Rect& outer, const SDL_Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
    if (Empty(a))
        return b;
    if (Empty(b))
        return a;
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
}

// Widened before multiplying, so a large rectangle does not overflow int.
long long Area(const SDL_Rect& r) { return Empty(r) ? 0 : static_cast<long long>(r.w) * r.h; }

bool SameClip(const ClipRect& a, const ClipRect& b) {
    return a.enabled == b.enabled &&
           (!a.enabled || (a.xMin == b.xMin && a.yMin == b.yMin && a.xMax == b.xMax && a.yMax == b.yMax));
}

// Compares raw bytes, so it errs towards a redraw: 0.0 and -0.0 count as different. T must be
// trivially copyable.
template <class T>
bool SameBytes(const std::vector<T>& a, const std::vector<T>& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

// Tells a texture whose pixels were changed in place from one left alone, which the pointer
// cannot.
std::uint64_t VersionOf(const DrawCommand& command) { return command.texture ? command.texture->Version() : 0; }

// Joins two places where drawing their union costs no more than drawing both; then, while
// there are too many, the pair whose union adds the least. Places may overlap: a pixel drawn
// twice comes out the same.
void Settle(std::vector<SDL_Rect>& places) {
    for (bool joined = true; joined;) {
        joined = false;
        std::size_t bi = 0, bj = 0;
        long long best = 0;
        for (std::size_t i = 0; i < places.size(); ++i)
            for (std::size_t j = i + 1; j < places.size(); ++j) {
                // Two 10x10 places side by side have a union of 200 pixels and an extra of 0, so
                // they are joined. With a gap of 10 the union is 300 and the extra 100, so they
                // stay apart unless there are more than 12 places.
                const long long extra = Area(Union(places[i], places[j])) - Area(places[i]) - Area(places[j]);
                if (bj == 0 || extra < best) {
                    best = extra;
                    bi = i;
                    bj = j;
                }
            }
        if (bj != 0 && (best <= 0 || places.size() > kMostPlaces)) {
            places[bi] = Union(places[bi], places[bj]);
            // bj is greater than bi, so the erase leaves places[bi] where it is.
            places.erase(places.begin() + static_cast<std::ptrdiff_t>(bj));
            joined = true;
        }
    }
}

} // namespace

bool FrameDamage::Find(const DrawList& list, const std::vector<Placement>& placements, const SDL_Rect& viewport,
                       std::vector<SDL_Rect>& places) const {
    places.clear();
    if (!mValid || std::memcmp(&viewport, &mViewport, sizeof viewport) != 0 || list.canvasWidth != mCanvasWidth ||
        list.canvasHeight != mCanvasHeight || list.commands.size() != mCommands.size() ||
        placements.size() != list.commands.size())
        return false;
    for (std::size_t k = 0; k < list.commands.size(); ++k) {
        const DrawCommand& now = list.commands[k];
        const DrawCommand& before = mCommands[k];
        if (now.texture == before.texture && VersionOf(now) == mVersions[k] && SameClip(now.clip, before.clip) &&
            now.effect == before.effect && SameBytes(now.vertices, before.vertices) &&
            SameBytes(now.indices, before.indices))
            continue;
        // The old bounds clear what the command left behind, the new ones show what it draws now.
        for (const SDL_Rect& r : {mBounds[k], placements[k].bounds})
            if (!Empty(r))
                places.push_back(r);
    }
    // A scaled copy drawn in part samples its picture differently: every place it touches
    // takes all of it, which may reach further pieces, so repeat until nothing grows.
    for (bool grown = true; grown;) {
        Settle(places);
        grown = false;
        for (const Placement& placement : placements) {
            if (placement.wholeOnly.empty() || std::none_of(places.begin(), places.end(), [&](const SDL_Rect& p) {
                    return Meet(p, placement.bounds);
                }))
                continue;
            for (const SDL_Rect& piece : placement.wholeOnly)
                for (SDL_Rect& place : places)
                    if (Meet(place, piece) && !Holds(place, piece)) {
                        place = Union(place, piece);
                        grown = true;
                    }
        }
    }
    long long changed = 0;
    for (const SDL_Rect& place : places)
        changed += Area(place);
    // A 540x960 viewport has 518400 pixels, so up to 259200 are drawn in places; overlaps count
    // twice. With nothing changed this is true with no places at all.
    return changed * kMostOfTheFrame <= Area(viewport);
}

void FrameDamage::Remember(const DrawList& list, const std::vector<Placement>& placements, const SDL_Rect& viewport) {
    mValid = placements.size() == list.commands.size();
    mViewport = viewport;
    mCanvasWidth = list.canvasWidth;
    mCanvasHeight = list.canvasHeight;
    mCommands = list.commands;
    mVersions.resize(list.commands.size());
    mBounds.resize(list.commands.size());
    for (std::size_t k = 0; k < list.commands.size(); ++k) {
        mVersions[k] = VersionOf(list.commands[k]);
        mBounds[k] = k < placements.size() ? placements[k].bounds : SDL_Rect{0, 0, 0, 0};
    }
}

// Clearing the commands also lets go of the textures they hold. Versions and bounds may stay, as
// Find reads them only when mValid is set.
void FrameDamage::Forget() {
    mValid = false;
    mCommands.clear();
}

} // namespace Engine
