#pragma once
// The transform of UI objects: a rectangle placed by anchors (fractions of the
// parent's rectangle), a pivot, an anchored position and a size delta, as the usual
// UI engines define them. The rect is in the object's own units around its pivot;
// world space for an overlay canvas is the canvas-screen space (y up).

#include "engine/core/Matrix4x4.h"
#include "engine/core/Rect.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

#include <cstdint>

namespace Engine {

class RectTransform : public Cloneable<RectTransform, Transform> {
public:
    RectTransform() = default;
    RectTransform(const RectTransform& other);

    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    Vector2 anchorMin() const { return mAnchorMin; }
    Vector2 anchorMax() const { return mAnchorMax; }
    Vector2 pivot() const { return mPivot; }
    Vector2 anchoredPosition() const { return mAnchoredPosition; }
    Vector2 sizeDelta() const { return mSizeDelta; }
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    void SetSizeDelta(Vector2 v);

    // Edges relative to the anchors: offsetMin is the lower-left corner's offset from
    // the lower-left anchor, offsetMax the upper-right corner's from the upper-right one.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);

    // Stretches to fill the parent (anchors 0..1, no offsets).
    void Stretch();
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // The rectangle around the pivot in local units.
    Rect rect() const;
    // The pivot's position in the parent's local space (what localPosition holds).
    Vector3 localPositionInParent() const;
    // World corners: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 corners[4]) const;
    // The axis-aligned world rectangle covering the corners.
    Rect WorldRect() const;
    Matrix4x4 LocalToWorld() const;
    Vector2 WorldToLocal(Vector2 world) const;
    bool ContainsScreenPoint(Vector2 screen) const;

    // The parent's RectTransform, or none at a canvas root.
    RectTransform* parentRect() const;

    // Changes whenever rect() changes: graphics rebuild their mesh when it does.
    std::uint64_t RectVersion() const;

    // The size and scale a canvas gives its root (set by Canvas each frame).
    void SetRootSize(Vector2 size, float scale = 1.0f);

    void OnTransformParentChanged() override;

private:
    void Changed();
    // Valid while nothing of this rect, of its transform and of its parent's
    // cache changed; checked on every read by walking up (cheap: no math).
    struct Cache {
        bool valid = false;
        std::uint64_t stamp = 0; // unique per computation: children compare against it
        std::uint64_t localVersion = 0;
        std::uint32_t ownVersion = 0;
        std::uint64_t parentStamp = 0;
        const RectTransform* parent = nullptr;
        Rect rect;
        Vector3 localPosition;
        Matrix4x4 localToWorld;
        bool hasInverse = false;
        Matrix4x4 worldToLocal;
    };
    const Cache& Compute() const;

    Vector2 mAnchorMin{0.5f, 0.5f};
    Vector2 mAnchorMax{0.5f, 0.5f};
    Vector2 mPivot{0.5f, 0.5f};
    Vector2 mAnchoredPosition;
    Vector2 mSizeDelta{100, 100};
    bool mHasRootSize = false;
    Vector2 mRootSize;
    float mRootScale = 1.0f;
    mutable Cache mCache;
    mutable Transform* mParentSeen = nullptr;
    mutable RectTransform* mParentRect = nullptr;
    std::uint64_t mLocalVersion = 1;
    mutable std::uint64_t mRectVersion = 1;
};

} // namespace Engine
