#pragma once
// The base of everything a canvas draws: colour, raycast target, material, and a
// mesh in the rect's own units that the canvas rebuilds only when marked dirty.
// A custom graphic (layered images, particles inside the canvas) overrides
// PopulateMesh and mainTexture; particles call SetVerticesDirty every frame.

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/ui/DrawList.h"

#include <cstdint>
#include <memory>

namespace Engine {

class Material;
class RectTransform;
class Texture2D;
class Canvas;

class Graphic : public Component {
public:
    Color color() const { return mColor; }
    void SetColor(Color c);
    // A selectable's state colour, multiplied with the colour when drawn.
    Color stateTint() const { return mStateTint; }
    void SetStateTint(Color c) { mStateTint = c; }
    bool raycastTarget() const { return mRaycastTarget; }
    void SetRaycastTarget(bool on) { mRaycastTarget = on; }

    // Shared until GetMaterialInstance makes this graphic's own copy. A graphic with
    // a material of its own overrides these (reading, assigning, its default).
    virtual std::shared_ptr<Material> material() const { return mMaterial ? mMaterial : defaultMaterial(); }
    virtual void SetMaterial(std::shared_ptr<Material> material);
    virtual std::shared_ptr<Material> defaultMaterial() const { return nullptr; }
    std::shared_ptr<Material> GetMaterialInstance();
    // UpdateMaterial runs before the next draw; a graphic that sets its material's
    // parameters from its state (textures per layer, keywords) does it there.
    void SetMaterialDirty() { mMaterialDirty = true; }
    virtual void UpdateMaterial() {}

    virtual std::shared_ptr<Texture2D> mainTexture() const;
    RectTransform* rectTransform() const;
    Canvas* canvas() const;

    void SetVerticesDirty() { mDirty = true; }
    // Whether a screen point hits this graphic, given that it is inside the rect.
    virtual bool IsRaycastLocationValid(Vector2 /*screen*/) const { return true; }
    // Size the graphic wants for layout (images: sprite size, texts: text size).
    virtual float preferredWidth() const { return 0; }
    virtual float preferredHeight() const { return 0; }

    // The mesh, rebuilt when dirty or when the geometry changed.
    const UIMesh& Mesh();
    // Draws: the canvas calls it with the accumulated group alpha and clip.
    virtual void AppendTo(DrawList& list, float alpha, const ClipRect& clip);

    void OnEnable() override {
        SetVerticesDirty();
        SetMaterialDirty();
    }

protected:
    Graphic() = default;
    Graphic(const Graphic& other);
    virtual void PopulateMesh(UIMesh& mesh);
    // Draws `mesh` (in the rect's units) with this graphic's transform, tint and effects.
    void AppendMesh(DrawList& list, const UIMesh& mesh, const std::shared_ptr<Texture2D>& texture, float alpha,
                    const ClipRect& clip);

private:
    Color mColor = Color::White();
    Color mStateTint = Color::White();
    bool mRaycastTarget = true;
    std::shared_ptr<Material> mMaterial;
    bool mOwnMaterial = false;
    UIMesh mMesh;
    bool mDirty = true;
    bool mMaterialDirty = true;
    std::uint64_t mMeshGeometry = 0;
    const RectTransform* mMeshRect = nullptr;
};

} // namespace Engine
