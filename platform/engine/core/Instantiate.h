#pragma once
// Cloning object trees: templates and live objects alike.
//
// The clone copies every object of the tree (names, active flags, order) and every
// component (through its Clone), then lets each cloned component remap its Refs (see
// ReferenceVisitor). The root's name gets "(Clone)" appended, as the engines we model do.
// The clone goes under `parent` (keeping its local transform values) or becomes a root
// of the active scene; if it is active in the hierarchy, Awake and OnEnable of its
// components run inside the call, parents before children.

#include "engine/core/GameObject.h"

namespace Engine {

GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);
inline GameObject* Instantiate(const GameObject* original, GameObject* parent = nullptr) {
    return original ? Instantiate(*original, parent) : nullptr;
}
// Clones the component's whole object and returns the clone's matching component.
Component* InstantiateComponent(const Component& original, GameObject* parent);
template <class T>
requires std::is_base_of_v<Component, T> T* Instantiate(const T& original, GameObject* parent = nullptr) {
    return static_cast<T*>(InstantiateComponent(original, parent));
}

} // namespace Engine
