/*
 * Turns anchors, pivot, anchored position and size delta into a rectangle and a world matrix.
 * Setters store a value and raise a local version; nothing is computed until a geometry read calls
 * Compute, which first brings the parent chain up to date and then reuses or rebuilds this rect's
 * cache. Each rebuild takes a new stamp from a shared counter, and children compare it with the
 * one they saw, so a change at the top reaches the whole subtree without any notification. The
 * counter and caches have no locking, so reads must stay on one thread.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"

namespace Engine {

namespace {
// Raised before use, so real stamps start at 1 and 0 is free to mean "no rect parent".
std::uint64_t gStamp = 0;
}

// The cache, the remembered parent and the version counters are left at their defaults, so the
// copy computes its own geometry instead of trusting the source's.
RectTransform::RectTransform(const RectTransform& other)
    : Cloneable<RectTransform, Transform>(other), mAnchorMin(other.mAnchorMin), mAnchorMax(other.mAnchorMax),
      mPivot(other.mPivot), mAnchoredPosition(other.mAnchoredPosition), mSizeDelta(other.mSizeDelta),
      mHasRootSize(other.mHasRootSize), mRootSize(other.mRootSize), mRootScale(other.mRootScale) {}

void RectTransform::Changed() { ++mLocalVersion; }

// Like the other setters, it returns early on an equal value, so layout code can write the same
// numbers each frame without invalidating the subtree.
void RectTransform::SetAnchorMin(Vector2 v) {
    if (v == mAnchorMin)
        return;
    mAnchorMin = v;
    Changed();
}
void RectTransform::SetAnchorMax(Vector2 v) {
    if (v == mAnchorMax)
        return;
    mAnchorMax = v;
    Changed();
}
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    SetAnchorMin(min);
    SetAnchorMax(max);
}
void RectTransform::SetPivot(Vector2 v) {
    if (v == mPivot)
        return;
    mPivot = v;
    Changed();
}
void RectTransform::SetAnchoredPosition(Vector2 v) {
    if (v == mAnchoredPosition)
        return;
    mAnchoredPosition = v;
    Changed();
}
void RectTransform::SetSizeDelta(Vector2 v) {
    if (v == mSizeDelta)
        return;
    mSizeDelta = v;
    Changed();
}

Vector2 RectTransform::offsetMin() const { return mAnchoredPosition - Vector2::Scale(mSizeDelta, mPivot); }
Vector2 RectTransform::offsetMax() const {
    return mAnchoredPosition + Vector2::Scale(mSizeDelta, Vector2::One() - mPivot);
}
// Moves the lower-left corner and leaves the upper-right one in place. Moving the left edge right
// by 10 with pivot 0.5 takes 10 off the width and shifts the pivot by 5. The offset is taken
// before either setter runs, because both change what offsetMin returns.
void RectTransform::SetOffsetMin(Vector2 v) {
    Vector2 offset = v - offsetMin();
    SetSizeDelta(mSizeDelta - offset);
    SetAnchoredPosition(mAnchoredPosition + Vector2::Scale(offset, Vector2::One() - mPivot));
}
// The mirror case: the size grows by the offset and the pivot moves by its own share of it, which
// keeps offsetMin unchanged.
void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 offset = v - offsetMax();
    SetSizeDelta(mSizeDelta + offset);
    SetAnchoredPosition(mAnchoredPosition + Vector2::Scale(offset, mPivot));
}

void RectTransform::Stretch() {
    SetAnchors({0, 0}, {1, 1});
    SetSizeDelta({0, 0});
    SetAnchoredPosition({0, 0});
}

// Solves size = parent size * anchor span + size delta for the delta. For a width of 150 in a 200
// wide parent with anchors 0 to 0.5, the delta is 150 - 100 = 50.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    RectTransform* parent = parentRect();
    Vector2 parentSize = parent ? parent->rect().size() : Vector2{};
    Vector2 sd = mSizeDelta;
    if (axis == Axis::Horizontal)
        sd.x = size - parentSize.x * (mAnchorMax.x - mAnchorMin.x);
    else
        sd.y = size - parentSize.y * (mAnchorMax.y - mAnchorMin.y);
    SetSizeDelta(sd);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const bool horizontal = edge == Edge::Left || edge == Edge::Right;
    const bool end = edge == Edge::Top || edge == Edge::Right;
    const float anchor = end ? 1.0f : 0.0f;
    Vector2 amin = mAnchorMin, amax = mAnchorMax, sd = mSizeDelta, ap = mAnchoredPosition;
    // The references pick the x or y parts of the local copies, so one set of formulas serves both
    // axes and the other axis is written back unchanged.
    float& amn = horizontal ? amin.x : amin.y;
    float& amx = horizontal ? amax.x : amax.y;
    float& s = horizontal ? sd.x : sd.y;
    float& p = horizontal ? ap.x : ap.y;
    const float piv = horizontal ? mPivot.x : mPivot.y;
    amn = amx = anchor;
    s = size;
    // Places the pivot so the near edge lies `inset` inside the parent. With inset 10, size 100
    // and pivot 0.5, the left edge gives 10 + 50 = 60 and the right edge gives -10 - 50 = -60.
    p = end ? -inset - size * (1 - piv) : inset + size * piv;
    SetAnchors(amin, amax);
    SetSizeDelta(sd);
    SetAnchoredPosition(ap);
}

void RectTransform::SetRootSize(Vector2 size, float scale) {
    // The flag is tested too, so the first call takes effect even if the size and scale equal the
    // stored defaults.
    if (mHasRootSize && size == mRootSize && scale == mRootScale)
        return;
    mHasRootSize = true;
    mRootSize = size;
    mRootScale = scale;
    Changed();
}

RectTransform* RectTransform::parentRect() const {
    // Asked on every geometry read, up the whole chain: the cast is remembered per parent.
    Transform* parent = this->parent();
    if (parent != mParentSeen) {
        mParentSeen = parent;
        mParentRect = parent ? dynamic_cast<RectTransform*>(parent) : nullptr;
    }
    return mParentRect;
}

void RectTransform::OnTransformParentChanged() { Changed(); }

// Returns a reference to the member cache, which a later recomputation overwrites in place.
const RectTransform::Cache& RectTransform::Compute() const {
    RectTransform* parent = parentRect();
    const Cache* pc = parent ? &parent->Compute() : nullptr;
    // parentRect() has just refreshed mParentSeen, so with no rect parent it holds the plain
    // Transform above, or null at a root. The call must come first.
    Transform* plain = parent ? nullptr : mParentSeen;
    const std::uint64_t parentStamp = pc ? pc->stamp : 0;
    // A plain Transform parent has no stamp to compare, so under one the cache is not reused and
    // each read computes again.
    if (mCache.valid && !plain && mCache.localVersion == mLocalVersion && mCache.ownVersion == Version() &&
        mCache.parentStamp == parentStamp && mCache.parent == parent)
        return mCache;
    Cache c;
    Matrix4x4 parentToWorld = Matrix4x4::Identity();
    if (mHasRootSize && !parent) {
        c.rect = Rect(-mPivot.x * mRootSize.x, -mPivot.y * mRootSize.y, mRootSize.x, mRootSize.y);
        // Puts the root's lower-left corner at the world origin. With width 1920, pivot 0.5 and
        // scale 2 the position is 1920, and the left edge at -960 * 2 lands on 0.
        c.localPosition = Vector3(mPivot.x * mRootSize.x * mRootScale, mPivot.y * mRootSize.y * mRootScale, 0);
    } else {
        Rect parentRectValue;
        if (pc) {
            parentRectValue = pc->rect;
            parentToWorld = pc->localToWorld;
        } else if (plain) {
            parentToWorld = plain->localToWorldMatrix();
        }
        Vector2 ps = parentRectValue.size();
        // The anchor span takes a share of the parent and the delta is added: a parent of 200 with
        // anchors 0 to 1 and a delta of -20 gives 180.
        Vector2 size = Vector2::Scale(ps, mAnchorMax - mAnchorMin) + mSizeDelta;
        c.rect = Rect(-mPivot.x * size.x, -mPivot.y * size.y, size.x, size.y);
        // The reference point lies between the anchors at the pivot's fraction. In a 200 wide
        // parent starting at -100, anchors both at 1 give 100, its right edge.
        Vector2 ref =
            parentRectValue.min() + Vector2::Scale(ps, mAnchorMin + Vector2::Scale(mAnchorMax - mAnchorMin, mPivot));
        Vector2 p = ref + mAnchoredPosition;
        // Anchors place x and y; z is carried over from the plain transform.
        c.localPosition = Vector3(p.x, p.y, localPosition().z);
    }
    Vector3 scale = localScale();
    if (mHasRootSize && !parent)
        scale = Vector3(mRootScale, mRootScale, 1);
    c.localToWorld = parentToWorld * Matrix4x4::TRS(c.localPosition, localRotation(), scale);
    // Keep the plain transform's local position in step, so world positions read
    // through Transform agree with the rect.
    auto* self = const_cast<RectTransform*>(this);
    if (!(localPosition() == c.localPosition))
        self->SetLocalPosition(c.localPosition);
    // Raised when the rectangle itself differs, so an object that merely moves keeps its
    // RectVersion and its mesh.
    if (!mCache.valid || !(mCache.rect == c.rect))
        ++mRectVersion;
    c.valid = true;
    c.stamp = ++gStamp;
    c.localVersion = mLocalVersion;
    // Read after the position was written back above, so that write does not make the new cache
    // look stale at the next call.
    c.ownVersion = Version();
    c.parentStamp = parentStamp;
    c.parent = parent;
    mCache = c;
    return mCache;
}

std::uint64_t RectTransform::RectVersion() const {
    // The version is raised inside Compute, so pending changes must be applied before it is read.
    Compute();
    return mRectVersion;
}

Rect RectTransform::rect() const { return Compute().rect; }
Vector3 RectTransform::localPositionInParent() const { return Compute().localPosition; }
Matrix4x4 RectTransform::LocalToWorld() const { return Compute().localToWorld; }

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    const Cache& c = Compute();
    const Rect& r = c.rect;
    corners[0] = c.localToWorld.MultiplyPoint(Vector3(r.xMin(), r.yMin(), 0));
    corners[1] = c.localToWorld.MultiplyPoint(Vector3(r.xMin(), r.yMax(), 0));
    corners[2] = c.localToWorld.MultiplyPoint(Vector3(r.xMax(), r.yMax(), 0));
    corners[3] = c.localToWorld.MultiplyPoint(Vector3(r.xMax(), r.yMin(), 0));
}

Rect RectTransform::WorldRect() const {
    Vector3 c[4];
    GetWorldCorners(c);
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    // All four corners are compared, because under rotation or a negative scale any of them can be
    // the extreme one.
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, c[i].x);
        x1 = std::max(x1, c[i].x);
        y0 = std::min(y0, c[i].y);
        y1 = std::max(y1, c[i].y);
    }
    return Rect::MinMax(x0, y0, x1, y1);
}

Vector2 RectTransform::WorldToLocal(Vector2 world) const {
    const Cache& c = Compute();
    // The inverse is worked out on first need and kept until Compute stores a new cache, whose
    // hasInverse starts false.
    if (!c.hasInverse) {
        mCache.worldToLocal = c.localToWorld.Inverse();
        mCache.hasInverse = true;
    }
    Vector3 p = mCache.worldToLocal.MultiplyPoint(Vector3(world.x, world.y, 0));
    return {p.x, p.y};
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    const Cache& c = Compute();
    // Axis-aligned and unrotated in the common case: no inverse needed.
    const Matrix4x4& m = c.localToWorld;
    Vector2 local;
    // Without rotation or skew in x and y, the point is found by undoing the translation and the
    // scale: screen 140 with offset 100 and scale 2 gives local 20. A zero scale would divide by
    // zero, so it goes the other way.
    if (m.m[0][1] == 0 && m.m[1][0] == 0 && m.m[0][0] != 0 && m.m[1][1] != 0) {
        local = {(screen.x - m.m[0][3]) / m.m[0][0], (screen.y - m.m[1][3]) / m.m[1][1]};
    } else {
        local = WorldToLocal(screen);
    }
    const Rect& r = c.rect;
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

} // namespace Engine
