/*
 * Ties a component to its object, the world and the routine scheduler. Names and the transform are
 * the object's own, enabling goes through World, and routines are handed to RoutineScheduler with
 * this component as their owner.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace Engine {

Component::Component() = default;

// The owner, the update slots, the routines and the awake and start flags keep their defaults, so
// a clone begins unattached and can go through its own lifecycle.
Component::Component(const Component& other)
    : Object(), mEnabled(other.mEnabled), mHasUpdate(other.mHasUpdate), mHasLateUpdate(other.mHasLateUpdate),
      mHasStart(other.mHasStart) {}

Component::~Component() = default;

Transform& Component::transform() const { return mGameObject->transform(); }

const std::string& Component::name() const {
    // The result is a reference, so the unattached case needs a string that outlives the call.
    static const std::string none;
    return mGameObject ? mGameObject->name() : none;
}

void Component::SetName(std::string name) {
    if (mGameObject) {
        mGameObject->SetName(std::move(name));
    }
}

void Component::SetEnabled(bool enabled) {
    if (mEnabled == enabled) {
        return;
    }
    // The flag is kept even when nothing else happens, as on an inactive object or before Awake.
    // The checks against mActiveAndEnabled keep World from enabling or disabling twice in a row.
    mEnabled = enabled;
    if (!mGameObject || !mGameObject->activeInHierarchy() || IsDestroyPending()) {
        return;
    }
    if (enabled && !mActiveAndEnabled && mAwakeCalled) {
        World::EnableComponent(*this);
    } else if (!enabled && mActiveAndEnabled) {
        World::DisableComponent(*this);
    }
}

RoutineHandle Component::StartRoutine(Routine routine) { return RoutineScheduler::Start(*this, std::move(routine)); }

void Component::StopRoutine(RoutineHandle handle) {
    if (handle.IsValid()) {
        RoutineScheduler::Stop(*this, handle);
    }
}

void Component::StopAllRoutines() { RoutineScheduler::StopAll(*this); }

bool Component::IsRoutineRunning(RoutineHandle handle) const { return RoutineScheduler::IsRunning(*this, handle); }

} // namespace Engine
