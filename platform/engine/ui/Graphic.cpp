/*
 * Turns a UI element into vertices in a draw list. AppendTo refreshes the material if needed, gets
 * the cached local mesh from Mesh and passes it to AppendMesh, which applies the world transform,
 * tint, alpha and material effects. The mesh stays in the element's own units, so the transform
 * and tint are applied afresh at each append and don't require a rebuild.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Color32.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DissolveEffect.h"
#include "engine/ui/Material.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Engine {

Graphic::Graphic(const Graphic& other)
    : Component(other), mColor(other.mColor), mRaycastTarget(other.mRaycastTarget), mMaterial(other.mMaterial),
      mOwnMaterial(false) {
    // An instance material is copied again so the clone never shares it.
    if (other.mOwnMaterial && other.mMaterial) {
        mMaterial = other.mMaterial->Clone();
        mOwnMaterial = true;
    }
}

void Graphic::SetColor(Color c) {
    // Setting the same colour again, as an animation may do each frame, doesn't force a rebuild.
    if (c == mColor)
        return;
    mColor = c;
    SetVerticesDirty();
}

void Graphic::SetMaterial(std::shared_ptr<Material> material) {
    mMaterial = std::move(material);
    // A material set from outside counts as shared, so the next GetMaterialInstance clones it
    // instead of handing it out for editing.
    mOwnMaterial = false;
    SetVerticesDirty();
    SetMaterialDirty();
}

std::shared_ptr<Material> Graphic::GetMaterialInstance() {
    // The first call swaps the shared material for a private clone; later calls return that same
    // clone, so edits build up on it without touching other graphics.
    if (!mOwnMaterial) {
        std::shared_ptr<Material> shared = material();
        mMaterial = shared ? shared->Clone() : std::make_shared<Material>();
        mOwnMaterial = true;
    }
    return mMaterial;
}

std::shared_ptr<Texture2D> Graphic::mainTexture() const { return nullptr; }

RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(&transform()); }

Canvas* Graphic::canvas() const { return gameObject().GetComponentInParent<Canvas>(true); }

void Graphic::PopulateMesh(UIMesh& mesh) {
    RectTransform* rt = rectTransform();
    if (!rt)
        return;
    Rect r = rt->rect();
    Color32 c = Color32::FromColor(mColor);
    auto v = [&](float x, float y, float u, float vv) {
        UIVertex out;
        out.x = x;
        out.y = y;
        out.u = u;
        out.v = vv;
        out.r = c.r;
        out.g = c.g;
        out.b = c.b;
        out.a = c.a;
        return out;
    };
    // The bottom corners get v = 1 and the top ones v = 0, because y points up while texture rows
    // count down from the top.
    mesh.AddQuad(v(r.xMin(), r.yMin(), 0, 1), v(r.xMin(), r.yMax(), 0, 0), v(r.xMax(), r.yMax(), 1, 0),
                 v(r.xMax(), r.yMin(), 1, 1));
}

const UIMesh& Graphic::Mesh() {
    RectTransform* rt = rectTransform();
    std::uint64_t geometry = rt ? rt->RectVersion() : 0;
    // The RectTransform pointer is compared as well as its version, since a different transform
    // could carry the same version number.
    if (mDirty || mMeshGeometry != geometry || mMeshRect != rt) {
        mMeshRect = rt;
        mMesh.Clear();
        PopulateMesh(mMesh);
        mDirty = false;
        mMeshGeometry = geometry;
    }
    return mMesh;
}

void Graphic::AppendTo(DrawList& list, float alpha, const ClipRect& clip) {
    if (!rectTransform())
        return;
    if (mMaterialDirty) {
        // Cleared before the call, so a mark set during UpdateMaterial survives until the next
        // append. The update comes before the mesh and texture are fetched, so both reflect its
        // changes.
        mMaterialDirty = false;
        UpdateMaterial();
    }
    AppendMesh(list, Mesh(), mainTexture(), alpha, clip);
}

void Graphic::AppendMesh(DrawList& list, const UIMesh& mesh, const std::shared_ptr<Texture2D>& texture, float alpha,
                         const ClipRect& clip) {
    RectTransform* rt = rectTransform();
    if (!rt || mesh.indices.empty())
        return;
    const std::shared_ptr<Material> material = this->material();
    // Approximations of material effects: greyscale and dissolve from their parameters,
    // a colour property as a tint.
    DrawEffect effect;
    Color tint = mStateTint;
    if (material) {
        effect.greyscale = std::max(
            {material->GetFloat("_Greyscale"), material->GetFloat("_GrayScale"), material->GetFloat("_Desaturate")});
        float dissolve = std::max(material->GetFloat("_Dissolve"), material->GetFloat("_DissolveAmount"));
        // Dissolve amounts thin the whole graphic evenly: alpha 0.8 with a dissolve of 0.25 leaves
        // 0.6.
        alpha *= 1.0f - std::clamp(dissolve, 0.0f, 1.0f);
        if (material->HasProperty("_Color"))
            tint = tint * material->GetColor("_Color");
    }
    if (alpha <= 0.001f)
        return;
    // A null texture normally means plain white, so only a null that comes back from the dissolve
    // stops the drawing.
    std::shared_ptr<Texture2D> drawn = texture;
    if (material && DissolveEffect::Applies(*material)) {
        drawn = DissolveEffect::Apply(material, texture);
        if (!drawn)
            return; // dissolved away
    }
    // Asked for only after the early returns, so a graphic that draws nothing leaves no empty
    // command behind.
    DrawCommand& command = list.Begin(drawn, clip, effect);
    const Matrix4x4 m = rt->LocalToWorld();
    // The command may already hold other graphics' vertices: with 4 there, mesh index 2 becomes 6.
    const int base = static_cast<int>(command.vertices.size());
    for (const UIVertex& v : mesh.vertices) {
        UIVertex w = v;
        Vector3 p = m.MultiplyPoint(Vector3(v.x, v.y, 0));
        w.x = p.x;
        w.y = p.y;
        // The cast drops the fraction: 255 at a tint of 0.5 is 127.5 and becomes 127.
        w.r = static_cast<std::uint8_t>(static_cast<float>(v.r) * tint.r);
        w.g = static_cast<std::uint8_t>(static_cast<float>(v.g) * tint.g);
        w.b = static_cast<std::uint8_t>(static_cast<float>(v.b) * tint.b);
        w.a = static_cast<std::uint8_t>(static_cast<float>(v.a) * alpha * tint.a);
        if (effect.greyscale > 0) {
            // Weighted brightness of the tinted colour, worked out before any channel changes.
            // Pure red gives about 76, so full greyscale turns (255, 0, 0) into (76, 76, 76). This
            // affects the vertex colour alone; the command carries the effect for the backend that
            // draws the texture.
            float l = 0.299f * w.r + 0.587f * w.g + 0.114f * w.b;
            float k = std::clamp(effect.greyscale, 0.0f, 1.0f);
            w.r = static_cast<std::uint8_t>(w.r + (l - w.r) * k);
            w.g = static_cast<std::uint8_t>(w.g + (l - w.g) * k);
            w.b = static_cast<std::uint8_t>(w.b + (l - w.b) * k);
        }
        command.vertices.push_back(w);
    }
    for (int i : mesh.indices)
        command.indices.push_back(base + i);
}

} // namespace Engine
