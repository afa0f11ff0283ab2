/*
 * Supplies the creation, activation and parking steps that the base pool calls from Allocate, Get
 * and Return. Hooks must be set before Allocate, or the preallocated copies are made without
 * onInstantiate.
 */
#pragma once
// A pool of copies of an object template, kept inactive under a parent while free.

#include <cstdint>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "foundation/ObjectPool.h"

namespace Talvorin {

template <class T>
class PrefabObjectPool : public ObjectPool<T*> {
public:
    using Base = ObjectPool<T*>;

    // The base gets no creation function because Instantiate is overridden here and never calls
    // it.
    PrefabObjectPool(T* objectTemplate, Engine::GameObject* poolParent, std::int32_t preallocateCount,
                     std::int32_t allocationLimit)
        : Base(nullptr, preallocateCount, allocationLimit), prefab(objectTemplate), parent(poolParent) {}

    T* Instantiate() override {
        // The base still stores and counts this null, so Get can return null and the steps below
        // check for it.
        if (!prefab) {
            return nullptr;
        }
        Engine::GameObject* copy = Engine::Instantiate(prefab->gameObject(), parent.Get());
        // Switched off before the hook runs; Get switches it on.
        copy->SetActive(false);
        T* object = copy->template GetComponent<T>();
        if (onInstantiate) {
            onInstantiate(object);
        }
        return object;
    }

    void OnGet(T* object) override {
        if (object != nullptr) {
            object->gameObject().SetActive(true);
        }
        // The onGet hook runs last and so sees an active object.
        Base::OnGet(object);
    }

    void OnReturn(T* object) override {
        if (object != nullptr) {
            // The object is parked before the onReturn hook runs, and the base makes it available
            // again only afterwards.
            object->gameObject().SetParent(parent.Get(), false);
            object->gameObject().SetActive(false);
        }
        Base::OnReturn(object);
    }

    // Destroys the free objects; those handed out stay as they are.
    void DestroyAll() {
        while (!this->objects.empty()) {
            T* object = this->objects.back();
            this->objects.pop_back();
            // A set onDestroy replaces the built-in destruction and also receives null entries.
            if (onDestroy) {
                onDestroy(object);
            } else if (object != nullptr && Engine::Object::IsAlive(object)) {
                Engine::Object::Destroy(object->gameObject());
            }
        }
        // Objects still handed out no longer count toward the allocation limit.
        this->CurrentCount = 0;
    }

    Engine::Ref<T> prefab;
    Engine::Ref<Engine::GameObject> parent;
    typename Base::Hook onInstantiate;
    typename Base::Hook onDestroy;
};

} // namespace Talvorin
