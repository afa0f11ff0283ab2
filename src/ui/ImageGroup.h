#pragma once
// Up to four sprites of one size stacked on one rectangle (a portrait's body and face
// layers). The mesh covers only the union of the layers' rectangles, corners shared; our
// renderer draws that mesh once per layer, in order, with the layer's texture.

#include <array>
#include <memory>
#include <vector>

#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector4.h"
#include "engine/ui/Graphic.h"

namespace Engine {
class CanvasGroup;
class Material;
class Sprite;
} // namespace Engine

namespace Talvorin {

class ImageGroup : public Engine::Cloneable<ImageGroup, Engine::Graphic> {
public:
    static constexpr int kMaxLayer = 4;
    static constexpr Engine::Vector4 kNoClipping{0, 0, 1, 1};
    using SpriteList = std::vector<std::shared_ptr<Engine::Sprite>>;

    ImageGroup() = default;
    ImageGroup(const ImageGroup& other);

    static std::shared_ptr<Engine::Material> DefaultImageGroupMaterial();

    void Awake() override;
    void OnEnable() override;

    // Nothing happens for the same sprites in the same order (by identity; empty entries
    // allowed); otherwise material and mesh are rebuilt in the next draw.
    void SetSprites(const SpriteList& sprites);
    const SpriteList& Sprites() const { return mSprites; }
    bool PreserveAspect() const { return mPreserveAspect; }
    void SetPreserveAspect(bool on);
    Engine::CanvasGroup* CanvasGroup() const { return mCanvasGroup; }
    // Touches on or off for the graphic and its group alike.
    void SetRaycastTarget(bool on);

    // The group keeps its own material; assigning another is refused.
    std::shared_ptr<Engine::Material> material() const override;
    void SetMaterial(std::shared_ptr<Engine::Material> material) override;
    std::shared_ptr<Engine::Material> defaultMaterial() const override { return DefaultImageGroupMaterial(); }
    void UpdateMaterial() override;

    void AppendTo(Engine::DrawList& list, float alpha, const Engine::ClipRect& clip) override;

    // The mesh's rectangles (rect units) after the last rebuild.
    const std::vector<Engine::Rect>& Quads() const { return mQuads; }

protected:
    void PopulateMesh(Engine::UIMesh& mesh) override;

private:
    struct RectEvent {
        int index = 0;
        float x = 0;
        Engine::Vector2 edge; // yMin, yMax
        bool add = true;
    };
    struct EdgeEvent {
        float y = 0;
        bool add = true;
    };

    Engine::Rect DrawingRect() const;
    void ClearLayers(int from);
    void BuildUnions();

    SpriteList mSprites;
    bool mPreserveAspect = false;
    bool mLayersDirty = true;
    Engine::CanvasGroup* mCanvasGroup = nullptr;
    std::shared_ptr<Engine::Material> mOwnMaterial;

    std::vector<EdgeEvent> mEdgeEvents;
    std::vector<RectEvent> mRectEvents;
    std::vector<Engine::Vector2> mEdgeUnions;
    std::vector<RectEvent> mActiveList;
    std::vector<Engine::Rect> mQuads;
    std::vector<Engine::Vector2> mAddedVerts;
    std::vector<Engine::Rect> mRectList;
    Engine::Rect mMeshRect;
    Engine::UIMesh mLayerMesh;
};

} // namespace Talvorin
