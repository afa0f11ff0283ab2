/*
 * Keeps the enabled canvases and one screen size as shared state, and turns each canvas's object
 * tree into draw entries, hit results or fresh geometry by recursive walks, parents first. Drawing
 * and hit testing hand a WalkState down by value, so what one branch changes never reaches its
 * siblings. The static entry points start from ActiveCanvases, which gives top-level canvases in
 * drawing order, and each canvas sizes its root with UpdateRoot before its tree is walked.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/FrameHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/ResetRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRoles.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

struct State {
    std::vector<Canvas*> canvases;
    Vector2 screen{1080, 1920};
};

State& S() {
    static State state;
    return state;
}

ResetRegistration gReset{"Engine.Canvas", [] { S() = State{}; }};

// The value of rect() is dropped: the call is made to refresh the cached geometry. Parents go
// first because a child's rect depends on its parent's. Inactive subtrees are not refreshed.
void SyncWalk(GameObject& object) {
    if (!object.activeInHierarchy())
        return;
    if (auto* rt = dynamic_cast<RectTransform*>(&object.transform()))
        rt->rect();
    for (GameObject* child : object.children())
        SyncWalk(*child);
}

int gSyncHook = FrameHooks::Add(
    FramePhase::Layout, [] { Canvas::SyncGeometry(); }, 100);

ClipRect ClipOf(const RectTransform& rt) { return ClipRect::Of(rt.WorldRect()); }

// The per-object state both walks share: group alpha and flags, clipping.
struct WalkState {
    float alpha = 1;
    bool blocks = true;
    ClipRect clip;
};

WalkState Enter(const GameObject& object, const WalkState& parent, bool& masked) {
    WalkState s = parent;
    masked = false;
    for (const auto& c : object.components()) {
        Component* comp = c.get();
        std::uint16_t roles = UIRoles::Of(*comp);
        if (!(roles & (UIRoles::CanvasGroup | UIRoles::Mask | UIRoles::RectMask2D)) || !comp->enabled())
            continue;
        if (roles & UIRoles::CanvasGroup) {
            auto* group = static_cast<CanvasGroup*>(comp);
            s.alpha = group->ignoreParentGroups ? group->alpha : s.alpha * group->alpha;
            s.blocks = group->ignoreParentGroups ? group->blocksRaycasts : s.blocks && group->blocksRaycasts;
        } else {
            masked = true;
        }
    }
    if (masked)
        if (auto* rt = dynamic_cast<RectTransform*>(&object.transform()))
            s.clip = s.clip.Intersect(ClipOf(*rt));
    return s;
}

// The first Mask found decides, and a disabled one hides nothing. Only the object's own graphics
// are affected; its children are still drawn.
bool HidesGraphic(const GameObject& object) {
    for (const auto& c : object.components())
        if (UIRoles::Of(*c) & UIRoles::Mask) {
            auto* mask = static_cast<const Mask*>(c.get());
            return mask->enabled() && !mask->showMaskGraphic;
        }
    return false;
}

void DrawWalk(GameObject& object, const WalkState& parent, DrawList& list) {
    if (!object.activeInHierarchy())
        return;
    bool masked = false;
    WalkState s = Enter(object, parent, masked);
    // Near-zero alpha skips only this object's graphics. The walk still goes on to the children,
    // since a group below that ignores its parents can be visible again.
    if (s.alpha > 0.001f && !HidesGraphic(object))
        for (const auto& c : object.components())
            if ((UIRoles::Of(*c) & UIRoles::Graphic) && c->enabled())
                static_cast<Graphic*>(c.get())->AppendTo(list, s.alpha, s.clip);
    for (GameObject* child : object.children())
        DrawWalk(*child, s, list);
}

void RaycastWalk(GameObject& object, const WalkState& parent, Vector2 screen, int sortingOrder, int& depth,
                 std::vector<RaycastResult>& out) {
    if (!object.activeInHierarchy())
        return;
    bool masked = false;
    WalkState s = Enter(object, parent, masked);
    if (masked && !s.clip.Contains(screen.x, screen.y))
        return; // nothing under a mask is hit outside it
    for (const auto& c : object.components()) {
        if (!(UIRoles::Of(*c) & UIRoles::Graphic) || !c->enabled())
            continue;
        auto* g = static_cast<Graphic*>(c.get());
        // Counted before the hit checks, so enabled graphics that miss also take a depth and later
        // siblings stay above earlier ones.
        ++depth;
        // Alpha plays no part in this walk, so a faded group still takes hits unless its
        // blocksRaycasts is off.
        if (!s.blocks || !g->raycastTarget() || !s.clip.Contains(screen.x, screen.y))
            continue;
        RectTransform* rt = g->rectTransform();
        if (rt && rt->ContainsScreenPoint(screen) && g->IsRaycastLocationValid(screen))
            out.push_back({&object, g, sortingOrder, depth});
    }
    for (GameObject* child : object.children())
        RaycastWalk(*child, s, screen, sortingOrder, depth, out);
}

} // namespace

void Canvas::Awake() {
    if (!dynamic_cast<RectTransform*>(&transform()))
        gameObject().AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    auto& list = S().canvases;
    // A canvas listed twice would be drawn and hit twice.
    if (std::find(list.begin(), list.end(), this) == list.end())
        list.push_back(this);
    UpdateRoot();
}

void Canvas::OnDisable() {
    auto& list = S().canvases;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

Vector2 Canvas::ScreenSize() { return S().screen; }

// Sizes that are not positive are ignored, as is an unchanged one; otherwise every enabled canvas
// is resized at once.
void Canvas::SetScreenSize(Vector2 size) {
    if (size.x > 0 && size.y > 0 && !(size == S().screen)) {
        S().screen = size;
        for (Canvas* c : S().canvases)
            c->UpdateRoot();
    }
}

float CanvasScaler::ScaleFactorFor(Vector2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize)
        return scaleFactor > 0 ? scaleFactor : 1.0f;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0)
        return 1;
    // The usual blend in log space between matching width and matching height.
    float logW = std::log2(screen.x / referenceResolution.x);
    float logH = std::log2(screen.y / referenceResolution.y);
    float t = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // With a reference of 1080x1920 and a screen of 2160x1920, logW is 1 and logH is 0: t = 0
    // gives 2, t = 1 gives 1, and t = 0.5 gives about 1.41.
    return std::pow(2.0f, logW + (logH - logW) * t);
}

void Canvas::UpdateRoot() {
    auto* rt = dynamic_cast<RectTransform*>(&transform());
    if (!rt || rt->parentRect())
        return; // nested canvases follow their parent
    Vector2 screen = ScreenSize();
    auto* scaler = GetComponent<CanvasScaler>();
    // ScaleFactorFor falls back to 1 for unusable settings, which keeps the division below away
    // from zero. A 2160x3840 screen at factor 2 gives a 1080x1920 root.
    mScaleFactor = scaler && scaler->enabled() ? scaler->ScaleFactorFor(screen) : 1.0f;
    rt->SetRootSize(screen / mScaleFactor, mScaleFactor);
}

void Canvas::Draw(DrawList& list) {
    UpdateRoot();
    DrawWalk(gameObject(), WalkState{}, list);
}

void Canvas::Raycast(Vector2 screen, std::vector<RaycastResult>& out) {
    UpdateRoot();
    int depth = 0;
    std::size_t first = out.size();
    RaycastWalk(gameObject(), WalkState{}, screen, sortingOrder, depth, out);
    // The walk appends in draw order, so reversing puts the top-most first. Only this call's hits
    // are turned round; those already in `out` from other canvases keep their place.
    std::reverse(out.begin() + static_cast<std::ptrdiff_t>(first), out.end());
}

std::vector<Canvas*> Canvas::ActiveCanvases() {
    std::vector<Canvas*> list;
    for (Canvas* c : S().canvases)
        if (c->isActiveAndEnabled() && !c->gameObject().IsDestroyPending()) {
            // A canvas inside another one is drawn by its parent's walk.
            GameObject* parent = c->gameObject().parent();
            if (parent && parent->GetComponentInParent<Canvas>())
                continue;
            list.push_back(c);
        }
    // The stable sort leaves equal orders in the sequence the canvases were enabled, so
    // re-enabling one moves it above its equals.
    std::stable_sort(list.begin(), list.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return list;
}

std::vector<RaycastResult> Canvas::RaycastAll(Vector2 screen) {
    std::vector<RaycastResult> hits;
    auto canvases = ActiveCanvases();
    // Canvases drawn last lie on top, so they are asked first.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
        (*it)->Raycast(screen, hits);
    return hits;
}

void Canvas::SyncGeometry() {
    (void)gSyncHook;
    for (Canvas* c : ActiveCanvases()) {
        c->UpdateRoot();
        SyncWalk(c->gameObject());
    }
}

// Layout goes first because it changes the rects whose geometry is then cached.
void Canvas::ForceUpdateCanvases() {
    LayoutRebuilder::RebuildDirty();
    SyncGeometry();
}

void Canvas::DrawAll(DrawList& list) {
    Vector2 screen = ScreenSize();
    list.canvasWidth = screen.x;
    list.canvasHeight = screen.y;
    for (Canvas* c : ActiveCanvases())
        c->Draw(list);
}

} // namespace Engine
