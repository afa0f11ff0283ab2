/*
 * Ties each object to a small counted block that Refs share, and passes destruction requests on to
 * World. The block is created with the object and can outlive it, which is how a Ref learns that
 * its target is gone.
 */
#include "engine/core/Object.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Engine {
namespace {
int sNextInstanceId = 1;
}

RefBase::RefBase(const Object* object) : mHandle(object ? object->mHandle : nullptr) { Detail::Retain(mHandle); }

void RefBase::Reset(const Object* object) {
    Detail::ObjectHandle* h = object ? object->mHandle : nullptr;
    Detail::Retain(h);
    Detail::Release(mHandle);
    mHandle = h;
}

Object::Object() : Object(std::string()) {}

// The count starts at 1 for the object's own hold on the block.
Object::Object(std::string name)
    : mName(std::move(name)), mInstanceId(sNextInstanceId++), mHandle(new Detail::ObjectHandle{this, 1}) {}

Object::~Object() {
    // Clear the pointer before letting go: remaining Refs keep the block and now read null, and
    // the last one frees it.
    mHandle->object = nullptr;
    Detail::Release(mHandle);
}

void Object::Destroy(Object* object, float delaySeconds) {
    if (object) {
        World::QueueDestroy(*object, delaySeconds);
    }
}

void Object::DestroyImmediate(Object* object) {
    if (object) {
        World::DestroyNow(*object);
    }
}

void Object::DontDestroyOnLoad(Object* object) {
    if (!object) {
        return;
    }
    // Accept either a game object or a component, which stands for its owner; other objects are
    // ignored.
    GameObject* go = dynamic_cast<GameObject*>(object);
    if (!go) {
        if (auto* c = dynamic_cast<Component*>(object)) {
            go = &c->gameObject();
        }
    }
    if (!go) {
        return;
    }
    if (go->parent()) {
        Debug::LogWarning("DontDestroyOnLoad only works for root GameObjects or components on root GameObjects.");
        return;
    }
    Scene& persistent = World::PersistentScene();
    // Already persistent, so skip the detach and reattach.
    if (go->scene() == &persistent) {
        return;
    }
    World::Detach(*go);
    World::AttachRoot(*go, persistent);
    World::RefreshActive(*go);
}

bool Object::IsAlive(const Object* object) { return object && !object->mDestroyPending; }

} // namespace Engine
