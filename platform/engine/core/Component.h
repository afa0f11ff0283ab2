#pragma once
// Behaviour attached to a GameObject. The engine calls, for each component:
//   Awake      once, when its object is first active in the hierarchy (inside
//              Instantiate / AddComponent / SetActive(true) / a scene load)
//   OnEnable   right after Awake and whenever it becomes enabled and active again
//   Start      once, before its first Update (at the start of the next frame)
//   Update, LateUpdate   every frame while enabled and active in the hierarchy
//   OnDisable  when disabled, deactivated or destroyed (if it was enabled)
//   OnDestroy  at its destroy, if Awake ran
// An exception thrown from any of these is logged and the frame goes on.
//
// Every concrete component derives through Cloneable<Self> (or Cloneable<Self, Base>)
// so Instantiate can copy it; the copy constructor copies authored state, never the
// runtime state. A component holding references to other objects lists its Ref
// members in VisitReferences, so a clone of a tree points into the clone:
//
//   class Door : public Engine::Cloneable<Door> {
//   public:
//       Engine::Ref<Engine::GameObject> panel;
//       float speed = 1.0f;
//       void VisitReferences(Engine::ReferenceVisitor& v) override { v.Visit(panel); }
//   };

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <memory>
#include <type_traits>
#include <vector>

namespace Engine {

class GameObject;
class Transform;
class ReferenceVisitor;

class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *mGameObject; }
    Transform& transform() const;
    const std::string& name() const override;
    void SetName(std::string name) override;

    // Behaviour semantics: a disabled component gets no Update/LateUpdate and its
    // OnDisable runs; its routines keep running (deactivating the object stops them).
    bool enabled() const { return mEnabled; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return mActiveAndEnabled; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    // Called on the components of an object whose parent changed, and of the
    // objects whose child list changed (layout listens to these).
    virtual void OnTransformParentChanged() {}
    virtual void OnTransformChildrenChanged() {}

    virtual std::unique_ptr<Component> Clone() const = 0;
    virtual void VisitReferences(ReferenceVisitor& /*visitor*/) {}

    // Runs the routine at once up to its first suspension, then steps it in the frame's
    // routine phase. Refused (logged, invalid handle) while the object is inactive.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineHandle handle) const;

    template <class T>
    T* GetComponent() const;

protected:
    Component();
    Component(const Component& other);
    Component& operator=(const Component&) = delete;

private:
    friend class GameObject;
    friend struct World;
    friend struct Detail::RoutineState;
    friend class RoutineScheduler;

    GameObject* mGameObject = nullptr;
    std::vector<Detail::RoutineState*> mRoutines;
    int mUpdateSlot = -1;
    int mLateUpdateSlot = -1;
    bool mEnabled = true;
    bool mActiveAndEnabled = false;
    bool mAwakeCalled = false;
    bool mStartCalled = false;
    bool mStartQueued = false;
    // Whether the concrete type overrides Update / LateUpdate: the frame loop only
    // visits components that do.
    bool mHasUpdate = true;
    bool mHasLateUpdate = true;
    bool mHasStart = true;
};

namespace Detail {

template <class T>
constexpr bool OverridesUpdate() {
    if constexpr (requires { &T::Update; }) {
        return !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    } else {
        return true; // re-declared out of reach: it overrides
    }
}

template <class T>
constexpr bool OverridesLateUpdate() {
    if constexpr (requires { &T::LateUpdate; }) {
        return !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
    } else {
        return true;
    }
}

template <class T>
constexpr bool OverridesStart() {
    if constexpr (requires { &T::Start; }) {
        return !std::is_same_v<decltype(&T::Start), void (Component::*)()>;
    } else {
        return true;
    }
}

struct ComponentTraits {
    bool hasUpdate = true;
    bool hasLateUpdate = true;
    bool hasStart = true;
    template <class T>
    static constexpr ComponentTraits Of() {
        return {OverridesUpdate<T>(), OverridesLateUpdate<T>(), OverridesStart<T>()};
    }
};

} // namespace Detail

// The copy-to-clone step every concrete component needs, written once.
template <class Derived, class Base = Component>
class Cloneable : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        return std::unique_ptr<Component>(new Derived(static_cast<const Derived&>(*this)));
    }
};

} // namespace Engine
