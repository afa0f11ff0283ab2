/*
 * Draws a stack of sprites as one graphic, over a mesh that covers the union of their rectangles.
 * The setters only mark layers or vertices as dirty. AppendTo then refreshes the material if
 * needed, fetches the mesh that PopulateMesh builds, and emits one copy of it per textured sprite
 * in list order. PopulateMesh finds the covered area with a left-to-right sweep and calls
 * BuildUnions for each step of it. The event, quad and vertex lists are scratch buffers kept
 * between rebuilds and cleared before use.
 */
#include "ui/ImageGroup.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Color32.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Material.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture2D.h"

namespace Talvorin {

namespace {

// The tolerance is a millionth of the larger value, so about 0.001 near 1000. The tiny floor keeps
// it above zero, without which 0 and 0 would fail the strict comparison.
bool Approximately(float a, float b) {
    const float limit =
        std::max(0.000001f * std::max(std::abs(a), std::abs(b)), 8 * std::numeric_limits<float>::denorm_min());
    return std::abs(a - b) < limit;
}

// Our content pipeline packs no atlases, so a sprite's texels fill its whole rectangle.
Engine::Vector4 TexelWindow(const Engine::Sprite&) { return {0, 0, 1, 1}; }

} // namespace

// Copies the sprites and the aspect flag only. The material is left out because two groups writing
// their layers into one material would overwrite each other; Awake gives the copy its own.
ImageGroup::ImageGroup(const ImageGroup& other)
    : Cloneable(other), mSprites(other.mSprites), mPreserveAspect(other.mPreserveAspect) {}

// One shared instance, made on first use. It serves as the source for clones and as a stand-by
// before Awake, so nothing should write layers into it.
std::shared_ptr<Engine::Material> ImageGroup::DefaultImageGroupMaterial() {
    static const auto material = std::make_shared<Engine::Material>("Talvorin/MultiImage");
    return material;
}

void ImageGroup::Awake() {
    mOwnMaterial = DefaultImageGroupMaterial()->Clone();
    mCanvasGroup = gameObject().GetComponent<Engine::CanvasGroup>();
    if (!mCanvasGroup)
        mCanvasGroup = &gameObject().AddComponent<Engine::CanvasGroup>();
    // Sized for four layers, each of which makes two sweep events; more layers still work, at the
    // cost of a reallocation.
    mEdgeEvents.reserve(4);
    mRectEvents.reserve(8);
    mEdgeUnions.reserve(4);
    mActiveList.reserve(4);
    mQuads.reserve(8);
    mAddedVerts.reserve(16);
    mRectList.reserve(4);
}

void ImageGroup::OnEnable() {
    Graphic::OnEnable();
    // UpdateMaterial clears the dirty flag even when it returns early for an inactive object, so
    // the layers must be marked again once the object is enabled.
    mLayersDirty = true;
}

void ImageGroup::SetSprites(const SpriteList& sprites) {
    // Because only the pointers are compared, a change made inside a sprite object already in the
    // list triggers no refresh.
    if (sprites == mSprites) // shared_ptr equality: the same sprite objects, empty equal to empty
        return;
    mSprites = sprites;
    mLayersDirty = true;
    SetVerticesDirty();
}

void ImageGroup::SetPreserveAspect(bool on) {
    if (on == mPreserveAspect)
        return;
    mPreserveAspect = on;
    // The aspect setting alters only the rectangle being filled, not the textures, so the layers
    // stay valid.
    SetVerticesDirty();
}

void ImageGroup::SetRaycastTarget(bool on) {
    Graphic::SetRaycastTarget(on);
    if (mCanvasGroup)
        mCanvasGroup->blocksRaycasts = on;
}

std::shared_ptr<Engine::Material> ImageGroup::material() const {
    return mOwnMaterial ? mOwnMaterial : DefaultImageGroupMaterial();
}

// The argument is ignored: the layers are written into the group's own material, and a replacement
// would lose them.
void ImageGroup::SetMaterial(std::shared_ptr<Engine::Material>) {
    Engine::Debug::LogWarning("Trying to set ImageGroup material!");
}

void ImageGroup::ClearLayers(int from) {
    if (!mOwnMaterial)
        return;
    // Resets the slots from the given one upwards, so ClearLayers(2) leaves 0 and 1 alone. A
    // negative start counts as 0.
    for (int n = std::max(0, from); n < kMaxLayer; ++n) {
        const std::string tex = "_Tex" + std::to_string(n);
        mOwnMaterial->SetTexture(tex, nullptr);
        mOwnMaterial->SetTextureOffset(tex, {0, 0, 1, 1});
        mOwnMaterial->SetVector("_Rect" + std::to_string(n), kNoClipping);
    }
}

void ImageGroup::UpdateMaterial() {
    mLayersDirty = false;
    if (!mOwnMaterial || !gameObject().activeInHierarchy() || mSprites.empty())
        return;
    // Counts the sprites in use rather than list positions: with A, null, B the slots are 0 and 1,
    // without a hole.
    int layer = 0;
    for (const auto& sprite : mSprites) {
        if (!sprite)
            continue;
        const std::string n = std::to_string(layer);
        // A missing texture counts as 1 by 1 so that the divisions below stay defined.
        const float texW = sprite->texture ? float(sprite->texture->Width()) : 1.0f;
        const float texH = sprite->texture ? float(sprite->texture->Height()) : 1.0f;
        const Engine::Rect rect = sprite->rect;
        const Engine::Vector2 off{0, 0}; // untrimmed: the texels start at the rectangle's corner
        mOwnMaterial->SetTexture("_Tex" + n, sprite->texture);
        // Offset and scale are fractions of the texture: a sprite at x = 64 and 128 wide in a
        // texture 256 wide gives 0.25 and 0.5.
        mOwnMaterial->SetTextureOffset(
            "_Tex" + n, {(rect.x - off.x) / texW, (rect.y - off.y) / texH, rect.width / texW, rect.height / texH});
        mOwnMaterial->SetVector("_Rect" + n, {off.x / rect.width, off.y / rect.height,
                                              (off.x + rect.width) / rect.width, (off.y + rect.height) / rect.height});
        ++layer;
    }
    // The keywords stand for the number of layers, so earlier ones must go off first; with two
    // sprites in use only TEX_1 is left on.
    for (int k = 0; k < kMaxLayer; ++k)
        mOwnMaterial->DisableKeyword("TEX_" + std::to_string(k));
    mOwnMaterial->EnableKeyword("TEX_" + std::to_string(layer - 1));
    ClearLayers(layer);
}

Engine::Rect ImageGroup::DrawingRect() const {
    Engine::RectTransform* rt = rectTransform();
    Engine::Rect r = rt ? rt->rect() : Engine::Rect{};
    if (!mPreserveAspect)
        return r;
    // The first sprite present sets the aspect for the whole stack.
    const auto first = std::find_if(mSprites.begin(), mSprites.end(), [](const auto& s) { return s != nullptr; });
    if (first == mSprites.end())
        return r;
    const float w = (*first)->rect.width, h = (*first)->rect.height;
    // Guards the divisions below, and also returns before rt is used when there is no transform
    // and r is the empty default.
    if (w * w + h * h <= 0 || h <= 0 || r.height <= 0)
        return r;
    const float aspect = w / h;
    const Engine::Vector2 pivot = rt->pivot();
    // A 200 by 100 sprite in a 100 by 100 area has aspect 2 against 1, so the height drops to 50
    // and, with a pivot of 0.5, y moves up by 25. The other branch narrows the width in the same
    // way.
    if (aspect > r.width / r.height) {
        const float old = r.height;
        r.height = r.width / aspect;
        r.y += (old - r.height) * pivot.y;
    } else {
        const float old = r.width;
        r.width = aspect * r.height;
        r.x += (old - r.width) * pivot.x;
    }
    return r;
}

// Merges the vertical spans of the active rectangles into separate intervals by counting how many
// are open. Spans 0 to 10 and 5 to 20 give depths 1, 2, 1, 0 and so a single union from 0 to 20.
void ImageGroup::BuildUnions() {
    mEdgeEvents.clear();
    mEdgeUnions.clear();
    for (const RectEvent& active : mActiveList) {
        mEdgeEvents.push_back({active.edge.x, true});
        mEdgeEvents.push_back({active.edge.y, false});
    }
    std::sort(mEdgeEvents.begin(), mEdgeEvents.end(), [](const EdgeEvent& a, const EdgeEvent& b) { return a.y < b.y; });
    int depth = 0;
    float start = 0, end = 0;
    for (const EdgeEvent& e : mEdgeEvents) {
        if (depth == 0)
            start = e.y;
        else
            end = e.y;
        depth += e.add ? 1 : -1;
        if (depth == 0)
            mEdgeUnions.push_back({start, end});
    }
}

void ImageGroup::PopulateMesh(Engine::UIMesh& mesh) {
    mQuads.clear();
    mRectList.clear();
    const bool anySprite = std::any_of(mSprites.begin(), mSprites.end(), [](const auto& s) { return s != nullptr; });
    // An empty list falls back to the plain graphic's mesh, which AppendTo draws without a
    // texture, while a list holding only nulls adds no geometry.
    if (!anySprite) {
        ClearLayers(0);
        if (mSprites.empty())
            Graphic::PopulateMesh(mesh);
        return;
    }
    const Engine::Rect draw = DrawingRect();
    mMeshRect = draw;
    for (const auto& sprite : mSprites) {
        if (!sprite)
            continue;
        const Engine::Vector4 window = TexelWindow(*sprite);
        mRectList.push_back(Engine::Rect::MinMax(draw.x + draw.width * window.x, draw.y + draw.height * window.y,
                                                 draw.x + draw.width * window.z, draw.y + draw.height * window.w));
    }

    // Sweep left to right over the layers' rectangles; strips of equal height grow in place.
    mRectEvents.clear();
    mActiveList.clear();
    for (int i = 0; i < int(mRectList.size()); ++i) {
        const Engine::Rect& r = mRectList[i];
        mRectEvents.push_back({i, r.xMin(), {r.yMin(), r.yMax()}, true});
        mRectEvents.push_back({i, r.xMax(), {r.yMin(), r.yMax()}, false});
    }
    // Events with equal x may come in either order, since the strip between them has no width and
    // adds no quad.
    std::sort(mRectEvents.begin(), mRectEvents.end(), [](const RectEvent& a, const RectEvent& b) { return a.x < b.x; });
    float previous = 0;
    for (const RectEvent& e : mRectEvents) {
        // The strip from the previous event to this one is settled before the active list changes,
        // because the list still describes what lies to the left of e. Two identical rectangles
        // end up as one quad.
        if (!mActiveList.empty()) {
            BuildUnions();
            for (const Engine::Vector2& u : mEdgeUnions) {
                const Engine::Rect strip = Engine::Rect::MinMax(previous, u.x, e.x, u.y);
                auto grown = std::find_if(mQuads.begin(), mQuads.end(), [&](const Engine::Rect& q) {
                    return Approximately(q.xMax(), strip.xMin()) && Approximately(q.yMin(), strip.yMin()) &&
                           Approximately(q.yMax(), strip.yMax());
                });
                // A quad that ends where the strip begins, with the same top and bottom, is
                // widened instead: 0 to 10 followed by 10 to 15 becomes 0 to 15. This keeps the
                // mesh small.
                if (grown != mQuads.end())
                    grown->width = strip.xMax() - grown->x;
                else if (strip.width > 0)
                    mQuads.push_back(strip);
            }
        }
        if (e.add) {
            mActiveList.push_back(e);
        } else {
            for (auto it = mActiveList.rbegin(); it != mActiveList.rend(); ++it) {
                if (it->index == e.index) {
                    // A reverse iterator's base() points one element further on, so it is advanced
                    // first to erase the match itself. The loop must stop here, as the erase
                    // invalidates the iterator.
                    mActiveList.erase(std::next(it).base());
                    break;
                }
            }
        }
        previous = e.x;
    }

    mesh.Clear();
    // Must be emptied together with the mesh, because an index into this list is used as an index
    // into the mesh's vertices.
    mAddedVerts.clear();
    Engine::RectTransform* rt = rectTransform();
    const Engine::Vector2 pivot = rt ? rt->pivot() : Engine::Vector2{0.5f, 0.5f};
    const float W = draw.width > 0 ? draw.width : 1, H = draw.height > 0 ? draw.height : 1;
    const float px = pivot.x * W, py = pivot.y * H;
    const Engine::Color32 c = Engine::Color32::FromColor(color());
    const auto vertex = [&](float x, float y) {
        for (std::size_t i = 0; i < mAddedVerts.size(); ++i) {
            if (mAddedVerts[i].x == x && mAddedVerts[i].y == y)
                return int(i);
        }
        Engine::UIVertex v;
        v.x = x;
        v.y = y;
        // Positions are relative to the pivot, so adding the pivot's offset makes them start at 0:
        // with a width of 200 and pivot 0.5, x from -100 to 100 maps to 0 to 1.
        v.u = (px + x) / W;
        v.v = (py + y) / H; // up from the bottom here; each layer maps it into its texture
        v.r = c.r;
        v.g = c.g;
        v.b = c.b;
        v.a = c.a;
        mesh.vertices.push_back(v);
        mAddedVerts.push_back({x, y});
        return int(mesh.vertices.size() - 1);
    };
    for (const Engine::Rect& q : mQuads) {
        // The corners run bottom left, top left, top right, bottom right. Both triangles share the
        // diagonal from a to d and keep the same winding, and corners that match exactly are
        // reused between quads.
        const int a = vertex(q.xMin(), q.yMin());
        const int b = vertex(q.xMin(), q.yMax());
        const int d = vertex(q.xMax(), q.yMax());
        const int e = vertex(q.xMax(), q.yMin());
        mesh.AddTriangle(a, b, d);
        mesh.AddTriangle(d, e, a);
    }
}

void ImageGroup::AppendTo(Engine::DrawList& list, float alpha, const Engine::ClipRect& clip) {
    if (!rectTransform())
        return;
    // Done here rather than in the setters, so several changes before a draw cost one material
    // update.
    if (mLayersDirty)
        UpdateMaterial();
    const Engine::UIMesh& mesh = Mesh();
    if (mesh.indices.empty())
        return;
    if (mSprites.empty()) {
        AppendMesh(list, mesh, nullptr, alpha, clip);
        return;
    }
    // The mesh's UVs are in 0..1 of the drawing rectangle; each layer reads its own texture there.
    for (const auto& sprite : mSprites) {
        if (!sprite || !sprite->texture)
            continue;
        // A fresh copy for each layer, since the loop overwrites the UVs; without it the second
        // sprite would map coordinates already mapped for the first.
        mLayerMesh = mesh;
        for (Engine::UIVertex& v : mLayerMesh.vertices) {
            const Engine::Vector2 uv = sprite->Uv(v.u, v.v);
            v.u = uv.x;
            v.v = uv.y;
        }
        AppendMesh(list, mLayerMesh, sprite->texture, alpha, clip);
    }
}

} // namespace Talvorin
