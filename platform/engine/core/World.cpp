/*
 * Drives the life of objects and components: which scene holds them, when they wake, start, update
 * and go. RefreshActive is the centre; it works out whether an object is active and passes changes
 * to its components and children, which enter or leave the update lists. The Run methods walk
 * those lists, and RunStart has to come before the updates, since these pass over components not
 * yet started. Removal leaves null holes that Compact closes later, so callbacks may change the
 * lists during a walk. All state sits in one WorldState reached through S.
 */
#include "engine/core/World.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <exception>

namespace Engine {
namespace {

struct PendingDestroy {
    // A Ref, since the target may be gone by the time its turn comes; RunDestroys then skips it.
    Ref<Object> target;
    // Scaled time in seconds, or -1 for the next RunDestroys.
    double due;
};

struct WorldState {
    std::unique_ptr<Scene> active;
    std::unique_ptr<Scene> persistent;
    std::unique_ptr<Scene> prototypes;
    Scene* buildTarget = nullptr;
    std::vector<Component*> updateList;
    std::vector<Component*> lateList;
    std::vector<Component*> startQueue;
    std::vector<PendingDestroy> destroys;
    bool listsDirty = false;
};

WorldState& S() {
    // Never destroyed: objects may still be alive at exit, and nothing may run on them then.
    static WorldState* state = new WorldState();
    return *state;
}

// Empties the slot instead of erasing it, so the other components' stored indices stay right:
// removing B from [A, B, C] leaves [A, null, C], and C is still at 2. A slot of -1 means not
// listed.
void RemoveSlot(std::vector<Component*>& list, int& slot) {
    if (slot >= 0) {
        list[static_cast<std::size_t>(slot)] = nullptr;
        slot = -1;
        S().listsDirty = true;
    }
}

} // namespace

void World::LogCallbackException(const Component& c, const char* what) {
    Debug::LogException(std::string(what) + " (in " + c.name() + ")");
}

Scene& World::ActiveScene() {
    auto& s = S();
    if (!s.active) {
        s.active = std::make_unique<Scene>("", "");
        s.active->mLive = true;
    }
    return *s.active;
}

Scene& World::PersistentScene() {
    auto& s = S();
    if (!s.persistent) {
        s.persistent = std::make_unique<Scene>("DontDestroyOnLoad", "DontDestroyOnLoad");
        s.persistent->mLive = true;
    }
    return *s.persistent;
}

Scene& World::PrototypeScene() {
    auto& s = S();
    if (!s.prototypes) {
        // mLive is not set here, unlike in the two scenes above. RefreshActive therefore never
        // finds a root in this scene active, and prototypes do not wake.
        s.prototypes = std::make_unique<Scene>("Templates", "Templates");
    }
    return *s.prototypes;
}

Scene& World::CreationScene() { return S().buildTarget ? *S().buildTarget : ActiveScene(); }

// Returns the previous target so that the caller can put it back; null means the active scene.
Scene* World::SwapBuildTarget(Scene* scene) { return std::exchange(S().buildTarget, scene); }

std::unique_ptr<Scene> World::ReplaceActiveScene(std::unique_ptr<Scene> scene) {
    // Makes sure there is an active scene, so the returned pointer is never null.
    ActiveScene();
    return std::exchange(S().active, std::move(scene));
}

void World::SetSceneLive(Scene& scene) {
    scene.mLive = true;
    auto roots = scene.mRoots; // Awake may create, move or destroy roots
    for (GameObject* go : roots) {
        if (go->mScene == &scene && !go->mParent) {
            RefreshActive(*go);
        }
    }
}

void World::SetSceneRecursive(GameObject& go, Scene* scene) {
    // Stopping here relies on a subtree always sharing its top object's scene.
    if (go.mScene == scene) {
        return;
    }
    go.mScene = scene;
    for (GameObject* child : go.mChildren) {
        SetSceneRecursive(*child, scene);
    }
}

// Neither attach method takes the object out of its old list or refreshes its active state; the
// caller has to Detach before and RefreshActive after.
void World::AttachRoot(GameObject& go, Scene& scene) {
    scene.mRoots.push_back(&go);
    go.mParent = nullptr;
    SetSceneRecursive(go, &scene);
}

void World::AttachChild(GameObject& go, GameObject& parent, int index) {
    auto& list = parent.mChildren;
    // A negative index or one past the end appends.
    if (index < 0 || index > static_cast<int>(list.size())) {
        list.push_back(&go);
    } else {
        list.insert(list.begin() + index, &go);
    }
    go.mParent = &parent;
    SetSceneRecursive(go, parent.mScene);
}

void World::Detach(GameObject& go) {
    if (go.mParent) {
        std::erase(go.mParent->mChildren, &go);
        go.mParent = nullptr;
    } else if (go.mScene) {
        // mScene keeps its old value after a detach; the next attach replaces it.
        std::erase(go.mScene->mRoots, &go);
    }
}

void World::OnComponentActivated(Component& c) {
    if (!c.mAwakeCalled) {
        // Set before the call, so an Awake that triggers another activation does not run twice.
        // Awake runs even for a disabled component; OnEnable does not.
        c.mAwakeCalled = true;
        Call(c, [](Component& x) { x.Awake(); });
        if (!c.mGameObject->mActiveInHierarchy) {
            return; // Awake deactivated its own object
        }
    }
    if (c.mEnabled && !c.mActiveAndEnabled) {
        EnableComponent(c);
    }
}

void World::EnableComponent(Component& c) {
    auto& s = S();
    // The flag and the list entries are in place before OnEnable runs, so an OnEnable that
    // disables its own component finds everything there to undo.
    c.mActiveAndEnabled = true;
    if (c.mHasUpdate && c.mUpdateSlot < 0) {
        c.mUpdateSlot = static_cast<int>(s.updateList.size());
        s.updateList.push_back(&c);
    }
    if (c.mHasLateUpdate && c.mLateUpdateSlot < 0) {
        c.mLateUpdateSlot = static_cast<int>(s.lateList.size());
        s.lateList.push_back(&c);
    }
    if (!c.mStartCalled) {
        if (!c.mHasStart) {
            // With no Start to wait for, the component counts as started at once; otherwise the
            // update loops would pass over it forever.
            c.mStartCalled = true;
        } else if (!c.mStartQueued) {
            // Disabling leaves the queue entry in place, so this flag keeps a quick off and on
            // from queueing the component twice.
            c.mStartQueued = true;
            s.startQueue.push_back(&c);
        }
    }
    Call(c, [](Component& x) { x.OnEnable(); });
}

void World::DisableComponent(Component& c) {
    auto& s = S();
    c.mActiveAndEnabled = false;
    RemoveSlot(s.updateList, c.mUpdateSlot);
    RemoveSlot(s.lateList, c.mLateUpdateSlot);
    Call(c, [](Component& x) { x.OnDisable(); });
}

void World::RefreshActive(GameObject& go) {
    // A root has no parent to ask, so its scene's live flag takes that place.
    bool parentActive = go.mParent ? go.mParent->mActiveInHierarchy : (go.mScene && go.mScene->mLive);
    bool should = go.mActiveSelf && parentActive && !go.mDestroyPending;
    // No change here means none below either, so the walk ends.
    if (should == go.mActiveInHierarchy) {
        return;
    }
    go.mActiveInHierarchy = should;
    if (should) {
        // Indexed, with the size read anew each time, because a callback may add components. It
        // stops as soon as one of them deactivates the object.
        for (std::size_t i = 0; i < go.mComponents.size() && go.mActiveInHierarchy; ++i) {
            Component& c = *go.mComponents[i];
            if (!c.mDestroyPending) {
                OnComponentActivated(c);
            }
        }
    } else {
        for (std::size_t i = 0; i < go.mComponents.size(); ++i) {
            Component& c = *go.mComponents[i];
            // Deactivating an object stops the routines of disabled components too; disabling a
            // component alone does not stop its routines.
            RoutineScheduler::StopAll(c);
            if (c.mActiveAndEnabled) {
                DisableComponent(c);
            }
        }
    }
    if (go.mActiveInHierarchy != should) {
        return; // a callback flipped it again and already refreshed the subtree
    }
    // Walks a copy, since callbacks may reparent children; the check below skips those that have
    // moved away.
    auto children = go.mChildren;
    for (GameObject* child : children) {
        if (child->mParent == &go) {
            RefreshActive(*child);
        }
    }
}

void World::QueueDestroy(Object& object, float delaySeconds) {
    if (object.mDestroyPending) {
        return;
    }
    if (auto* t = dynamic_cast<Transform*>(&object)) {
        (void)t;
        Debug::LogError("Destroying a Transform is not allowed; destroy its GameObject instead.");
        return;
    }
    // At scaled time 10 a delay of 2.5 is due at 12.5, so a paused game holds it back. Only an
    // immediate request sets the pending flag, so a delayed one can still be overtaken by a later
    // immediate call.
    double due = delaySeconds > 0.0f ? Time::ScaledTimeAsDouble() + delaySeconds : -1.0;
    if (due < 0.0) {
        object.mDestroyPending = true;
    }
    S().destroys.push_back({Ref<Object>(&object), due});
}

void World::MarkPending(GameObject& go) {
    go.mDestroyPending = true;
    for (auto& c : go.mComponents) {
        c->mDestroyPending = true;
    }
    for (GameObject* child : go.mChildren) {
        MarkPending(*child);
    }
}

void World::CallDestroyCallbacks(GameObject& go) {
    for (std::size_t i = 0; i < go.mComponents.size(); ++i) {
        Component& c = *go.mComponents[i];
        RoutineScheduler::StopAll(c);
        // mAwakeCalled doubles as the sign that OnDestroy is owed: a component that never woke
        // gets none.
        if (c.mAwakeCalled) {
            c.mAwakeCalled = false; // OnDestroy once
            World::Call(c, [](Component& x) { x.OnDestroy(); });
        }
    }
    auto children = go.mChildren;
    for (GameObject* child : children) {
        CallDestroyCallbacks(*child);
    }
}

// The lists hold raw pointers, so a component must leave them before it is freed. The start queue
// stores no index and has to be searched.
void World::Unlist(Component& c) {
    auto& s = S();
    RemoveSlot(s.updateList, c.mUpdateSlot);
    RemoveSlot(s.lateList, c.mLateUpdateSlot);
    if (c.mStartQueued) {
        std::replace(s.startQueue.begin(), s.startQueue.end(), &c, static_cast<Component*>(nullptr));
        c.mStartQueued = false;
    }
}

void World::UnlistTree(GameObject& go) {
    for (auto& c : go.mComponents) {
        Unlist(*c);
    }
    for (GameObject* child : go.mChildren) {
        UnlistTree(*child);
    }
}

// The order matters: OnDisable runs for the whole subtree, then OnDestroy, parents before
// children, while all objects still exist and are linked. Only then are they unlisted, detached
// and freed, so go must not be used after the call.
void World::DestroyTree(GameObject& go) {
    MarkPending(go);
    // OnDisable of the subtree first (the pending flag keeps it from waking again).
    RefreshActive(go);
    CallDestroyCallbacks(go);
    UnlistTree(go);
    GameObject* oldParent = go.mParent;
    Detach(go);
    // A parent that is itself being destroyed is not told about the loss.
    if (oldParent && !oldParent->mDestroyPending) {
        for (auto& c : oldParent->mComponents) {
            Call(*c, [](Component& x) { x.OnTransformChildrenChanged(); });
        }
    }
    delete &go;
}

void World::DestroyNow(Object& object) {
    if (auto* go = dynamic_cast<GameObject*>(&object)) {
        DestroyTree(*go);
        return;
    }
    auto* c = dynamic_cast<Component*>(&object);
    if (!c) {
        return;
    }
    if (dynamic_cast<Transform*>(c)) {
        Debug::LogError("Destroying a Transform is not allowed; destroy its GameObject instead.");
        return;
    }
    // The same steps as DestroyTree, for a single component whose object lives on.
    c->mDestroyPending = true;
    RoutineScheduler::StopAll(*c);
    if (c->mActiveAndEnabled) {
        DisableComponent(*c);
    }
    if (c->mAwakeCalled) {
        c->mAwakeCalled = false;
        Call(*c, [](Component& x) { x.OnDestroy(); });
    }
    Unlist(*c);
    auto& list = c->mGameObject->mComponents;
    auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
    if (it != list.end()) {
        list.erase(it);
    }
}

void World::RunStart() {
    auto& s = S();
    std::vector<Component*> batch;
    // A Start that activates further components queues them for the next round, so they start in
    // this same call. The limit ends an endless chain; what remains stays queued.
    for (int round = 0; round < 100 && !s.startQueue.empty(); ++round) {
        batch.swap(s.startQueue);
        for (Component* c : batch) {
            if (!c) {
                continue;
            }
            c->mStartQueued = false;
            // One disabled since it was queued is passed over; enabling it again queues it anew.
            if (c->mActiveAndEnabled && !c->mStartCalled) {
                c->mStartCalled = true;
                Call(*c, [](Component& x) { x.Start(); });
            }
        }
        batch.clear();
    }
}

void World::RunUpdate() {
    auto& list = S().updateList;
    // The size is fixed up front, so components enabled during the loop wait for the next run. The
    // list may grow and reallocate meanwhile, hence the access by index.
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (c && c->mStartCalled) {
            Call(*c, [](Component& x) { x.Update(); });
        }
    }
}

void World::RunLateUpdate() {
    auto& list = S().lateList;
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        // A component enabled during Update is already listed here, but waits until its Start has
        // run.
        if (c && c->mStartCalled) {
            Call(*c, [](Component& x) { x.LateUpdate(); });
        }
    }
}

void World::RunDestroys() {
    auto& s = S();
    double now = Time::ScaledTimeAsDouble();
    for (int round = 0; round < 100 && !s.destroys.empty(); ++round) {
        std::vector<Ref<Object>> due;
        std::vector<PendingDestroy> later;
        for (auto& d : s.destroys) {
            if (!d.target) {
                continue;
            }
            // The small tolerance absorbs rounding in the summed time: at 12.49999995 a due time
            // of 12.5 already counts.
            if (d.due < 0.0 || d.due <= now + 1e-7) {
                due.push_back(std::move(d.target));
            } else {
                later.push_back(std::move(d));
            }
        }
        // The queue is replaced before anything is destroyed, so requests made by OnDestroy land
        // in it and are handled in the next round.
        s.destroys = std::move(later);
        // Only future requests are left, and further rounds would not change that.
        if (due.empty()) {
            break;
        }
        for (auto& r : due) {
            // An earlier entry may have taken this one along, as a parent does its child.
            if (Object* o = r.Get()) {
                DestroyNow(*o);
            }
        }
    }
}

void World::Compact() {
    auto& s = S();
    if (s.listsDirty) {
        // Moves the entries down over the holes in their order and rewrites their slots: [A, null,
        // C] becomes [A, C], and C's slot goes from 2 to 1. Run it outside the update loops, which
        // rely on fixed positions.
        auto compact = [](std::vector<Component*>& list, bool late) {
            std::size_t w = 0;
            for (std::size_t r = 0; r < list.size(); ++r) {
                if (Component* c = list[r]) {
                    (late ? c->mLateUpdateSlot : c->mUpdateSlot) = static_cast<int>(w);
                    list[w++] = c;
                }
            }
            list.resize(w);
        };
        compact(s.updateList, false);
        compact(s.lateList, true);
        s.listsDirty = false;
    }
}

void World::Reset() {
    auto& s = S();
    // Everything the scenes hold is destroyed with its callbacks, as at a quit.
    auto destroyAll = [](std::unique_ptr<Scene>& scene) {
        if (!scene) {
            return;
        }
        // Looks at the root list afresh each time, because destroy callbacks may add or remove
        // roots.
        while (!scene->mRoots.empty()) {
            DestroyTree(*scene->mRoots.back());
        }
        scene.reset();
    };
    destroyAll(s.active);
    destroyAll(s.persistent);
    destroyAll(s.prototypes);
    s.buildTarget = nullptr;
    s.updateList.clear();
    s.lateList.clear();
    s.startQueue.clear();
    s.destroys.clear();
    s.listsDirty = false;
}

} // namespace Engine
