/*
 * Collects objects whose layout is out of date and lays them out together in the frame's Layout
 * phase. MarkLayoutForRebuild only queues an object; RebuildDirty polls the registered groups for
 * unreported changes, then measures and places each topmost queued object for one axis after the
 * other. If that alters the sizes an object reports, the group above it is laid out too. The queue
 * and the group registry live in one shared state.
 */
#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/FrameHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/ResetRegistry.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRoles.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

namespace Engine {

namespace {

struct State {
    std::vector<Ref<GameObject>> dirty;
    std::vector<LayoutGroup*> groups;
};

// A local static is built on first use, so the state is ready even for code that runs during
// static initialisation.
State& S() {
    static State state;
    return state;
}

ResetRegistration gReset{"Engine.LayoutRebuilder", [] { S() = State{}; }};

int gHook = FrameHooks::Add(
    FramePhase::Layout, [] { LayoutRebuilder::RebuildDirty(); }, 0);

// Several roles can be combined in the mask; one enabled component with any of them is enough.
bool HasRole(const GameObject& o, std::uint16_t wanted) {
    for (const auto& c : o.components())
        if ((UIRoles::Of(*c) & wanted) && c->enabled())
            return true;
    return false;
}
bool HasGroup(const GameObject& o) { return HasRole(o, UIRoles::LayoutGroup); }
bool HasController(const GameObject& o) { return HasRole(o, UIRoles::LayoutGroup | UIRoles::ContentSizeFitter); }

// One rebuild: the objects whose layout inputs may have changed. Without `all`,
// the walks skip every subtree outside it (its stored sizes are still right).
struct Pass {
    bool all = false;
    std::unordered_set<const GameObject*> touched;
    bool Touched(const GameObject& o) const { return all || touched.count(&o) != 0; }
};

// Children are measured first, because a group's totals are built from their sizes. An untouched
// object ends the descent, so reaching a changed one requires its ancestors to be in the touched
// set as well.
void CalculateInputs(GameObject& o, int axis, const Pass& pass) {
    if (!o.activeInHierarchy() || !pass.Touched(o))
        return;
    for (GameObject* child : o.children())
        CalculateInputs(*child, axis, pass);
    for (const auto& c : o.components())
        if ((UIRoles::Of(*c) & UIRoles::LayoutGroup) && c->enabled())
            static_cast<LayoutGroup*>(c.get())->CalculateLayoutInput(axis);
}

void SetLayouts(GameObject& o, int axis, Pass& pass) {
    if (!o.activeInHierarchy())
        return;
    const auto& children = o.children();
    std::vector<float> before;
    before.reserve(children.size());
    // Sizes are noted before anything moves, so the loop at the end can tell which children were
    // resized.
    for (GameObject* child : children) {
        auto* rt = dynamic_cast<RectTransform*>(&child->transform());
        before.push_back(rt ? (axis == 0 ? rt->rect().width : rt->rect().height) : 0.0f);
    }
    // Fitters size the rect first, then groups place the children inside it.
    for (const auto& c : o.components())
        if ((UIRoles::Of(*c) & UIRoles::ContentSizeFitter) && c->enabled())
            static_cast<ContentSizeFitter*>(c.get())->SetLayout(axis);
    for (const auto& c : o.components())
        if ((UIRoles::Of(*c) & UIRoles::LayoutGroup) && c->enabled())
            static_cast<LayoutGroup*>(c.get())->SetLayout(axis);
    for (std::size_t i = 0; i < children.size(); ++i) {
        GameObject* child = children[i];
        // A resized child joins the touched set even if nobody marked it. A child whose width
        // changed here is therefore measured again in the vertical pass. One that is neither
        // resized nor touched is skipped with its subtree.
        if (!pass.all) {
            auto* rt = dynamic_cast<RectTransform*>(&child->transform());
            float now = rt ? (axis == 0 ? rt->rect().width : rt->rect().height) : 0.0f;
            if (now != before[i])
                pass.touched.insert(child);
            else if (!pass.Touched(*child))
                continue;
        }
        SetLayouts(*child, axis, pass);
    }
}

void Rebuild(GameObject& root, Pass& pass) {
    for (int axis = 0; axis < 2; ++axis) {
        CalculateInputs(root, axis, pass);
        SetLayouts(root, axis, pass);
    }
}

struct Props {
    float v[6];
    bool operator==(const Props& o) const {
        for (int i = 0; i < 6; ++i)
            if (v[i] != o.v[i])
                return false;
        return true;
    }
};

Props PropsOf(const RectTransform& rt) {
    return {{LayoutUtility::GetMinSize(rt, 0), LayoutUtility::GetPreferredSize(rt, 0),
             LayoutUtility::GetFlexibleSize(rt, 0), LayoutUtility::GetMinSize(rt, 1),
             LayoutUtility::GetPreferredSize(rt, 1), LayoutUtility::GetFlexibleSize(rt, 1)}};
}

} // namespace

// Adding does not look for duplicates; removing erases every entry for the group.
void LayoutGroupRegistry(LayoutGroup* group, bool add) {
    auto& groups = S().groups;
    if (add)
        groups.push_back(group);
    else
        groups.erase(std::remove(groups.begin(), groups.end(), group), groups.end());
}

// Runs at once over the whole active subtree and leaves the queue as it is, so objects already
// marked are still laid out later.
void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) {
    Pass pass;
    pass.all = true;
    Rebuild(rect.gameObject(), pass);
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
    (void)gHook;
    // The nearest object that lays this one out; a change only climbs further when
    // the sizes it reports change (RebuildDirty).
    GameObject* top = HasController(rect.gameObject()) ? &rect.gameObject() : nullptr;
    // The parent is considered only when the object has no enabled group or fitter of its own. If
    // neither applies, nothing is queued.
    if (!top)
        if (GameObject* p = rect.gameObject().parent(); p && HasGroup(*p))
            top = p;
    if (!top)
        return;
    auto& dirty = S().dirty;
    for (const auto& d : dirty)
        if (d.Get() == top)
            return;
    dirty.emplace_back(top);
}

int LayoutRebuilder::PendingCount() { return static_cast<int>(S().dirty.size()); }

void LayoutRebuilder::RebuildDirty() {
    // Loops over a copy, so a change to the registry meanwhile cannot invalidate the iteration.
    // Inactive groups are not asked, which leaves their stored signature untouched.
    for (LayoutGroup* g : std::vector<LayoutGroup*>(S().groups))
        if (g->isActiveAndEnabled() && g->ChildrenChanged())
            g->SetDirty();
    if (S().dirty.empty())
        return;
    // The queue is emptied before any work, so marks made during the rebuild wait for the next
    // call.
    auto dirty = std::move(S().dirty);
    S().dirty.clear();
    Pass pass;
    std::unordered_set<const GameObject*> marked;
    for (const auto& d : dirty)
        if (GameObject* o = d.Get(); o && o->activeInHierarchy())
            marked.insert(o);
    // Every marked object and its ancestors are walked; the rest keep their sizes.
    std::vector<GameObject*> roots;
    // An object below another marked one is no root: the walk from the upper one reaches it, since
    // the chain between them is touched.
    for (const GameObject* o : marked) {
        bool under = false;
        for (const GameObject* p = o; p; p = p->parent()) {
            pass.touched.insert(p);
            if (p != o && marked.count(p))
                under = true;
        }
        if (!under)
            roots.push_back(const_cast<GameObject*>(o));
    }
    // Iterates by index because the loop may append to roots, which can reallocate the vector.
    for (std::size_t i = 0; i < roots.size(); ++i) {
        GameObject* root = roots[i];
        auto* rt = dynamic_cast<RectTransform*>(&root->transform());
        if (!rt)
            continue;
        Props before = PropsOf(*rt);
        Rebuild(*root, pass);
        // Sizes that changed matter to the group above: it lays out again.
        GameObject* parent = root->parent();
        // The parent is already touched, having been added as an ancestor. The search keeps an
        // object from being listed twice, so the climb ends at the top of the hierarchy at the
        // latest.
        if (parent && HasGroup(*parent) && !(PropsOf(*rt) == before) &&
            std::find(roots.begin(), roots.end(), parent) == roots.end())
            roots.push_back(parent);
    }
}

} // namespace Engine
