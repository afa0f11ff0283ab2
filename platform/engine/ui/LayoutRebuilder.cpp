#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/FrameHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/ResetRegistry.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <vector>

namespace Engine {

namespace {

struct State {
    std::vector<Ref<GameObject>> dirty;
    std::vector<LayoutGroup*> groups;
};

State& S() {
    static State state;
    return state;
}

ResetRegistration gReset{"Engine.LayoutRebuilder", [] { S() = State{}; }};

int gHook = FrameHooks::Add(FramePhase::Layout, [] { LayoutRebuilder::RebuildDirty(); }, 0);

bool HasGroup(const GameObject& o) {
    for (const auto& c : o.components())
        if (c->enabled() && dynamic_cast<LayoutGroup*>(c.get()))
            return true;
    return false;
}

bool HasController(const GameObject& o) {
    for (const auto& c : o.components())
        if (c->enabled() && (dynamic_cast<LayoutGroup*>(c.get()) || dynamic_cast<ContentSizeFitter*>(c.get())))
            return true;
    return false;
}

void CalculateInputs(GameObject& o, int axis) {
    if (!o.activeInHierarchy())
        return;
    for (GameObject* child : o.children())
        CalculateInputs(*child, axis);
    for (const auto& c : o.components())
        if (auto* g = dynamic_cast<LayoutGroup*>(c.get()); g && g->enabled())
            g->CalculateLayoutInput(axis);
}

void SetLayouts(GameObject& o, int axis) {
    if (!o.activeInHierarchy())
        return;
    // Fitters size the rect first, then groups place the children inside it.
    for (const auto& c : o.components())
        if (auto* f = dynamic_cast<ContentSizeFitter*>(c.get()); f && f->enabled())
            f->SetLayout(axis);
    for (const auto& c : o.components())
        if (auto* g = dynamic_cast<LayoutGroup*>(c.get()); g && g->enabled())
            g->SetLayout(axis);
    for (GameObject* child : o.children())
        SetLayouts(*child, axis);
}

} // namespace

void LayoutGroupRegistry(LayoutGroup* group, bool add) {
    auto& groups = S().groups;
    if (add)
        groups.push_back(group);
    else
        groups.erase(std::remove(groups.begin(), groups.end(), group), groups.end());
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) {
    GameObject& root = rect.gameObject();
    for (int axis = 0; axis < 2; ++axis) {
        CalculateInputs(root, axis);
        SetLayouts(root, axis);
    }
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
    (void)gHook;
    GameObject* top = HasController(rect.gameObject()) ? &rect.gameObject() : nullptr;
    for (GameObject* p = rect.gameObject().parent(); p && HasGroup(*p); p = p->parent())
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
    for (LayoutGroup* g : std::vector<LayoutGroup*>(S().groups))
        if (g->isActiveAndEnabled() && g->ChildrenChanged())
            g->SetDirty();
    auto dirty = std::move(S().dirty);
    S().dirty.clear();
    // A root inside another dirty root is rebuilt with it.
    std::vector<GameObject*> roots;
    for (const auto& d : dirty)
        if (GameObject* o = d.Get(); o && o->activeInHierarchy())
            roots.push_back(o);
    for (GameObject* o : roots) {
        bool nested = false;
        for (GameObject* other : roots)
            if (other != o && o->IsChildOf(*other))
                nested = true;
        if (nested)
            continue;
        if (auto* rt = dynamic_cast<RectTransform*>(&o->transform()))
            ForceRebuildLayoutImmediate(*rt);
    }
}

} // namespace Engine
