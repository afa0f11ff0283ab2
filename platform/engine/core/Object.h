#pragma once
// The base of everything the engine owns and destroys: game objects and components.

#include "engine/core/Ref.h"

#include <string>
#include <string_view>

namespace Engine {

class GameObject;
class Component;

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // A component's name is its game object's.
    virtual const std::string& name() const { return mName; }
    virtual void SetName(std::string name) { mName = std::move(name); }
    int GetInstanceID() const { return mInstanceId; }

    // Takes effect at the end of the frame (after `delaySeconds` of scaled time when
    // given): OnDisable, then OnDestroy, children too; Refs turn false then.
    // Destroying a component removes just it; the Transform cannot be destroyed alone.
    static void Destroy(Object* object, float delaySeconds = 0.0f);
    static void Destroy(Object& object, float delaySeconds = 0.0f) { Destroy(&object, delaySeconds); }
    // Now, inside the call. For tools and teardown; game code uses Destroy.
    static void DestroyImmediate(Object* object);
    // Moves a root object (or a component's root object) into the persistent scene,
    // which survives every scene load.
    static void DontDestroyOnLoad(Object* object);

    // False for null and for objects destroyed or waiting for their end-of-frame destroy.
    static bool IsAlive(const Object* object);
    bool IsDestroyPending() const { return mDestroyPending; }

protected:
    Object();
    explicit Object(std::string name);

private:
    friend class RefBase;
    friend class GameObject;
    friend class Component;
    friend struct World;

    std::string mName;
    int mInstanceId;
    Detail::ObjectHandle* mHandle;
    bool mDestroyPending = false;
};

} // namespace Engine
